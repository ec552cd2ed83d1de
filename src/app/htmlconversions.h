#pragma once

#include <QString>

// HTML character references for the reserved characters, the no-break space
// and the Latin-1 signs and letters (codes 160 to 255).

// Decodes, in one left-to-right scan, the named references of that set
// ("&quot;", "&eacute;"…) and their decimal forms ("&#34;", "&#233;"),
// case-sensitively. What a reference decodes to is never read again, so
// "&amp;lt;" gives "&lt;". Every other reference, hexadecimal forms, forms
// with leading zeros and tags stay as written.
QString ConvHtmlToText(const QString &text);

// Writes "&", the double quote, "<", ">", the no-break space and codes 161
// to 255 as named entities; everything else, apostrophes and line ends
// included, stays as it is.
QString ConvTextToHtml(const QString &text);

#pragma once

#include <QString>

// The ISO 8859 part that a file header declares with "%%abc-charset":
// "latin1", "latin2", or empty when the first such line names anything else
// (other ISO 8859 parts, "utf-8", "latin2" without "iso") or there is none.
QString fileCharsetFromHeader(const QString &headerText);

// For the charset name "latin2" (exact), replaces the ISO 8859-2 letters with
// diacritics, as a file read as Windows-1252 holds them, by plain letters;
// any other name returns the text unchanged. The letters ISO 8859-2 shares
// with ISO 8859-1 (ó, É, Ü…) and a few without a plain form (ł, ľ, ő, đ)
// stay as they are.
QString ConvLatin2ToAscii(const QString &text, const QString &charsetName);

#pragma once

#include <QString>

// The ABC text that abcm2ps engraves for the score pane. With useFileHeader:
// the file header (each line ending in CR LF), a line break, the tune text
// and a line break; otherwise the tune text alone. Either way every charset
// declaration names UTF-8, since the working file is written in UTF-8.
QString scoreWorkingText(const QString &fileHeader, const QString &tuneText, bool useFileHeader);

// The text with each "%%abc-charset …", "I:abc-charset …" and "%%encoding …"
// line turned into its UTF-8 form: the text is already decoded, so the
// file's own declaration would make abcm2ps decode it a second time.
QString withUtf8Charsets(const QString &abcText);

// The text with "$F" of its header and footer lines ("%%header", "I:footer",
// a format file's "footer") made fileName: abcm2ps prints the path it was
// given for its input there, which for a working file is no name of the
// user's. A backslash, a double quote and a percent sign of the name get a
// backslash before them, as abcm2ps reads them otherwise as an escape, the
// end of a quoted text and a comment; a "$" cannot be kept from being read
// as a code.
QString withFileNameInHeaders(const QString &text, const QString &fileName);

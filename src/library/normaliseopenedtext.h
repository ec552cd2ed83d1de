#pragma once

#include "app/accents.h"

#include <QString>

// The text of a file being opened, made ready for the library: CR LF line
// ends, no spaces at either end of the text, ABC accent mnemonics decoded,
// spaced bar lines and first/second endings closed up, a line beginning with
// "/" joined to the line above, a double repeat at a line end split over the
// line break, and "|:" moved off the start of field lines to the next music
// line. "%%beginps" … "%%endps" blocks come back exactly as they were (their
// line ends made CR LF like the rest). An empty result means the file held
// nothing but spaces. Progress is that of the mnemonic decoding.
QString normaliseOpenedText(const QString &decodedText, const ProgressReport &progress = {});

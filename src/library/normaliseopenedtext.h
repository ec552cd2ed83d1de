#pragma once

#include "app/accents.h"
#include "platform/textcodec.h"

#include <QString>

// The text of a file being opened, made ready for the library: CR LF line
// ends, no spaces or byte-order marks (their bytes as the file's encoding
// reads them) at the start of a line and no spaces at its end, ABC accent
// mnemonics decoded, spaced bar lines of music lines and first/second
// endings closed up, a line beginning with "/" joined to the music line
// right above it (never over an empty line in a tune, never to a field
// line, a field's continuation or a comment), a double repeat at the end of
// a music line split over the line break, and "|:" carried off the start of
// field lines; a carried "|:" goes over field lines and their
// continuations, the lines of a tune's header, comments, directives and
// PostScript blocks to the next music line, or makes a line of its own
// before the empty line that ends the tune or the next tune's X: line; it
// never stands right after a field left open by "\", whose text it would
// be, and goes when its tune ends there. Music is that of a tune's body or
// of the text before the first tune (tunePlacesOf): the free text after a
// tune and a tune's header text are left as they are but for their endings
// and mnemonics. "%%beginps" … "%%endps" blocks come back as they were
// (their lines trimmed and their line ends made CR LF like the rest). The
// result is its own normalisation, so a file opened and saved opens the
// same again. An empty result means the file held nothing but spaces.
// Progress is that of the mnemonic decoding.
QString normaliseOpenedText(const DecodedText &file, const ProgressReport &progress = {});

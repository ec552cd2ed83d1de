#pragma once

#include <QString>

// The number of pages of a PostScript file as its trailer's "%%Pages:"
// comment gives it (abcm2ps writes one); 0 when the file has none or
// cannot be read.
int postScriptPageCount(const QString &path);

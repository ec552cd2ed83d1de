#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

// The number of pages of a PostScript file as its trailer's "%%Pages:"
// comment gives it (abcm2ps writes one); 0 when the file has none or
// cannot be read.
int postScriptPageCount(const QString &path);

// Succeeds when abcm2ps's PostScript file may be turned into pages: it ends
// as abcm2ps ends a whole file ("%%Trailer", "%%Pages: N", "%EOF") and holds
// a page comment for each of its pages, as many as abcm2ps said it wrote on
// the "Output written on ... (N pages" line of abcm2psOutput (without that
// line, as with -q, the trailer's count). A full disk or a file-size limit
// cuts the file while abcm2ps still exits with 0 and says it wrote every
// page. The failure tells the user why, naming the file.
Status checkWholePostScript(const QString &path, const QByteArray &abcm2psOutput);

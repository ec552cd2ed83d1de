#pragma once

#include <QString>
#include <QStringList>

// Ghostscript reads an output file name as a format, where "%d" stands for the
// page number: the name with every '%' doubled is written as it stands.
QString literalOutputName(const QString &path);

// The Ghostscript arguments that render one page (counted from 1) of a
// PostScript file into an 8-bit grey BMP at the resolution in dots per inch.
// Paths are absolute. A page beyond the last writes no bitmap.
QStringList pageBitmapArguments(const QString &postScriptPath, const QString &bitmapPath,
                                int page, int resolution);

#pragma once

#include <QString>
#include <QStringList>

// What an export makes: a PDF file, greyscale images (one file a page), or
// greyscale page bitmaps that are printed.
enum class ExportType { Pdf, Png, Bmp, Jpg, Printer };

// The type named by "pdf", "png", "bmp", "jpg" or "prn" in any case; PDF
// for any other text.
ExportType exportTypeNamed(const QString &name);
// "pdf", "png", "bmp", "jpg" or "prn".
QString exportTypeName(ExportType type);

// The path a file export writes to: the type is the file name's extension,
// compared without regard to case ("jpeg" counts as "jpg"); a name without
// one of these extensions gets the chosen type's.
QString exportPathWithExtension(const QString &path, ExportType chosen);
// The type of such a path.
ExportType exportTypeOfPath(const QString &path);

// The name handed to Ghostscript: every '%' doubled so that it is written as
// it stands, and for one file a page, "%d" (the page number) before the
// file name's last '.'.
QString ghostscriptOutputName(const QString &path, ExportType type);
// The files Ghostscript writes for the pages of an image or printer export,
// from page 1 up to the first one missing.
QStringList existingPageFiles(const QString &path);
// The file of page `page` of an image or printer export.
QString pageFilePath(const QString &path, int page);

// The Ghostscript arguments of an export: the PostScript into a PDF file or
// into greyscale pages at the resolution, on the paper ("a4", "a5",
// "letter", "legal"). A PDF carries the given title, not the one abcm2ps
// wrote (the working file's path).
QStringList exportGhostscriptArguments(ExportType type, const QString &postScriptPath,
                                       const QString &outputPath, const QString &paper, int resolution,
                                       const QString &pdfTitle = {});
// The Ghostscript arguments of the format preview: one page (from 1) of
// the PostScript into a greyscale bitmap.
QStringList previewGhostscriptArguments(const QString &postScriptPath, const QString &bitmapPath,
                                        int page, const QString &paper, int resolution);

// The abcm2ps arguments that engrave with the engraving format file: the
// working ABC file, the language's font option, the PostScript file, the
// format file and, unless tablatureIndex is negative, the tablature format
// file with -T and that index.
QStringList formatFileAbcm2psArguments(const QString &abcPath, const QString &fontOption,
                                       const QString &postScriptPath, const QString &formatPath,
                                       const QString &tablatureFile, int tablatureIndex);

/*
 * Maps each export type to its name, Ghostscript device and program argument, and builds the
 * Ghostscript and abcm2ps argument lists for export, preview and format-file runs. Extensions are
 * looked for after the last '/'. Output with one file per page puts the page number just before
 * the extension. So the names Ghostscript writes match those pageFilePath and existingPageFiles
 * look for.
 */
#include "score/exportarguments.h"

#include "app/toolcommand.h"
#include "score/pagebitmaparguments.h"

#include <QFileInfo>

#include <array>
#include <optional>

namespace {

struct TypeName
{
    ExportType type;
    const char *name;
    const char *device;
    const char *program;  // the argument Ghostscript takes for its own name
};

// Printer shares the bmpgray device and program with Bmp; its "prn" is accepted by exportTypeNamed
// but never taken as a file extension.
constexpr std::array kTypes = {
    TypeName{ExportType::Pdf, "pdf", "pdfwrite", "ps2pdf"},
    TypeName{ExportType::Png, "png", "pnggray", "ps2png"},
    TypeName{ExportType::Bmp, "bmp", "bmpgray", "ps2bmp"},
    TypeName{ExportType::Jpg, "jpg", "jpeggray", "ps2jpeg"},
    TypeName{ExportType::Printer, "prn", "bmpgray", "ps2bmp"},
};

const TypeName &typeName(ExportType type)
{
    for (const TypeName &row : kTypes) {
        if (row.type == type)
            return row;
    }
    // A type with no row falls back to the PDF row.
    return kTypes.front();
}

// Where the file name (not a folder name) has its last '.'; -1 when none.
qsizetype extensionDot(const QString &path)
{
    // Only '/' separates folders: "out.v2/score" gives -1, while "out/score.png" gives the dot
    // before "png".
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= nameStart ? dot : -1;
}

std::optional<ExportType> typeOfExtension(const QString &path)
{
    const qsizetype dot = extensionDot(path);
    if (dot < 0)
        return std::nullopt;
    const QString extension = path.mid(dot + 1).toLower();
    // Matched in lower case, so "Score.PNG" is a PNG; "jpeg" is the only alias.
    if (extension == u"jpeg")
        return ExportType::Jpg;
    for (const TypeName &row : kTypes) {
        if (row.type != ExportType::Printer && extension == QLatin1String(row.name))
            return row.type;
    }
    return std::nullopt;
}

QString withPageNumber(const QString &path, const QString &number)
{
    const qsizetype dot = extensionDot(path);
    // Example: "out/score.png" with "3" gives "out/score3.png"; without an extension the number is
    // appended.
    return dot < 0 ? path + number : path.left(dot) + number + path.mid(dot);
}

QStringList ghostscriptArguments(ExportType type, const QStringList &resolutionAndPages,
                                 const QString &outputName, const QString &paper, const QString &postScriptPath)
{
    const TypeName &row = typeName(type);
    // The -c with no command right before -f runs no PostScript ahead of the file;
    // exportGhostscriptArguments may add a second -c after it.
    return QStringList{QLatin1String(row.program), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                       QStringLiteral("-dSAFER")}
        + resolutionAndPages
        + QStringList{QStringLiteral("-sDEVICE=") + QLatin1String(row.device),
                      QStringLiteral("-sOutputFile=") + outputName, QStringLiteral("-sPAPERSIZE=") + paper,
                      QStringLiteral("-c"), QStringLiteral("-f"), postScriptPath};
}

QString resolutionArgument(int resolution)
{
    return QStringLiteral("-r") + QString::number(resolution);
}

// Run after the file, so that it replaces the title pdfwrite took from the
// file's comments. UTF-16 in hex: any character, nothing to escape.
QString titleMark(const QString &title)
{
    QString hex = QStringLiteral("FEFF");
    for (const QChar character : title)
        hex += QStringLiteral("%1").arg(character.unicode(), 4, 16, QChar(u'0')).toUpper();
    return QStringLiteral("[ /Title <%1> /DOCINFO pdfmark").arg(hex);
}

} // namespace

ExportType exportTypeNamed(const QString &name)
{
    for (const TypeName &row : kTypes) {
        // Compared without case, and "prn" gives Printer; an unknown name gives PDF.
        if (name.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0)
            return row.type;
    }
    return ExportType::Pdf;
}

QString exportTypeName(ExportType type)
{
    return QLatin1String(typeName(type).name);
}

QString exportPathWithExtension(const QString &path, ExportType chosen)
{
    // The path is kept when it already has a known extension, even one of another type: "a.png"
    // stays so while PDF is chosen. "a" with PDF gives "a.pdf".
    if (typeOfExtension(path))
        return path;
    return path + u'.' + exportTypeName(chosen);
}

ExportType exportTypeOfPath(const QString &path)
{
    return typeOfExtension(path).value_or(ExportType::Pdf);
}

QString ghostscriptOutputName(const QString &path, ExportType type)
{
    const QString literal = literalOutputName(path);
    // Every type but PDF writes one file per page: "score.png" becomes "score%d.png", which
    // Ghostscript numbers from 1, matching pageFilePath.
    return type == ExportType::Pdf ? literal : withPageNumber(literal, QStringLiteral("%d"));
}

QString pageFilePath(const QString &path, int page)
{
    return withPageNumber(path, QString::number(page));
}

QStringList existingPageFiles(const QString &path)
{
    QStringList pages;
    // Stops at the first missing number, so pages after a gap are not listed.
    for (int page = 1; QFileInfo::exists(pageFilePath(path, page)); ++page)
        pages.append(pageFilePath(path, page));
    return pages;
}

// Ghostscript 10 no longer has .setpdfwrite: the PDF list runs no PostScript
// of its own before the file.
QStringList exportGhostscriptArguments(ExportType type, const QString &postScriptPath,
                                       const QString &outputPath, const QString &paper, int resolution,
                                       const QString &pdfTitle)
{
    QStringList arguments = ghostscriptArguments(type, {resolutionArgument(resolution)},
                                                 ghostscriptOutputName(outputPath, type), paper, postScriptPath);
    if (type == ExportType::Pdf)
        arguments += {QStringLiteral("-c"), titleMark(pdfTitle)};
    return arguments;
}

QStringList previewGhostscriptArguments(const QString &postScriptPath, const QString &bitmapPath,
                                        int page, const QString &paper, int resolution)
{
    const QString pageNumber = QString::number(page);
    // A preview renders one page, named as both first and last page, as a grey bitmap.
    return ghostscriptArguments(ExportType::Bmp,
                                {resolutionArgument(resolution), QStringLiteral("-dFirstPage=") + pageNumber,
                                 QStringLiteral("-dLastPage=") + pageNumber},
                                literalOutputName(bitmapPath), paper, postScriptPath);
}

QStringList formatFileAbcm2psArguments(const QString &abcPath, const QString &fontOption,
                                       const QString &postScriptPath, const QString &formatPath,
                                       const QString &tablatureFile, int tablatureIndex)
{
    QStringList arguments = QStringList{abcPath} + splitToolOptions(fontOption)
        + QStringList{QStringLiteral("-O"), postScriptPath, QStringLiteral("-F"), formatPath};
    // A negative index adds no tablature; otherwise a second -F gives the tablature file and -T
    // the index.
    if (tablatureIndex >= 0)
        arguments += {QStringLiteral("-F"), tablatureFile, QStringLiteral("-T") + QString::number(tablatureIndex)};
    return arguments;
}

/*
 * Works out which ABC text to print and which file it comes from, and prints plain text onto a
 * printer page by page. exportSourceKind sorts the input: tune and file keys are read through the
 * Library, and anything else is used as the text itself. The path and name helpers share
 * sourceFileKey, which fails for plain text, so both then give an empty string. printTextLines
 * wraps the text to the page width and draws it line by line, starting a new page when the next
 * line would not fit.
 */
#include "score/printabc.h"

#include "app/printerwrap.h"
#include "library/library.h"
#include "score/exportsource.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

namespace {

// The key of the file a tune or a file key names; a failure for ABC text.
Result<QString> sourceFileKey(const QString &kOrAbc)
{
    switch (exportSourceKind(kOrAbc)) {
    case ExportSourceKind::Tune:
        return Library::GetKFile(kOrAbc);
    case ExportSourceKind::File:
        return kOrAbc;
    case ExportSourceKind::Text:
    case ExportSourceKind::Empty:
        break;
    }
    return Failure{QStringLiteral("ABC text comes from no file.")};
}

} // namespace

Result<QString> abcTextToPrint(const Library &library, const QString &kOrAbc)
{
    switch (exportSourceKind(kOrAbc)) {
    case ExportSourceKind::Tune:
        return library.GetStringTune(kOrAbc, true, 0);
    case ExportSourceKind::File:
        return library.GetStringFile(kOrAbc, false, true);
    case ExportSourceKind::Text:
    case ExportSourceKind::Empty:
        break;
    }
    return kOrAbc;
}

QString abcSourceFilePath(const Library &library, const QString &kOrAbc)
{
    const Result<QString> fileKey = sourceFileKey(kOrAbc);
    // A failure from sourceFileKey is passed on as it is, so plain ABC text ends with an empty
    // path.
    const Result<QString> path = fileKey ? library.GetPathFile(*fileKey) : fileKey;
    return path ? *path : QString();
}

QString abcSourceFileName(const Library &library, const QString &kOrAbc)
{
    const QString path = abcSourceFilePath(library, kOrAbc);
    if (path != u"<new>")
        return QFileInfo(path).fileName();
    // This line runs only for "<new>": an empty path, from a failed key, already left at the line
    // above. So sourceFileKey succeeded here and dereferencing it is sound.
    const LibraryNode *file = library.store().node(*sourceFileKey(kOrAbc));
    return file ? file->text : QString();
}

Status printTextLines(QPrinter &printer, const QString &text)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return Failure{QStringLiteral("The printer %1 cannot print.").arg(printer.printerName())};
    const QFontMetricsF metrics(painter.font(), &printer);
    // The wrapped text is split back on CRLF, the separator the wrapping puts between pieces.
    const QStringList lines = WrapForPrinter(text, metrics, printer.width()).split(QStringLiteral("\r\n"));
    const qreal lineHeight = metrics.lineSpacing();
    qreal top = 0;
    for (const QString &line : lines) {
        // The top > 0 test keeps the first line of a page from forcing another new page. Example:
        // with a page height of 100 and a line height of 15, lines start at 0, 15 and so on up to
        // 75; at 90, 90 + 15 > 100, so a new page begins.
        if (top > 0 && top + lineHeight > printer.height()) {
            printer.newPage();
            top = 0;
        }
        // drawText places the baseline, so the ascent moves the line's top to `top`.
        painter.drawText(QPointF(0, top + metrics.ascent()), line);
        top += lineHeight;
    }
    painter.end();
    return {};
}

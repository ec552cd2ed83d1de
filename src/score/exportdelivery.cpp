/*
 * Hands a finished export to the user, either by opening the exported file or by printing page
 * images. For opening, programOf turns the viewer setting into a runnable program path or nothing,
 * and openExportedFile falls back to the desktop's handler when there is none or it fails to
 * start. For printing, printPaperSize gives the paper in millimetres, and printPages scales that
 * by the printer's resolution into the rectangle every page image is stretched over.
 */
#include "score/exportdelivery.h"

#include "app/desktopopen.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr double kMillimetresPerInch = 25.4;

bool isWindowsDefault(const QString &program)
{
    return program.compare(QStringLiteral("mspaint.exe"), Qt::CaseInsensitive) == 0
        || program.compare(QStringLiteral("explorer.exe"), Qt::CaseInsensitive) == 0;
}

QString programOf(const QString &setting)
{
    QString program = setting.trimmed();
    // Only quotes that wrap the whole setting are removed, as around a path with spaces; a lone
    // '"' stays.
    if (program.size() > 1 && program.startsWith(u'"') && program.endsWith(u'"'))
        program = program.mid(1, program.size() - 2);
    if (program.isEmpty() || isWindowsDefault(program))
        return {};
    // A name holding '/' is checked as the path it is. A bare name is looked up on the search path
    // by findExecutable.
    if (program.contains(u'/')) {
        const QFileInfo file(program);
        // By its mode bits: root may run anything, yet a text file is no viewer.
        const bool runnable = file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
        return file.isFile() && runnable ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

} // namespace

std::optional<ToolCommand> viewerCommand(const QString &setting, const QString &file)
{
    const QString program = programOf(setting);
    if (program.isEmpty())
        return std::nullopt;
    return ToolCommand{program, {file}, {}};
}

void openExportedFile(const QString &setting, const QString &file)
{
    const std::optional<ToolCommand> viewer = viewerCommand(setting, file);
    if (viewer && QProcess::startDetached(viewer->program, viewer->arguments))
        return;
    openOnDesktop(QUrl::fromLocalFile(file));
}

QSizeF printPaperSize(const QString &paper)
{
    if (paper == u"a5")
        return {148, 210};
    if (paper == u"letter")
        return {216, 279};
    if (paper == u"legal")
        return {216, 356};
    return {210, 297};
}

Status printPages(QPrinter &printer, const QStringList &pageFiles, QSizeF paperMillimetres,
                  const std::function<void(int page)> &pagePrinted)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return Failure{QStringLiteral("The printer %1 cannot print.").arg(printer.printerName())};
    // For example, a 1200 dpi printer gives about 47.24 dots a millimetre. That makes an A4 sheet
    // (210 by 297) about 9921 by 14031 dots.
    const double dotsPerMillimetre = printer.resolution() / kMillimetresPerInch;
    const QRectF sheet(QPointF(0, 0), paperMillimetres * dotsPerMillimetre);
    for (qsizetype index = 0; index < pageFiles.size(); ++index) {
        const QImage page(pageFiles.at(index));
        if (page.isNull()) {
            // The painter is ended before the failure returns, closing the print job it began on
            // the printer.
            painter.end();
            return Failure{QStringLiteral("The page %1 cannot be read.").arg(pageFiles.at(index))};
        }
        if (index > 0)
            printer.newPage();
        painter.drawImage(sheet, page);
        if (pagePrinted)
            pagePrinted(int(index + 1));
    }
    painter.end();
    return {};
}

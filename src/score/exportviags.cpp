/*
 * Runs an export or printout of a score from start to end. The ABC source is written as a UTF-8
 * working file in the user cache, abcm2ps engraves it to PostScript, and Ghostscript converts that
 * into a PDF, page images or printer bitmaps, which are then offered for viewing or printed.
 * ExportViaGs drives these steps in order. chooseOutput asks for format and path only when the
 * caller named no file, and engrave and convert each end in a StepEnd that answerAfter turns into
 * the caller's answer. The working files have fixed names and are removed when each export starts.
 * The free ExportViaGs reaches the exporter registered through setGhostscriptExport.
 */
#include "score/exportviags.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/usercache.h"
#include "app/waitcursor.h"
#include "app/waitfordispo.h"
#include "core/waitinputguard.h"
#include "library/library.h"
#include "platform/textfile.h"
#include "score/abcm2psarguments.h"
#include "score/engravingformat.h"
#include "score/exportdelivery.h"
#include "score/exportdialogs.h"
#include "score/exportstaging.h"
#include "score/exporthost.h"
#include "score/f_export.h"
#include "score/ghostscripthost.h"
#include "score/postscriptpages.h"
#include "score/printabc.h"
#include "score/scoreworkingtext.h"

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPromise>
#include <QThreadPool>

#include <chrono>

namespace {

// The operation name that each error report of the export carries.
const QString kOperation = QStringLiteral("ExportViaGs");
// One minute for abcm2ps, given in milliseconds.
constexpr int kAbcm2psTimeLimitMs = 60000;
// A whole collection can take a while; Esc stops it sooner.
constexpr std::chrono::minutes kGhostscriptTimeLimit{5};
// The progress of printing counts the pages round from 0 to 5.
constexpr int kProgressRound = 6;

// The exporter the free ExportViaGs calls. It starts as null, is set by setGhostscriptExport and
// is cleared by the destructor of the exporter registered.
GhostscriptExport *&currentExport()
{
    static GhostscriptExport *exporter = nullptr;
    return exporter;
}

QString setting(const QString &section, const QString &key, const QString &defaultValue)
{
    // Without a loaded ini file, each setting takes its default.
    return gIni ? gIni->getValue(section, key, defaultValue) : defaultValue;
}

// While the tools work the windows repaint but take no input; the pointer
// says so.
struct ToolWait
{
    // The loop is what the callers run until a tool finishes; the cursor and input guard last
    // exactly as long as it does.
    WaitCursor cursor;
    WaitInputGuard guard;
    QEventLoop loop;
};

QString documentCaption(ExportSourceKind kind)
{
    switch (kind) {
    case ExportSourceKind::Tune:
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<exportTune>"));
    case ExportSourceKind::File:
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<exportFile>"));
    case ExportSourceKind::Text:
    case ExportSourceKind::Empty:
        break;
    }
    return GetLangString(QStringLiteral("Msg"), QStringLiteral("<exportAbc>"));
}

QString saveTitle(ExportSourceKind kind, ExportType type)
{
    // For example "pdf" becomes " PDF", appended to the translated title.
    const QString typeName = u' ' + exportTypeName(type).toUpper();
    switch (kind) {
    case ExportSourceKind::Tune:
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<exportTuneTo>")) + typeName;
    case ExportSourceKind::File:
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<exportFileTo>")) + typeName;
    case ExportSourceKind::Text:
    case ExportSourceKind::Empty:
        break;
    }
    return GetLangString(QStringLiteral("Msg"), QStringLiteral("<exportAbcTo>")) + typeName;
}

QString saveFilter(ExportType type)
{
    switch (type) {
    case ExportType::Png:
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<pngFile>")) + QStringLiteral(" (*.png)");
    case ExportType::Bmp:
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<bmpFile>")) + QStringLiteral(" (*.bmp)");
    case ExportType::Jpg:
        return GetLangString(QStringLiteral("Msg"), QStringLiteral("<jpegFile>")) + QStringLiteral(" (*.jpg)");
    case ExportType::Pdf:
    case ExportType::Printer:
        break;
    }
    // A printer export never reaches the save dialog, so its case only falls through to the PDF
    // filter.
    return GetLangString(QStringLiteral("Msg"), QStringLiteral("<pdfFile>")) + QStringLiteral(" PDF (*.pdf)");
}

// Replacing the numbered pages of an earlier export is asked once; the
// whole earlier set goes once the new pages are written.
bool mayReplacePages(const QString &path)
{
    // A PDF is one file, whose replacement the save dialog confirms. Only an image export whose
    // page 1 already exists asks the question.
    if (exportTypeOfPath(path) == ExportType::Pdf || existingPageFiles(path).isEmpty())
        return true;
    return Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<replacePages>")),
                                        Prompter::Buttons::YesNo, Prompter::Icon::Question)
        == Prompter::Answer::Yes;
}

// A failure is shown as the operation's error report.
bool reported(const Status &status)
{
    if (!status)
        Prompter::instance().errorReport(kOperation, status.error());
    return status.ok();
}

// The pages are printed on a worker thread while the windows repaint.
Status printOnWorker(QPrinter &printer, const QStringList &pages, QSizeF paper, ExportHost &host)
{
    // The locals outlive the task's use of them: the loop ends only on the watcher's finished
    // signal, which follows promise->finish, the task's last use of the captured references.
    ToolWait wait;
    // A main-thread object serves as the context of the queued calls, so showPrintProgress runs on
    // the main thread while the loop spins. Calls still queued when it goes are dropped with it.
    QObject progress;
    QFutureWatcher<Status> watcher;
    QObject::connect(&watcher, &QFutureWatcher<Status>::finished, &wait.loop, &QEventLoop::quit);
    // The promise is shared with the task, so it lives until the task has called finish, whichever
    // side ends first.
    auto promise = std::make_shared<QPromise<Status>>();
    watcher.setFuture(promise->future());
    promise->start();
    QThreadPool::globalInstance()->start([&, promise] {
        promise->addResult(printPages(printer, pages, paper, [&](int page) {
            // Pages 1 to 5 show 1 to 5, page 6 shows 0, and page 7 shows 1 again.
            QMetaObject::invokeMethod(&progress, [&host, page] { host.showPrintProgress(true, page % kProgressRound); },
                                      Qt::QueuedConnection);
        }));
        promise->finish();
    });
    wait.loop.exec();
    // The result is read only from a finished future, whatever ended the loop.
    watcher.waitForFinished();
    return watcher.result();
}

} // namespace

GhostscriptExport::GhostscriptExport(ExportHost &host, ExportDialogs &dialogs, const QString &ghostscriptProgram,
                                     const QStringList &ghostscriptArguments)
    : m_host(host)
    , m_dialogs(dialogs)
    , m_ghostscript(std::make_unique<GhostscriptHost>(
          ghostscriptProgram.isEmpty() ? GhostscriptHost::defaultProgram() : ghostscriptProgram, ghostscriptArguments))
{
    m_ghostscript->setTimeLimit(kGhostscriptTimeLimit);
}

GhostscriptExport::~GhostscriptExport()
{
    // Only the registered exporter clears the registration; destroying any other leaves it as it
    // is.
    if (currentExport() == this)
        currentExport() = nullptr;
}

QString GhostscriptExport::abcPath() const
{
    // The working files have fixed names in the user cache, which is why each export starts by
    // removing what the last one left there.
    return userCacheFolder() + QStringLiteral("/export.abc");
}

QString GhostscriptExport::postScriptPath() const
{
    return userCacheFolder() + QStringLiteral("/export.ps");
}

QString GhostscriptExport::printPath() const
{
    return userCacheFolder() + QStringLiteral("/print.bmp");
}

QString GhostscriptExport::formatPath() const
{
    return userCacheFolder() + QStringLiteral("/export.fmt");
}

QString GhostscriptExport::ExportViaGs(const QString &source, const QString &exportType, const QString &outFile,
                                       const QString &errorContext, int resolution)
{
    const ExportSourceKind kind = exportSourceKind(source);
    // An empty source returns empty text at once: nothing is written and no dialog opens.
    if (kind == ExportSourceKind::Empty)
        return {};
    removeWorkingFiles();
    const QString fileName = sourceFileName(source, kind);
    const Result<QString> text = textToEngrave(source, kind);
    // The working file gets the file name in its headers for $F to print. A source that cannot be
    // read is reported the same way as a file that cannot be written.
    const Status written = text ? writeTextFile(abcPath(), withFileNameInHeaders(*text, fileName), TextEncoding::Utf8)
                                : Status(Failure{text.error()});
    if (!written) {
        Prompter::instance().errorReport(kOperation, written.error());
        return kExportFailedText;
    }
    // A resolution of 0 leaves the choice to the defaults: "prn" with printResolution "300" gives
    // 300, and "png" gives 120.
    if (resolution == 0)
        resolution = defaultExportResolution(exportType,
                                             setting(QStringLiteral("Export"), QStringLiteral("printResolution"),
                                                     QStringLiteral("120")));
    // With a named file, the type comes from its extension and the paper is always A4. exportType
    // then only decides the default resolution.
    std::optional<Output> output = Output{exportTypeOfPath(outFile), outFile, QStringLiteral("a4"), resolution};
    if (outFile.isEmpty())
        output = chooseOutput(kind, exportType, resolution, source);
    // A cancelled dialog, or a format-only "setup" run, ends with empty text.
    if (!output)
        return {};
    output->title = exportDocumentTitle(kind, *text, fileName);
    // A caller-named file makes Esc end quietly and skips the question about viewing the file.
    output->callerNamedFile = !outFile.isEmpty();
    if (const StepEnd engraved = engrave(*output, errorContext, abcSourceFilePath(m_host.library(), source), fileName);
        engraved != StepEnd::Done)
        return answerAfter(*output, engraved);
    m_host.AfficherMessage(QStringLiteral("\r\n ") + GetLangString(QStringLiteral("Msg"), QStringLiteral("<expInProc>")));
    if (const StepEnd converted = convert(*output); converted != StepEnd::Done)
        return answerAfter(*output, converted);
    // The progress text is cleared before any printer dialog or viewing question appears.
    m_host.clearScoreMessage();
    deliver(*output);
    // Success returns empty text, whether the file was then viewed, printed or left as it is.
    return {};
}

// The menus show the answer on the pane in place of the progress text; a
// caller that named the file shows none, so the pane loses that text
// however the export stopped. Without Ghostscript the pane tells instead
// why the score is drawn only on request from now on. Esc ends a
// caller-named export quietly: the caller is told kEscapeText.
QString GhostscriptExport::answerAfter(const Output &output, StepEnd end) const
{
    if (end == StepEnd::GhostscriptMissing)
        m_host.AfficherMessage(GetLangString(QStringLiteral("Msg"), QStringLiteral("<gsDegrad>")));
    else if (output.callerNamedFile)
        m_host.clearScoreMessage();
    // Every end but Escaped gives kExportFailedText, a missing Ghostscript included.
    return end == StepEnd::Escaped ? kEscapeText : kExportFailedText;
}

// The Latin-2 letters of a tune follow the current file's header, whichever
// tune is exported; ABC text is never converted.
Result<QString> GhostscriptExport::textToEngrave(const QString &source, ExportSourceKind kind) const
{
    const Library &library = m_host.library();
    if (kind == ExportSourceKind::Text)
        return exportWorkingText(source, {});
    const Result<QString> text = abcTextToPrint(library, source);
    if (!text)
        return text;
    QString charsetFile = source;
    if (kind == ExportSourceKind::Tune) {
        const Result<QString> tuneFile = Library::GetKFile(gKTuneCur);
        // A tune follows the charset of the current tune's file. Without a current tune, or when
        // its file cannot be found, it follows the current file's charset.
        charsetFile = !gKTuneCur.isEmpty() && tuneFile ? *tuneFile : gKFileCur;
    }
    const Result<QString> charset = library.GetFileCharset(charsetFile);
    // A file whose charset cannot be read is treated as declaring none.
    return exportWorkingText(*text, charset ? *charset : QString());
}

// What $F prints and a document is called after: the file's name (the
// caption of one never saved), or for the tune list's tunes the list's name.
QString GhostscriptExport::sourceFileName(const QString &source, ExportSourceKind kind) const
{
    if (kind == ExportSourceKind::Text)
        return GetLangString(QStringLiteral("MainForm"), QStringLiteral("<lstTunes>"));
    return abcSourceFileName(m_host.library(), source);
}

void GhostscriptExport::removeWorkingFiles() const
{
    // mkpath comes first so that the cache folder exists for every later write. QFile::remove of a
    // missing file just returns false.
    QDir().mkpath(userCacheFolder());
    QFile::remove(abcPath());
    QFile::remove(postScriptPath());
    QFile::remove(formatPath());
    // existingPageFiles stops at the first missing page, so the pages removed are those from 1 up
    // to the first gap.
    for (const QString &page : existingPageFiles(printPath()))
        QFile::remove(page);
}

// The format window, then the save dialog unless the pages are printed;
// nothing when the user cancels either, or only the format was asked for.
std::optional<GhostscriptExport::Output> GhostscriptExport::chooseOutput(ExportSourceKind kind,
                                                                         const QString &exportType,
                                                                         int resolution, const QString &source) const
{
    std::optional<Output> output = chooseFormat(kind, exportType, resolution, source);
    if (!output)
        return std::nullopt;
    // Printer pages go to the fixed working path and skip the save dialog.
    if (output->type == ExportType::Printer) {
        output->path = printPath();
        return output;
    }
    const std::optional<QString> path = chooseOutputPath(kind, output->type, source);
    if (!path)
        return std::nullopt;
    output->path = *path;
    // The path's extension decides the type, so choosing "page.jpeg" in the PNG dialog exports
    // JPEG.
    output->type = exportTypeOfPath(*path);
    return output;
}

std::optional<GhostscriptExport::Output> GhostscriptExport::chooseFormat(ExportSourceKind kind,
                                                                         const QString &exportType,
                                                                         int resolution,
                                                                         const QString &source) const
{
    const Result<QString> alias = m_host.library().GetAliasFile(gKFileCur);
    // The current file's alias is used when it has one; otherwise the window gets empty text.
    f_export window(exportType.toUpper(), alias ? *alias : QString(), m_host.dialogParent());
    window.M_fichABC = abcPath();
    window.setTuneFile(abcSourceFilePath(m_host.library(), source), sourceFileName(source, kind));
    window.M_gsResolution = resolution;
    window.txt_resol->setText(QString::number(resolution));
    window.lab_document->setText(documentCaption(kind));
    window.exec();
    // An empty paper size from the window ends the export with nothing, and "setup" always does.
    if (exportType == u"setup" || window.M_gsPaperSize.isEmpty())
        return std::nullopt;
    Output output;
    // The window's choice of type can differ from the type the menu passed in.
    output.type = exportTypeNamed(window.M_typFich);
    output.paper = window.M_gsPaperSize;
    output.resolution = window.M_gsResolution;
    output.tablature = window.addedTablature();
    output.scorePaneOptions = window.chk_jumpFormat->isChecked();
    return output;
}

std::optional<QString> GhostscriptExport::chooseOutputPath(ExportSourceKind kind, ExportType type,
                                                           const QString &source) const
{
    // keepLastExportDir defaults to "1", so the last folder is kept unless the setting says
    // otherwise.
    const QString keepLastFolder = setting(QStringLiteral("General"), QStringLiteral("keepLastExportDir"), QStringLiteral("1"));
    // Only a file export has a path to name the suggestion after; a tune's suggestion comes from
    // the editor's text.
    const Result<QString> filePath = kind == ExportSourceKind::File ? m_host.library().GetPathFile(source)
                                                                    : Result<QString>(QString());
    ExportDialogs::SaveRequest request;
    request.title = saveTitle(kind, type);
    request.filter = saveFilter(type);
    request.suffix = exportTypeName(type);
    request.suggestedName = defaultExportName(kind, filePath ? *filePath : QString(), m_host.editorText(), type);
    request.folder = exportStartFolder(keepLastFolder, gLastExportDir,
                                       setting(QStringLiteral("General"), QStringLiteral("dirDef"), QString()));
    const std::optional<QString> chosen = m_dialogs.chooseExportPath(request);
    if (!chosen)
        return std::nullopt;
    const QString path = exportPathWithExtension(*chosen, type);
    // The folder is remembered even when the page question below is answered no.
    gLastExportDir = lastExportFolderAfter(keepLastFolder, path);
    if (!mayReplacePages(path))
        return std::nullopt;
    return path;
}

// abcm2ps exits with 1 when a tune has an error, yet writes the PostScript:
// the file decides. It exits with 0 when a full disk cut the file, so a
// file counts only whole, with every page abcm2ps said it wrote.
GhostscriptExport::StepEnd GhostscriptExport::engrave(const Output &output, const QString &errorContext,
                                                      const QString &tuneFile, const QString &fileName) const
{
    // Unless the score pane's options are wanted, a fresh format file is written into the cache
    // from the engraving format file and the file name.
    if (!output.scorePaneOptions
        && !reported(writeWorkingFormat(f_export::formatFilePath(), formatPath(), fileName)))
        return StepEnd::Failed;
    const QStringList arguments = output.scorePaneOptions
        ? scoreAbcm2psArguments(abcPath(), gOptTabs, gLocAbcm2ps, gCmdAbcm2ps, postScriptPath())
        : formatFileAbcm2psArguments(abcPath(), gLocAbcm2ps, postScriptPath(), formatPath(), gFmtFile,
                                     output.tablature);
    // abcm2ps runs in the folder abcm2psFolder picks from the tune's file and the cache.
    // WaitForDispo is given the PostScript path and the one-minute limit.
    const ToolOutcome outcome = WaitForDispo({gToolAbcm2ps, arguments, abcm2psFolder(tuneFile, userCacheFolder())},
                                             postScriptPath(), kAbcm2psTimeLimitMs);
    // Esc stops a caller-named export quietly; from the menus it falls through and is reported
    // like any other failure.
    if (outcome.status == ToolOutcome::Status::Cancelled && output.callerNamedFile)
        return StepEnd::Escaped;
    const Status whole = outcome.isReady() ? checkWholePostScript(postScriptPath(), outcome.standardOutput)
                                           : Status(Failure{outcome.text});
    if (whole)
        return StepEnd::Done;
    // The message names the PostScript file and the caller's context before the reason.
    Prompter::instance().message(QDir::toNativeSeparators(postScriptPath()) + u'\n' + errorContext
                                     + QStringLiteral("\n\n") + whole.error(),
                                 Prompter::Buttons::Ok, Prompter::Icon::None);
    return StepEnd::Failed;
}

// A file export replaces the target's file only once Ghostscript has
// written the new one whole; the pages of a printout are working files.
GhostscriptExport::StepEnd GhostscriptExport::convert(const Output &output)
{
    if (output.type == ExportType::Printer)
        return convertInto(output, output.path);
    // The staging object is declared here so that its folder and anything left in it go when
    // convert returns, on every path.
    const ExportStaging staging(output.path, output.type);
    if (!reported(staging.check()))
        return StepEnd::Failed;
    if (const StepEnd converted = convertInto(output, staging.outputPath()); converted != StepEnd::Done)
        return converted;
    // Only a complete conversion reaches replaceTarget; after Esc or a failed run, the earlier
    // target stays as it was.
    return reported(staging.replaceTarget()) ? StepEnd::Done : StepEnd::Failed;
}

GhostscriptExport::StepEnd GhostscriptExport::convertInto(const Output &output, const QString &path)
{
    const std::optional<GhostscriptResult> result =
        runGhostscript(exportGhostscriptArguments(output.type, postScriptPath(), path, output.paper, output.resolution,
                                                  output.title));
    if (!result)
        return output.callerNamedFile ? StepEnd::Escaped : StepEnd::Failed;
    return conversionEnd(*result);
}

// A failure is told as the kind of failure needs.
GhostscriptExport::StepEnd GhostscriptExport::conversionEnd(const GhostscriptResult &result)
{
    switch (result.outcome) {
    case GhostscriptResult::Outcome::Succeeded:
        return StepEnd::Done;
    case GhostscriptResult::Outcome::LibraryMissing:
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<gsdllErr>"))
                                         + QStringLiteral("\n\n") + result.message,
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        // From here on the score is drawn only on request, and answerAfter shows why on the pane.
        m_host.ghostscriptMissing();
        return StepEnd::GhostscriptMissing;
    case GhostscriptResult::Outcome::Failed:
        Prompter::instance().errorReport(kOperation, QStringLiteral("Ghostscript could not convert the score.\n\n")
                                                         + result.message);
        return StepEnd::Failed;
    case GhostscriptResult::Outcome::Error:
    // An error or a timeout is reported with Ghostscript's own message alone.
    case GhostscriptResult::Outcome::TimedOut:
        Prompter::instance().errorReport(kOperation, result.message);
        return StepEnd::Failed;
    }
    return StepEnd::Failed;
}

// Nothing when Esc stopped the run: a failure without a message box.
std::optional<GhostscriptResult> GhostscriptExport::runGhostscript(const QStringList &arguments)
{
    ToolWait wait;
    std::optional<GhostscriptResult> result;
    // The loop is the context of this connection, so the connection goes with the loop when the
    // function returns.
    QObject::connect(m_ghostscript.get(), &GhostscriptHost::finished, &wait.loop,
                     [&](const GhostscriptResult &finished) {
                         result = finished;
                         wait.loop.quit();
                     });
    // Esc quits the loop with no result, which convertInto takes as Escaped or Failed.
    QObject::connect(&wait.guard, &WaitInputGuard::escapePressed, &wait.loop, &QEventLoop::quit);
    // Ghostscript starts only after both connections exist, so its finished signal is always
    // heard.
    m_ghostscript->start(arguments);
    wait.loop.exec();
    // Still busy after Esc, or when the application quits meanwhile.
    m_ghostscript->cancel();
    return result;
}

void GhostscriptExport::deliver(const Output &output)
{
    if (output.type == ExportType::Printer) {
        print(output);
        return;
    }
    // An export whose file the caller named is neither viewed nor asked about.
    if (output.callerNamedFile)
        return;
    const QString question = GetLangString(QStringLiteral("Msg"), QStringLiteral("<viewFile>")) + QStringLiteral(" [")
        + exportTypeName(output.type).toUpper() + QStringLiteral("] ?");
    if (Prompter::instance().message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    const bool isPdf = output.type == ExportType::Pdf;
    const QString viewer = isPdf ? setting(QStringLiteral("Tools"), QStringLiteral("VisuPdf"), QStringLiteral("explorer.exe"))
                                 : setting(QStringLiteral("Tools"), QStringLiteral("VisuBitmap"), QStringLiteral("mspaint.exe"));
    // An image set opens on its first page file.
    openExportedFile(viewer, isPdf ? output.path : pageFilePath(output.path, 1));
}

// The page files stay unprinted in the cache when the printer is not chosen.
void GhostscriptExport::print(const Output &output)
{
    const std::unique_ptr<QPrinter> printer = m_dialogs.choosePrinter();
    if (!printer)
        return;
    // The panel shows 0 while the worker starts, and it is hidden whether printing succeeded or
    // not.
    m_host.showPrintProgress(true, 0);
    // The pages printed are the numbered files Ghostscript left at the print path.
    const Status printed = printOnWorker(*printer, existingPageFiles(printPath()), printPaperSize(output.paper), m_host);
    m_host.showPrintProgress(false);
    if (!printed)
        Prompter::instance().errorReport(QStringLiteral("Print"), printed.error());
}

void setGhostscriptExport(GhostscriptExport *exporter)
{
    // Replaces any exporter registered before; null leaves none registered.
    currentExport() = exporter;
}

QString ExportViaGs(const QString &source, const QString &exportType, const QString &outFile,
                    const QString &errorContext, int resolution)
{
    GhostscriptExport *exporter = currentExport();
    // With no registered exporter, the call does nothing and returns empty text.
    return exporter ? exporter->ExportViaGs(source, exportType, outFile, errorContext, resolution) : QString();
}

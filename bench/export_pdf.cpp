// Exports an ABC file to PDF as the program does when a caller names the
// output (no window), and in the same run times abcm2ps and then gs with
// pdfwrite, run by hand on the same working text with the same options:
//   export_pdf FILE [OUTPUT.pdf]
// Prints the median of each and their ratio.

#include "benchsupport.h"
#include "app/general.h"
#include "library/library.h"
#include "platform/textcodec.h"
#include "platform/textfile.h"
#include "score/exportdialogs.h"
#include "score/exporthost.h"
#include "score/exportviags.h"
#include "score/f_export.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>

#include <cstdio>

namespace {

// Each of the two timings takes the median of this many runs.
constexpr int kRuns = 7;

// Gives the exporter the library and answers every other host callback with nothing: no editor
// text, no messages, no score refresh, no progress and a null dialog parent.
class QuietHost : public ExportHost
{
public:
    explicit QuietHost(const Library &library) : m_library(library) {}

    const Library &library() const override { return m_library; }
    QString editorText() const override { return {}; }
    void AfficherMessage(const QString &) override {}
    void clearScoreMessage() override {}
    void refreshScore() override {}
    void ghostscriptMissing() override {}
    void showPrintProgress(bool, int) override {}
    QWidget *dialogParent() const override { return nullptr; }

private:
    const Library &m_library;
};

// Declines both choices, returning no export path and no printer, so the export relies on the
// output path passed in.
class NoDialogs : public ExportDialogs
{
public:
    std::optional<QString> chooseExportPath(const SaveRequest &) override { return std::nullopt; }
    std::unique_ptr<QPrinter> choosePrinter() override { return nullptr; }
};

// Starts the program and waits with no time limit; true means it finished and exited normally
// rather than crashing.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit;
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: export_pdf FILE [OUTPUT.pdf]\n");
        return 2;
    }
    Prompter::install(std::make_unique<SilentPrompter>());
    home.setUpUser();
    // The abcm2ps path is fixed here; the same gToolAbcm2ps is used again for the run by hand.
    gToolAbcm2ps = QStringLiteral("/usr/bin/abcm2ps");
    gLocAbcm2ps = QStringLiteral(" ");
    const Result<DecodedText> file = readTextFile(arguments.at(1));
    Library library;
    // A file that cannot be read and a library that cannot be set up give the same message.
    if (!file || !library.createRootAndTrash(home.filePath(QStringLiteral("trash")))) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    QString text = file->text;
    // CRLF is first folded to LF, then every LF becomes CRLF: "a\r\nb\n" becomes "a\nb\n", then
    // "a\r\nb\r\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const Result<QString> fileKey = library.AddStringFile(arguments.at(1), text, false, true, true, {}, {},
                                                          Library::ReuseNode, file->encoding);
    if (!fileKey) {
        std::fprintf(stderr, "%s\n", qPrintable(fileKey.error()));
        return 1;
    }
    // Without a second argument the PDF goes to export.pdf in the temporary home.
    const QString output = arguments.value(2, home.filePath(QStringLiteral("export.pdf")));

    QuietHost host(library);
    NoDialogs dialogs;
    GhostscriptExport exporter(host, dialogs);
    bool exported = true;
    // An empty string from ExportViaGs counts as success; because of "&& exported", one failed run
    // in any of the kRuns leaves exported false.
    const double exportMs = medianMs([&] { exported = exporter.ExportViaGs(*fileKey, QStringLiteral("pdf"), output).isEmpty() && exported; }, kRuns);

    const QString handPostScript = home.filePath(QStringLiteral("hand.ps"));
    const QString handPdf = home.filePath(QStringLiteral("hand.pdf"));
    bool ranByHand = true;
    const double handMs = medianMs([&] {
        // The hand run uses the exporter's own working text (abcPath) and the same format file; gs
        // runs only if abcm2ps succeeded, and one failed run leaves ranByHand false.
        ranByHand = run(gToolAbcm2ps, {exporter.abcPath(), QStringLiteral("-O"), handPostScript, QStringLiteral("-F"),
                                       f_export::formatFilePath()})
            && run(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                                          QStringLiteral("-dSAFER"), QStringLiteral("-r300"),
                                          QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-sOutputFile=") + handPdf,
                                          QStringLiteral("-sPAPERSIZE=a4"), handPostScript})
            && ranByHand;
    }, kRuns);
    // Besides the flags, both output files must exist before any time is printed.
    if (!exported || !ranByHand || !QFile::exists(output) || !QFile::exists(handPdf)) {
        std::fprintf(stderr, "An export or a run by hand failed.\n");
        return 1;
    }
    std::printf("export to PDF:        %8.1f ms (median of %d)\n", exportMs, kRuns);
    std::printf("abcm2ps + gs by hand: %8.1f ms (median of %d)\n", handMs, kRuns);
    // A ratio above 1 means the program's export took longer than the two tools run by hand.
    std::printf("ratio:                %8.2f\n", exportMs / handMs);
    return 0;
}

/*
 * Turns the main window's export and print menu commands into calls on the Ghostscript exporter or
 * on the raw ABC printout, with the score pane as the place each answer lands. Exports and score
 * printouts go through GhostscriptExport::ExportViaGs. Its empty answer means nothing needs
 * showing. After an export, an empty answer redraws the score; any other answer replaces the
 * pane's text. Raw ABC printing takes the text from the library, asks the host's dialogs for a
 * printer and reports failures through the prompter under "PrintRawABC".
 */
#include "score/exportcommands.h"

#include "app/general.h"
#include "app/prompter.h"
#include "score/exportdialogs.h"
#include "score/exporthost.h"
#include "score/exportviags.h"
#include "score/printabc.h"

#include <QPrinter>
#include <QStringList>

namespace {

// The menu index picks from this list: 0 "pdf", 1 "png", 2 "bmp", 3 "jpg". The chosen name is
// handed on as the export type.
const QStringList kMenuTypes = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("bmp"),
                                QStringLiteral("jpg")};

} // namespace

ExportCommands::ExportCommands(ExportHost &host, ExportDialogs &dialogs, GhostscriptExport &exporter)
    : m_host(host)
    , m_dialogs(dialogs)
    , m_exporter(exporter)
{
}

void ExportCommands::mnu_ExportFileViaGS_Click(int index)
{
    exportScore(gKFileCur, index);
}

void ExportCommands::mnu_ExportTuneViaGS_Click(int index)
{
    exportScore(gKTuneCur, index);
}

void ExportCommands::mnu_printFile_Click()
{
    printScore(gKFileCur);
}

void ExportCommands::mnu_printTune_Click()
{
    printScore(gKTuneCur);
}

void ExportCommands::mnu_printAbcFile_Click()
{
    PrintAbc(gKFileCur);
}

void ExportCommands::mnu_printAbcTune_Click()
{
    PrintAbc(gKTuneCur);
}

// The export's working files are its own, yet the score is drawn again, as
// after any command that showed a text on the pane.
void ExportCommands::exportScore(const QString &source, int index)
{
    // An index outside 0 to 3 exports nothing and gives an empty answer, so the score is simply
    // drawn again.
    const QString result = index >= 0 && index < kMenuTypes.size()
        ? m_exporter.ExportViaGs(source, kMenuTypes.at(index))
        : QString();
    if (result.isEmpty())
        m_host.refreshScore();
    else
        m_host.AfficherMessage(result);
}

void ExportCommands::printScore(const QString &source)
{
    // Unlike exportScore, an empty answer here leaves the pane alone rather than redrawing the
    // score.
    const QString result = m_exporter.ExportViaGs(source, QStringLiteral("prn"));
    if (!result.isEmpty())
        m_host.AfficherMessage(result);
}

void ExportCommands::PrintAbc(const QString &kOrAbc)
{
    if (kOrAbc.isEmpty())
        return;
    const Result<QString> text = abcTextToPrint(m_host.library(), kOrAbc);
    if (!text) {
        Prompter::instance().errorReport(QStringLiteral("PrintRawABC"), text.error());
        return;
    }
    const std::unique_ptr<QPrinter> printer = m_dialogs.choosePrinter();
    if (!printer)
        return;
    if (const Status printed = printTextLines(*printer, *text); !printed)
        Prompter::instance().errorReport(QStringLiteral("PrintRawABC"), printed.error());
}

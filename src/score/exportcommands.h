#pragma once

#include <QString>

class ExportDialogs;
class ExportHost;
class GhostscriptExport;

// The main window's export and print commands of the score and of the ABC
// text.
class ExportCommands
{
public:
    ExportCommands(ExportHost &host, ExportDialogs &dialogs, GhostscriptExport &exporter);

    // Index 0 PDF, 1 PNG, 2 BMP, 3 JPEG. A failure is shown on the score
    // pane; otherwise the score is drawn again from page 1.
    void mnu_ExportFileViaGS_Click(int index);
    void mnu_ExportTuneViaGS_Click(int index);
    // Direct printing; a failure is shown on the score pane.
    void mnu_printFile_Click();
    void mnu_printTune_Click();
    void mnu_printAbcFile_Click();
    void mnu_printAbcTune_Click();

    // Prints ABC text on a printer the user picks: a tune key, a file key or
    // the text itself; nothing for an empty text.
    void PrintAbc(const QString &kOrAbc);

    // The score of a tune key, a file key or ABC text exported (index as
    // above) or printed; a failure is shown on the score pane.
    void exportScore(const QString &source, int index);
    void printScore(const QString &source);

private:

    ExportHost &m_host;
    ExportDialogs &m_dialogs;
    GhostscriptExport &m_exporter;
};

// Exports and printouts of the score and of the ABC text.

#include "mainwindow/f_main.h"

#include "mainwindow/mainexporthost.h"
#include "score/exportcommands.h"
#include "score/exportdialogs.h"
#include "score/exportviags.h"

void f_main::createExports()
{
    // The objects are built in dependency order: GhostscriptExport takes references to the host
    // and the dialogs, and ExportCommands takes all three, so each must exist before the next is
    // made.
    m_exportHost = std::make_unique<MainExportHost>(*this);
    m_exportDialogs = std::make_unique<WindowExportDialogs>(this);
    m_export = std::make_unique<GhostscriptExport>(*m_exportHost, *m_exportDialogs);
    m_exportCommands = std::make_unique<ExportCommands>(*m_exportHost, *m_exportDialogs, *m_export);
    setGhostscriptExport(m_export.get());
}

void f_main::PrintAbc(const QString &kOrAbc)
{
    m_exportCommands->PrintAbc(kOrAbc);
}

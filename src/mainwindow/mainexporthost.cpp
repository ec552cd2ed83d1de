/*
 * Forwards the export host's requests to f_main: its library and editor text, its score pane and
 * score controller, and its progress panel.
 */
#include "mainwindow/mainexporthost.h"

#include "mainwindow/f_main.h"
#include "score/scoreview.h"
#include "score/scorecontroller.h"

namespace {

constexpr int kPrintProgressMaximum = 5;

} // namespace

const Library &MainExportHost::library() const
{
    return m_window.library();
}

void MainExportHost::AfficherMessage(const QString &text)
{
    m_window.AfficherMessage(text);
}

void MainExportHost::clearScoreMessage()
{
    m_window.m_scorePane->clearMessage();
}

void MainExportHost::refreshScore()
{
    ScoreController &score = m_window.score();
    // Refreshes at the current zoom, always from page 1.
    score.PartitionRefresh(score.zoom(), 1, true);
}

void MainExportHost::ghostscriptMissing()
{
    m_window.score().setManualMode(true);
}

void MainExportHost::showPrintProgress(bool visible, int value)
{
    // Caption, the maximum of 5 and the value are set only when showing; hiding just hides the
    // panel.
    if (visible) {
        m_window.setProgressCaption(QStringLiteral("Print"));
        m_window.setProgressMaximum(kPrintProgressMaximum);
        m_window.setProgressValue(value);
    }
    m_window.setProgressVisible(visible);
}

QWidget *MainExportHost::dialogParent() const
{
    return &m_window;
}

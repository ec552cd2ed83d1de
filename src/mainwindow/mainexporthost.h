#pragma once

#include "mainwindow/mainplaysource.h"
#include "score/exporthost.h"

class f_main;

// The main window's side of exports and printouts: its library and editor,
// its score pane and its progress panel.
class MainExportHost : public ExportHost
{
public:
    explicit MainExportHost(f_main &window) : m_window(window), m_texts(window) {}

    const Library &library() const override;
    QString editorText() const override { return m_texts.editorText(); }
    void AfficherMessage(const QString &text) override;
    void clearScoreMessage() override;
    void refreshScore() override;
    void ghostscriptMissing() override;
    void showPrintProgress(bool visible, int value) override;
    QWidget *dialogParent() const override;

private:
    f_main &m_window;
    MainPlaySource m_texts;
};

#pragma once

#include "library/tunechangelistener.h"
#include "library/tunecommandsview.h"
#include "mainwindow/librarytreewindow.h"
#include "mainwindow/treecommands.h"

class f_main;

// The main window as the tree's handlers and the tune commands see it; the
// search subsystem follows the commands' changes to tunes.
class MainTreeHost : public LibraryTreeWindow, public TuneCommandsView, public TuneChangeListener
{
public:
    explicit MainTreeHost(f_main &window) : m_window(window) {}

    void NodeClick(const QString &key) override;
    void SimulerNodeClick(const QString &key) override;
    void showTreeContextMenu(const QPoint &globalPos) override;
    void enableSaveTunesFilter() override;
    void mnu_playTune_Click() override;
    void editCurrentTune() override;
    void addCurrentTuneToList() override;
    void SetFlagModifFile(const QString &kFile) override;
    void setPasteEnabled(bool enabled, bool withButton) override;
    void fileTunesChanged(const QString &kFile) override;
    void tunesRemoved() override;
    void tuneMoved(const QString &kBefore, const QString &kAfter) override;
    void tuneCut(const QString &kTune) override;
    void cutTunePasted(const QString &kPasted) override;
    void tuneDroppedAsPart(const QString &kSource, const QString &kTarget) override;

private:
    f_main &m_window;
};

// The main window's tree and tune commands with the host they call back.
struct MainTreeCommands
{
    MainTreeCommands(f_main &window, Library &library, FileSaver &saver, FileOpener &opener);

    MainTreeHost host;
    TreeCommands commands;
};

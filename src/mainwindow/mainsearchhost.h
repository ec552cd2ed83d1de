/*
 * Adapts the main window to two interfaces at once, TuneListHost and SearchPanelHost. Through this
 * one object the search panel, the tune list and the sets reach the tree, the player, the editor,
 * file opening and the filter state. It keeps a reference to f_main, which must outlive it.
 */
#pragma once

#include "search/searchpanel.h"
#include "search/tunelisthost.h"

class f_main;

// The main window as the search, the tune list and the sets see it.
class MainSearchHost : public TuneListHost, public SearchPanelHost
{
public:
    explicit MainSearchHost(f_main &window) : m_window(window) {}

    void SimulerNodeClick(const QString &key) override;
    void focusTree() override;
    bool isTreeTuneDrag(const QMimeData *data) const override;
    void endTreeDrag() override;
    void mnu_playTune_Click() override;
    void editCurrentTune() override;
    void pressPlay() override;
    void pressStop() override;
    Result<QString> AddNewTune(const QString &kFile) override;
    void SetFlagModifFile(const QString &kFile) override;
    void moveEditorCaretToEnd() override;
    QString FichierOuvrir(const QString &path) override;
    QWidget *dialogParent() override;

    void showFilesTab() override;
    void showFilterState(bool filtered) override;
    void setSaveTunesFilterEnabled(bool enabled) override;

private:
    f_main &m_window;
};

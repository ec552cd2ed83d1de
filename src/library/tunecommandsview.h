#pragma once

#include <QString>

// What the tune clipboard, the trash and the tree's drops need of the main
// window; f_main implements it.
class TuneCommandsView
{
public:
    virtual ~TuneCommandsView() = default;

    // Selects and reveals the node, then shows it as a click would.
    virtual void SimulerNodeClick(const QString &key) = 0;
    // Marks file kFile modified: its picture and the save commands.
    virtual void SetFlagModifFile(const QString &kFile) = 0;
    // mnu_pasteTune, and with withButton also the tb_main button "tunepaste".
    virtual void setPasteEnabled(bool enabled, bool withButton) = 0;
};

#pragma once

#include "editor/editmodecontrols.h"

#include <QList>
#include <QString>

// The main window as edit mode sees it; f_main implements it.
class EditModeView
{
public:
    virtual ~EditModeView() = default;

    // Applies the rows in order, then lays the window out again.
    virtual void applyControls(const QList<ControlState> &rows) = 0;
    // The title label lab_ttr.
    virtual void setTuneTitle(const QString &caption) = 0;
    // The score-pause box chk_pauseScore is ticked.
    virtual bool isScorePaused() const = 0;
    // Selects, reveals and shows a node, setting gKTuneCur and gKFileCur.
    virtual void SimulerNodeClick(const QString &key) = 0;
    virtual void hideTrashPanel() = 0;
    virtual void focusTree() = 0;
    // Appends a template name to the template list lst_Mdl.
    virtual void addTemplateName(const QString &name) = 0;
};

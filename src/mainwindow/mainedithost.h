#pragma once

#include "editor/editmodeview.h"
#include "editor/editortools.h"
#include "library/filesaving.h"

class EditModeController;
class LineGutter;
class f_main;

// The main window as editing sees it: edit mode's control tables, the
// editor tools' requests and the saving that validation asks for.
class MainEditHost : public EditModeView, public EditorToolsHost, public FileSaving
{
public:
    MainEditHost(f_main &window, LineGutter &gutter);

    // Set once the controller that uses this host exists.
    void setController(EditModeController *controller) { m_controller = controller; }

    void applyControls(const QList<ControlState> &rows) override;
    void setTuneTitle(const QString &caption) override;
    bool isScorePaused() const override;
    void SimulerNodeClick(const QString &key) override;
    void hideTrashPanel() override;
    void focusTree() override;
    void addTemplateName(const QString &name) override;

    void startEditing() override;
    void undoStep() override;
    void refreshScore() override;
    bool scoreShowsCaretLine() const override;
    void openTuneTools() override;

    void SetFlagModifFile(const QString &kFile) override;
    bool FichierEnregistrer(const QString &kFile) override;

private:
    void applyRow(const ControlState &row);
    void setVisible(QObject *control, bool visible);
    void setEnabled(QObject *control, bool enabled);

    f_main &m_window;
    LineGutter &m_gutter;
    EditModeController *m_controller = nullptr;
};

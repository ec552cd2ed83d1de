#pragma once

#include <QString>

class Library;
class QWidget;

// What exports and printouts need of the main window: the library and the
// editor they take their texts from, the score pane that shows their
// progress and failures, and the progress panel of printing.
class ExportHost
{
public:
    virtual ~ExportHost() = default;

    virtual const Library &library() const = 0;
    // The editor's whole text (txt_ABC).
    virtual QString editorText() const = 0;
    // A text on the score pane, with the message picture.
    virtual void AfficherMessage(const QString &text) = 0;
    // The score pane keeps its picture and drops its text.
    virtual void clearScoreMessage() = 0;
    // Page 1 of the current tune's score at the current zoom, also in
    // manual mode.
    virtual void refreshScore() = 0;
    // Without Ghostscript the score is drawn only on request from now on.
    virtual void ghostscriptMissing() = 0;
    // The progress panel of printing, captioned "Print"; value is shown
    // between 0 and 5; hidden when visible is false.
    virtual void showPrintProgress(bool visible, int value = 0) = 0;
    // The window dialogs belong to.
    virtual QWidget *dialogParent() const = 0;
};

#pragma once

#include <QString>

// What Play reads from the library and the editor, and the two changes it
// makes to the editor. The main window implements it over txt_ABC and tr_ABC.
class PlaySource
{
public:
    virtual ~PlaySource() = default;

    // The editor's whole text, lines separated by CR LF.
    virtual QString editorText() const = 0;
    virtual bool hasSelection() const = 0;
    // "X:1", the current tune's header lines and the selection (getSelAsTune).
    virtual QString selectionAsTune() const = 0;
    // "X:1", the current tune's header lines and the caret line (getCurLineAsTune).
    virtual QString caretLineAsTune() const = 0;
    // The editor's one-line play box (chk_OneLine(1)) is ticked.
    virtual bool playsOneLine() const = 0;
    // The current file's header, included lines in place (GetStringHdrFile).
    virtual QString fileHeader() const = 0;
    // The text of the current tune's tree node.
    virtual QString currentTuneCaption() const = 0;
    // The selected tree node belongs to a tune's header ("hdrTune" in its key).
    virtual bool headerNodeSelected() const = 0;
    virtual QString clipboardText() const = 0;

    virtual void collapseSelection() = 0;
    // Offsets and lengths count a CR LF as two characters.
    virtual void selectInEditor(qsizetype start, qsizetype length) = 0;
};

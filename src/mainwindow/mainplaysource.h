#pragma once

#include "player/playsource.h"

#include <QStringList>

class f_main;

// What Play reads from the main window: the editor txt_ABC, the library tree
// and the clipboard.
class MainPlaySource : public PlaySource
{
public:
    explicit MainPlaySource(f_main &window) : m_window(window) {}

    QString editorText() const override;
    bool hasSelection() const override;
    QString selectionAsTune() const override;
    QString caretLineAsTune() const override;
    bool playsOneLine() const override;
    QString fileHeader() const override;
    QString currentTuneCaption() const override;
    bool headerNodeSelected() const override;
    QString clipboardText() const override;

    void collapseSelection() override;
    void selectInEditor(qsizetype start, qsizetype length) override;

private:
    QStringList tuneHeaderLines() const;

    f_main &m_window;
};

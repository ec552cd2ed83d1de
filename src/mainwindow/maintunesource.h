#pragma once

#include "mainwindow/mainplaysource.h"
#include "score/tunesource.h"

class f_main;

// What the score engraves, read from the main window: the editor txt_ABC and
// the current file's header in the library. The texts are those Play reads.
class MainTuneSource : public TuneSource
{
public:
    explicit MainTuneSource(f_main &window) : m_window(window), m_texts(window) {}

    QString tuneText() const override { return m_texts.editorText(); }
    QString fileHeader() const override { return m_texts.fileHeader(); }
    QString filePath() const override;
    QString fileName() const override;
    QString oneLineTune() const override { return m_texts.caretLineAsTune(); }

private:
    f_main &m_window;
    MainPlaySource m_texts;
};

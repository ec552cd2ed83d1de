#pragma once

#include <QString>

// Where the score pane takes the text it engraves: the editor and the
// library, wired by the main window.
class TuneSource
{
public:
    virtual ~TuneSource() = default;

    // The editor's whole text, CR LF line ends; empty when it is empty.
    virtual QString tuneText() const = 0;
    // The current file's header lines, included lines in place of their
    // include lines, each followed by CR LF.
    virtual QString fileHeader() const = 0;
    // The path of the current file: "<new>" for one never saved, empty for none.
    virtual QString filePath() const = 0;
    // The current file's name as a document shows it, and "$F" prints it
    // (see abcSourceFileName).
    virtual QString fileName() const = 0;
    // "X:1", the current tune's header lines and the editor line holding the
    // caret, each followed by CR LF.
    virtual QString oneLineTune() const = 0;
};

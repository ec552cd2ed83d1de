#pragma once

#include <QString>
#include <QStringList>

// A complete small tune made of one line or the selection of the tune being
// edited, for the score view and the player.

// The line holding the caret of a CR LF text, without its line end. A caret
// at 0 counts as 1, so it takes the first line; a caret at a line's start
// takes that line, one at its end (before the CR LF) takes that line too.
QString caretLineText(const QString &text, int caret);

// "X:1", the tune's header lines and the music, each ended by CR LF. The
// header lines come from the library, without the tune's own X: line.
QString musicAsTune(const QStringList &headerLines, const QString &music);

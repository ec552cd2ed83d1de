#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The text handed to abc2midi when a tune is played: the played text with an
// instrument block and, when the tune has no tempo of its own, a tempo line
// after its first line; chord symbols, grace notes and repeats optionally
// removed. Line ends are CR LF.

// Where the tune's tempo comes from and what Play makes of it.
struct PlayTempo
{
    double baseTempo = 0;             // beats per minute
    bool resetsSlider = false;        // the tempo slider goes back to 100 %
    std::optional<double> tempoLine;  // the value of the "Q:" line to add
};

// The tune's own "Q:" field (one right after "%" is a comment, not a field);
// without one, the file header's first "Q:", written as a tempo line; without
// either, the default tempo, written as a tempo line.
PlayTempo choosePlayTempo(QStringView sourceText, QStringView fileHeader, int defaultTempo);

// The offset of the only "V:" of the text; none when there is no "V:" or more
// than one. abc2midi plays a tune with a single voice field wrongly.
std::optional<qsizetype> loneVoiceFieldOffset(QStringView sourceText);

struct WorkingTextOptions
{
    int instrument = 0;                 // General MIDI program, 0-127
    bool removeChords = false;          // chord symbols and annotations in double quotes
    bool removeGraces = false;          // grace groups in braces, and every "~"
    bool removeRepeats = false;         // repeat signs and endings become plain bars
    std::optional<double> tempoLine;
};

// "%%MIDI program 1" to "%%MIDI program 127", each ended by CR LF, then the
// instrument's own line without a line end. abc2midi keeps the last program.
QString midiProgramHeader(int instrument);

// The played text as abc2midi gets it, followed by one CR LF. A text without
// any CR LF gets neither the instrument block nor the tempo line.
QString buildWorkingText(QString playedText, const WorkingTextOptions &options);

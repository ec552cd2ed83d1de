#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the transpose tab asks of abc2abc: a number of semitones, or the
// sharps (positive) or flats (negative) of a target key signature.
struct TransposeRequest
{
    int semitones = 0;
    std::optional<int> targetKey;
    bool relaxed = false;   // abc2abc's checks of bars and repeats and its error reports off
};

// The semitones that move a key of `current` accidentals to one of `target`:
// 7 for each sharp more, reduced to -5…+6 (+6 on a tie).
int semitonesToKey(int current, int target);

// The request as abc2abc will run it on the tune: to a key, it becomes a
// number of semitones when the tune's first K: line has a signature of the
// key table (abc2abc would not move a tune that has a key); otherwise the
// target key stays for -usekey, which respells the notes.
TransposeRequest resolvedRequest(const QString &tune, const TransposeRequest &request);

// abc2abc's arguments: the input file, the user's options (their "-t" left
// out for a key) and the semitones or "-usekey n", then "-b -r -e" when relaxed.
QStringList abc2abcArguments(const QString &inputFile, const QString &userOptions, const TransposeRequest &request);

// abc2abc writes "%Error" and "%Warning" lines into its output, in the
// middle of the music, and exits with 0: how many there are.
int abc2abcMessageCount(const QString &output);

// Transpose: the tune transposed by abc2abc (gToolAbc2abc with gCmdAbc2abc)
// in working files of its own in the cache folder, waiting at most limitMs
// while only Esc is taken, which stops it. The failure is the text to show:
// "* * * File Timeout * * *", "* * * Escape * * *", or why abc2abc could not
// run, naming it.
Result<QString> Transpose(const QString &strTune, const TransposeRequest &request, int limitMs);

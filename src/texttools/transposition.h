#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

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

// The sharps (positive) or flats (negative) of the signature a K: value
// gives, read as abcm2ps reads it: blanks, tabs and a comment around it
// ignored; a tonic A-G ("#" or "b" after it), lower case too where the
// library would write it in capitals; then a mode word in any case ("m",
// "min", "Dorian", "MIX"…). Another word after the tonic ("Bn", "G
// clef=bass", "C^f^c") leaves the major mode. Nothing when no tonic opens
// the value ("none", "HP", "bass", "").
std::optional<int> keySignatureOf(QStringView keyValue);

// The semitones abc2abc moves the tune by: those of the request, or, to a
// key, those from the signature of the tune's first K: line to the target.
// The failure is the text to show: to a key, the tune has no K: line, its
// key has no signature, or the target only spells the same key otherwise
// (C# and Db), which abc2abc cannot do; up or down, the first K: line has
// no tonic and is no "K:none" ("K:", "K:bass", "K:HP").
Result<int> transposeSemitones(const QString &tune, const TransposeRequest &request);

// The tune as abc2abc is given it: each K: line as the library writes it
// ("K:g" as "K:G"; abc2abc reads no lower-case tonic and would turn the
// music after it into a comment), and a comment of its own in place of each
// line that continues a field (FieldContinuations) and of each include
// directive, which Transpose puts back as it was: abc2abc knows no field
// continued with "\", comments the next line out in the header and moves it
// as notes after the music; it writes the music of an included file, or a
// line of its own where it finds none, in place of the directive. An
// empty chord ("") of a music line is given as an annotation that Transpose
// makes empty again: abc2abc would write random bytes in its place.
QString abc2abcInput(const QString &tune);

// abc2abc's arguments: the input file, the user's options (ending with its
// transpose option) and the semitones, then "-b -r -e" when relaxed.
QStringList abc2abcArguments(const QString &inputFile, const QString &userOptions, int semitones, bool relaxed);

// abc2abc writes "%Error" and "%Warning" lines into its output, in the
// middle of the music, and exits with 0: how many there are.
int abc2abcMessageCount(const QString &output);

// abc2abc's output for `input` as the editor takes it. It is read as UTF-8,
// each byte of a broken sequence dropped alone: abc2abc reports an accented
// letter it cannot read by writing one byte of it. An empty line stays only
// where the input had one, before the same line (abc2abc's messages passed
// over), never at the end nor before abc2abc's last messages: abc2abc writes
// empty lines around its messages and in place of a line it drops, and
// inside a tune an empty line would end the tune.
QString transposedText(const QByteArray &output, const QString &input);

// Transpose: the tune transposed by abc2abc (gToolAbc2abc with gCmdAbc2abc)
// in working files of its own in the cache folder, waiting at most limitMs
// while only Esc is taken, which stops it. The failure is the text to show:
// why the key cannot be reached, "* * * File Timeout * * *", "* * * Escape
// * * *", or why abc2abc could not run, naming it.
Result<QString> Transpose(const QString &strTune, const TransposeRequest &request, int limitMs);

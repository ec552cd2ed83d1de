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
// key, those from the signature of the tune's first K: line to the target
// (a K: line of free text or of a block is none).
// The failure is the text to show, to a key: the tune has no K: line, its
// key has no signature, or the target only spells the same key otherwise
// (C# and Db), which abc2abc cannot do.
Result<int> transposeSemitones(const QString &tune, const TransposeRequest &request);

// The editor's text as abc2abc is given it. abc2abc rewrites every line it
// reads, drops the text after a tune's ending empty line (but comments) and
// adds lines of its own, so it reads only what the music needs: the music
// and the K: lines, written as the library writes them ("K:g" as "K:G";
// abc2abc reads no lower-case tonic and would turn the music after it into
// a comment), and, between two comments that mark them, the X:, M:, L: and
// V: lines and the "%%MIDI channel" directives of the tunes; the line that
// ends a tune, empty or of blanks and tabs, is given empty. Every other
// line is given as a comment that marks it: other fields, a field's
// continuation (abc2abc would move it as notes after the music), an include
// directive (in place of which abc2abc writes the included music), comments,
// blocks, the header's text and empty lines, free text and the text before
// the first tune. An empty chord ("") of a music line is given as an
// annotation that Transpose makes empty again: abc2abc would write random
// bytes in its place.
QString abc2abcInput(const QString &text);

// How the user's abc2abc options make it write the notes, and each L: line
// to match: as they are, twice as long ("-d") or half as long ("-v", which
// wins over "-d").
enum class NoteLengths : quint8 { Kept, Doubled, Halved };
NoteLengths noteLengthsOf(const QString &userOptions);

// The failure to show when the options rescale the notes of some voices
// only ("-P" with "-d" or "-v"), while abc2abc changes every L: line: the
// other voices would sound at another speed.
Status abc2abcRescalesEveryVoice(const QString &userOptions);

// The failure to show when abc2abc would damage a tune of the text without
// a word, naming the first such tune by its X: line and title: its music
// comes before any K: line, or before any K: line abc2abc reads a key in
// (it turns that music into comments: "K:", "K:bass", "K:H"); its first K:
// line is bagpipes ("K:HP", "K:Hp"), which abc2abc moves from D major. With
// notes at other lengths: its music, in a voice, comes before any L: line
// that applies there (one before the first K: line applies to every voice,
// one after it to its own), so that no unit changes with the notes; or a
// unit, in an L: line or "[L:…]" in the music, is none abc2abc writes at the
// other length as one the tools read ("L:3/8", "L:1", "L:1/1" halved).
Status abc2abcReadsEveryTune(const QString &text, NoteLengths lengths);

// abc2abc's arguments: the input file, the user's options (ending with its
// transpose option) and the semitones, then "-b -r -e" when relaxed.
QStringList abc2abcArguments(const QString &inputFile, const QString &userOptions, int semitones, bool relaxed);

// abc2abc writes "%Error" and "%Warning" lines into its output, in the
// middle of the music, and exits with 0: how many there are.
int abc2abcMessageCount(const QString &output);

// abc2abc's output for abc2abcInput(text) as the editor takes it: the lines
// abc2abc was given marks for back as they were in `text`, in place of the
// marks and of what abc2abc wrote between them; the empty lines that end
// tunes back; abc2abc's own lines for the music and the K: lines kept, with
// its messages about them; its empty lines, which it writes around its
// messages and in place of lines it drops, and the fields it adds
// ("M:none") dropped. With notes at other lengths, each L: line comes back
// as abc2abc writes it, its unit changed as the notes are. Each line ends with
// a line end. The output is read as UTF-8, each byte of a broken sequence
// dropped alone: abc2abc reports an accented letter it cannot read by
// writing one byte of it. The failure is the text to show when a mark is
// missing (abc2abc stopped half way, and the text after would be lost),
// comes twice or out of order, or when abc2abc wrote no new unit for an L:
// line whose notes it rescaled.
Result<QString> transposedText(const QByteArray &output, const QString &text,
                               NoteLengths lengths = NoteLengths::Kept);

// Transpose: the editor's text with its tunes transposed by abc2abc
// (gToolAbc2abc with gCmdAbc2abc), every line but the music, the K: lines
// and, when the options rescale the notes, the L: lines as it was, in
// working files of its own in the cache folder, waiting at most limitMs
// while only Esc is taken, which stops it. The failure is the text to show:
// that the text holds no tune, that the options rescale some voices only,
// why abc2abc would damage a tune of the text, why the key cannot be
// reached, "* * * File Timeout * * *", "* * * Escape * * *", why abc2abc
// could not run, naming it, or that it gave back only part of the text or
// an L: line without a new unit.
Result<QString> Transpose(const QString &strTune, const TransposeRequest &request, int limitMs);

#include "texttools/transposition.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "core/textlines.h"
#include "editor/abclineclassifier.h"
#include "library/abclines.h"
#include "library/textreading.h"
#include "testpaths.h"
#include "toolcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QString kTuneInG = u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\nK:G\r\nGABc dBGB|"_s;

QString tuneIn(const QString &key)
{
    return u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\nK:"_s + key + u"\r\nGABc dBGB|"_s;
}

QString message(const char *key, const QString &argument = {})
{
    const QString text = GetLangString(u"Msg"_s, QString::fromLatin1(key));
    return argument.isNull() ? text : text.arg(argument);
}

// The signature of the first K: line of abc2abc's output.
std::optional<int> outputSignature(const QString &output)
{
    static const QRegularExpression keyLine(u"^K:(.*)$"_s, QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = keyLine.match(output);
    return match.hasMatch() ? keySignatureOf(match.captured(1)) : std::nullopt;
}

// The "|" of the text but those of abc2abc's messages.
qsizetype barLineCount(const QString &text)
{
    static const QRegularExpression message(u"^%(Error|Warning).*$"_s, QRegularExpression::MultilineOption);
    return QString(text).remove(message).count(u'|');
}

// A user data folder, the English texts and the installed abc2abc with the
// default options.
class TranspositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDirUser = m_home.path();
        gLangue = u"English"_s;
        gToolAbc2abc = u"/usr/bin/abc2abc"_s;
        gCmdAbc2abc = u" -t "_s;
    }

    // A stand-in for abc2abc that writes its input, then its arguments after
    // the input file, one a line, as its output.
    void recordArguments()
    {
        gToolAbc2abc = m_home.filePath(u"abc2abc"_s);
        writeBytes(gToolAbc2abc, "#!/bin/sh\ncat \"$1\"\nshift\nfor a in \"$@\"; do echo \"$a\"; done\n");
        QFile::setPermissions(gToolAbc2abc, QFile::ReadOwner | QFile::ExeOwner);
    }

    QStringList argumentsFor(const QString &tune, const TransposeRequest &request)
    {
        const Result<QString> output = Transpose(tune, request, 30000);
        EXPECT_TRUE(output) << output.error().toStdString();
        return output ? output->split(u'\n', Qt::SkipEmptyParts).mid(splitLines(tune).size()) : QStringList();
    }

private:
    QTemporaryDir m_home;
};

} // namespace

TEST(Transposition, AKeyMovesBySevenSemitonesASharpWithinAFourthAndAFifth)
{
    const std::tuple<int, int, int> cases[] = {
        {1, 2, -5}, {1, 1, 0}, {0, 1, -5}, {1, 0, 5}, {-2, 5, 1}, {0, 6, 6}, {0, -6, 6}, {3, -1, -4},
    };
    for (const auto &[current, target, semitones] : cases) {
        SCOPED_TRACE(QStringLiteral("%1 to %2").arg(current).arg(target).toStdString());
        EXPECT_EQ(semitonesToKey(current, target), semitones);
    }
}

TEST(Transposition, KeySpellingsGiveTheSignatureAbcm2psDraws)
{
    struct KeyCase
    {
        const char *why;
        QString value;
        std::optional<int> signature;
    };
    const KeyCase cases[] = {
        {"plain", u"G"_s, 1},
        {"a blank before", u" G"_s, 1},
        {"a tab before", u"\tG"_s, 1},
        {"a tab after", u"G\t"_s, 1},
        {"a lower-case tonic", u"g"_s, 1},
        {"a lower-case minor", u"em"_s, 1},
        {"a lower-case flat", u"bb"_s, -2},
        {"minor", u"Am"_s, 0},
        {"a mode word in capitals", u"A MINOR"_s, 0},
        {"a mode word after a blank", u"D Dorian"_s, 0},
        {"mixolydian", u"Gmix"_s, 0},
        {"phrygian", u"E phr"_s, 0},
        {"lydian", u"Flyd"_s, 0},
        {"locrian", u"Bloc"_s, 0},
        {"flat minor", u"Bb minor"_s, -5},
        {"sharp minor", u"F#m"_s, 3},
        {"seven sharps, outside the target list", u"C#"_s, 7},
        {"seven flats", u"Cb"_s, -7},
        {"clef words", u"G clef=bass"_s, 1},
        {"clef words after a mode", u"Gm clef=treble"_s, -2},
        {"accidentals after the mode", u"Dm^c"_s, -1},
        {"accidentals after the tonic", u"C^f^c^a"_s, 0},
        {"an unknown mode is major to abcm2ps", u"Bn"_s, 5},
        {"a comment", u"A % in A"_s, 3},
        {"no signature", u"none"_s, std::nullopt},
        {"bagpipes", u"HP"_s, std::nullopt},
        {"a clef alone", u"bass"_s, std::nullopt},
        {"a clef setting alone", u"clef=treble"_s, std::nullopt},
        {"nothing", u""_s, std::nullopt},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(keySignatureOf(c.value), c.signature);
    }
}

TEST_F(TranspositionTest, ToAKeyTheTuneMovesFromItsFirstKeyLineOrTellsWhyItCannot)
{
    struct TargetCase
    {
        const char *why;
        QString tune;
        TransposeRequest request;
        Result<int> semitones;
    };
    const TargetCase cases[] = {
        {"G to two sharps is a fourth down", kTuneInG, {0, 2, false}, -5},
        {"a blank after K:", tuneIn(u" G"_s), {0, 2, false}, -5},
        {"tabs around the value", tuneIn(u"\tG\t"_s), {0, 2, false}, -5},
        {"a tab before K:", u"X:1\r\nT:t\r\n\tK:G\r\nabc|"_s, {0, 2, false}, -5},
        {"a lower-case tonic", tuneIn(u"g"_s), {0, 2, false}, -5},
        {"accidentals after the mode", tuneIn(u"Dm^c"_s), {0, 1, false}, 2},
        {"seven sharps to two", tuneIn(u"C#"_s), {0, 2, false}, 1},
        {"already in the key", tuneIn(u"Em"_s), {0, 1, false}, 0},
        {"the first K: line counts", kTuneInG + u"\r\nK:D\r\nabc|"_s, {0, 2, false}, -5},
        {"a K: line before the tune is none of its", u"K:D\r\n"_s + kTuneInG, {0, 2, false}, -5},
        {"a K: line of free text is none of the tune's", u"X:1\r\nabc|\r\n\r\nK:D"_s, {0, 2, false},
         Failure{message("<trsNoKeyLine>")}},
        {"up or down reads no key", u"X:1\r\nabc|"_s, {-3, {}, false}, -3},
        {"no K: line", u"X:1\r\nabc|"_s, {0, 2, false}, Failure{message("<trsNoKeyLine>")}},
        {"no signature", tuneIn(u"none"_s), {0, 2, false}, Failure{message("<trsNoKey>", u"none"_s)}},
        {"a clef alone", tuneIn(u"treble"_s), {0, 2, false}, Failure{message("<trsNoKey>", u"treble"_s)}},
        {"C# only spells Db otherwise", tuneIn(u"C#"_s), {0, -5, false}, Failure{message("<trsSameKey>", u"C#"_s)}},
        {"Cb only spells B otherwise", tuneIn(u"Cb"_s), {0, 5, false}, Failure{message("<trsSameKey>", u"Cb"_s)}},
    };
    ASSERT_FALSE(message("<trsNoKey>").isEmpty());
    for (const TargetCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<int> semitones = transposeSemitones(c.tune, c.request);
        ASSERT_EQ(bool(semitones), bool(c.semitones)) << semitones.error().toStdString();
        if (semitones)
            EXPECT_EQ(*semitones, *c.semitones);
        else
            EXPECT_EQ(semitones.error(), c.semitones.error());
    }
}

// abc2abc turns the music after a tune's first K: line without a tonic into
// comments, up to a K: line it reads a key in, and moves "K:HP" as D major;
// "K:none" it moves note by note. Every tune's keys are read, a later tune's
// as the first's, and the tune is named by its X: line and title.
TEST_F(TranspositionTest, EveryTunesMusicMustFollowAKeyAbc2abcReads)
{
    const QString later = kTuneInG + u"\r\n\r\nX:2\r\nT:Second % of two\r\nM:4/4\r\nK:"_s;
    const QString fileHeader = u"%abc\r\nM:4/4\r\n\r\n"_s;
    const QString freeText = u"\r\n\r\nThanks to K:G\r\n\r\nX:3\r\nK:D\r\nDEF|"_s;
    const QString refused[] = {u""_s,  u"clef=bass"_s, u"bass"_s, u"treble"_s, u"H"_s,
                               u"HP"_s, u"Hp"_s,        u"hp"_s,   u"HP clef=bass"_s};
    for (const QString &key : refused) {
        const std::pair<QString, QString> texts[] = {
            {tuneIn(key), u"X:1 t"_s},
            {later + key + u"\r\nGABc dBGB|"_s, u"X:2 Second"_s},
            {fileHeader + later + key + u"\r\nGABc dBGB|"_s + freeText, u"X:2 Second"_s},
            {later + u"G\r\nGABc|\r\n\r\nX:3\r\nK:"_s + key + u"\r\n%%MIDI program 1\r\nDEF|\r\nK:G"_s, u"X:3"_s},
        };
        for (const auto &[text, tune] : texts) {
            SCOPED_TRACE((u"K:"_s + key + u" in "_s + tune).toStdString());
            const Status readable = abc2abcReadsEveryTune(text, NoteLengths::Kept);
            ASSERT_FALSE(readable);
            EXPECT_EQ(readable.error(), message("<trsNoTonic>").arg(key, tune));
        }
    }
    const QString tunes[] = {tuneIn(u"none"_s), tuneIn(u"NONE clef=bass"_s), tuneIn(u"none % no key"_s),
                             tuneIn(u"G clef=bass"_s), kTuneInG + u"\r\nK:bass\r\nabc|"_s,
                             later + u"Am\r\nabc|\r\nK:HP\r\nabc|"_s,
                             u"X:1\r\nT:Index\r\nK:\r\n\r\n"_s + kTuneInG.mid(2),
                             u"X:1\r\nT:t\r\nK:\r\nK:G\r\nGABc|"_s,
                             kTuneInG + u"\r\n\r\nK:HP in free text"_s,
                             kTuneInG + u"\r\n%%begintext\r\nK:H\r\n%%endtext"_s};
    for (const QString &tune : tunes) {
        SCOPED_TRACE(tune.toStdString());
        const Status readable = abc2abcReadsEveryTune(tune, NoteLengths::Kept);
        EXPECT_TRUE(readable) << readable.error().toStdString();
    }
}

// With "-d" or "-v" abc2abc writes every note twice or half as long and each
// L: line to match: music in a voice that no L: line applies to keeps the
// default unit, and a unit abc2abc cannot rescale into one the tools read
// stays: the tune would sound at another speed.
TEST_F(TranspositionTest, RescaledNotesNeedUnitsAbc2abcRescales)
{
    struct UnitCase
    {
        const char *why;
        QString text;
        QString refusal;   // empty: accepted
    };
    const auto noUnit = [](const QString &tune) { return message("<trsNoUnitLength>", tune); };
    const auto unscaled = [](const QString &unit) { return message("<trsUnscaledUnitLength>").arg(unit, u"X:1 t"_s); };
    const QString inG = u"X:1\r\nT:t\r\nM:6/8\r\nK:G\r\n"_s;
    const QString voices = u"X:1\r\nT:t\r\nM:3/4\r\n"_s;
    const UnitCase cases[] = {
        {"no L: line", inG + u"GAB c2d|"_s, noUnit(u"X:1 t"_s)},
        {"an L: line after the K: line", inG + u"L:1/8\r\nGAB c2d|"_s, {}},
        {"an L: line after a tab", inG + u"\tL:1/8\r\nGAB c2d|"_s, {}},
        {"an L: line after a tab in the header", u"X:1\r\nT:t\r\n\tL:1/8\r\nK:G\r\nGAB|"_s, {}},
        {"a unit at the start of the music", inG + u"[L:1/8] GAB c2d|"_s, {}},
        {"a unit only after the start of the music", inG + u"G [L:1/8] AB c2d|"_s, noUnit(u"X:1 t"_s)},
        {"an L: line only after the music", inG + u"GAB c2d|\r\nL:1/8\r\nGAB|"_s, noUnit(u"X:1 t"_s)},
        {"a later tune without one", kTuneInG + u"\r\n\r\nX:2\r\nT:Jig\r\nK:D\r\nDEF|"_s, noUnit(u"X:2 Jig"_s)},
        {"the file header's is not the tune's own", u"L:1/8\r\n\r\n"_s + inG + u"GAB c2d|"_s, noUnit(u"X:1 t"_s)},
        {"an L: line in free text is none of the next tune's",
         kTuneInG + u"\r\n\r\nL:1/8\r\nX:2\r\nK:D\r\nd|"_s, noUnit(u"X:2"_s)},
        {"an L: line in a block is none", u"X:1\r\nT:t\r\n%%begintext\r\nL:1/8\r\n%%endtext\r\nK:G\r\nGAB|"_s,
         noUnit(u"X:1 t"_s)},
        {"the header's unit applies to every voice",
         voices + u"L:1/8\r\nK:G\r\nV:1\r\nL:1/4\r\nGAB|\r\nV:2\r\nG2A2B2|"_s, {}},
        {"a voice's unit applies to that voice only",
         voices + u"K:G\r\nV:1\r\nL:1/4\r\nGAB|\r\nV:2\r\nG2A2B2|"_s, noUnit(u"X:1 t"_s)},
        {"each voice with its own unit",
         voices + u"K:G\r\nV:1 clef=treble\r\nL:1/4\r\nGAB|\r\nV:2\r\nL:1/8\r\nG2A2B2|\r\nV:1\r\nGAB|"_s, {}},
        {"a unit before the first voice line is not every voice's",
         voices + u"K:G\r\nL:1/4\r\nV:1\r\nGAB|\r\nV:2\r\nG2A2B2|"_s, noUnit(u"X:1 t"_s)},
        {"a unit with a comment", inG + u"L: 1/8 % eighths\r\nGAB|"_s, {}},
        {"a unit abc2abc cannot read", inG + u"L:3/8\r\nGAB|"_s, unscaled(u"L:3/8"_s)},
        {"a unit without its numerator", inG + u"L:8\r\nGAB|"_s, unscaled(u"L:8"_s)},
        {"a unit of a denominator abc2abc refuses", inG + u"L:1/6\r\nGAB|"_s, unscaled(u"L:1/6"_s)},
        {"a unit in the music", inG + u"L:1/8\r\nGA [L:3/8] B|"_s, unscaled(u"[L:3/8]"_s)},
        {"a whole note doubles", inG + u"L:1/1\r\nG|"_s, {}},
        {"a tune without music", u"X:1\r\nT:header only\r\nK:G"_s, {}},
    };
    ASSERT_FALSE(message("<trsNoUnitLength>").isEmpty());
    ASSERT_FALSE(message("<trsUnscaledUnitLength>").isEmpty());
    for (const UnitCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(abc2abcReadsEveryTune(c.text, NoteLengths::Doubled).error(), c.refusal);
        EXPECT_TRUE(abc2abcReadsEveryTune(c.text, NoteLengths::Kept)) << "notes kept at their lengths need no unit";
    }
    EXPECT_EQ(abc2abcReadsEveryTune(inG + u"L:1/1\r\nG|"_s, NoteLengths::Halved).error(), unscaled(u"L:1/1"_s))
        << "a whole note halved is a unit the tools cannot read";
}

TEST(Transposition, DoubledOrHalvedNotesComeFromTheOptions)
{
    const std::pair<QString, NoteLengths> cases[] = {
        {u" -t "_s, NoteLengths::Kept},       {u" -d -t "_s, NoteLengths::Doubled},
        {u"-t -v"_s, NoteLengths::Halved},    {u" -v -d -t "_s, NoteLengths::Halved},
        {u" -d -v -t "_s, NoteLengths::Halved}, {u" -V 1 -t "_s, NoteLengths::Kept},
        {u" -dd -t "_s, NoteLengths::Kept},   {u" -ver "_s, NoteLengths::Kept},
        {u" -t \"-d\" "_s, NoteLengths::Doubled},
    };
    for (const auto &[options, lengths] : cases) {
        SCOPED_TRACE(options.toStdString());
        EXPECT_EQ(noteLengthsOf(options), lengths);
    }
}

// The K: lines of the tunes, and no other, reach abc2abc, as the library
// writes them.
TEST(Transposition, Abc2abcIsGivenTheKeyLinesAsTheLibraryWritesThem)
{
    struct GivenCase
    {
        const char *why;
        QString text;
        QStringList keyLines;
    };
    const GivenCase cases[] = {
        {"a lower-case tonic", u"X:1\r\nK:g\r\nabc"_s, {u"K:G"_s}},
        {"tabs around the value", u"X:1\r\nK:\tg\t\r\nabc"_s, {u"K:G"_s}},
        {"a tab before K:", u"X:1\r\n\tK:g\r\nabc"_s, {u"K:G"_s}},
        {"a blank after K:", u"X:1\r\nK: bm clef=bass"_s, {u"K:Bm clef=bass"_s}},
        {"no tonic", u"X:1\r\nK:bass\r\nK:none"_s, {u"K:bass"_s, u"K:none"_s}},
        {"in a block", u"X:1\r\nK:G\r\n%%beginps\r\nK:g\r\n%%endps"_s, {u"K:G"_s}},
        {"before the first tune", u"K:d\r\nX:1\r\nK:g"_s, {u"K:G"_s}},
        {"in free text", u"X:1\r\nK:G\r\nabc|\r\n\r\nK:d"_s, {u"K:G"_s}},
    };
    for (const GivenCase &c : cases) {
        SCOPED_TRACE(c.why);
        const QStringList given = splitLines(abc2abcInput(c.text));
        QStringList keyLines;
        std::copy_if(given.cbegin(), given.cend(), std::back_inserter(keyLines),
                     [](const QString &line) { return line.startsWith(u"K:"); });
        EXPECT_EQ(keyLines, c.keyLines);
    }
}

TEST(Transposition, AbcMessagesInTheOutputAreCounted)
{
    EXPECT_EQ(abc2abcMessageCount(u"X:1\nabc\n%Error : Bar 1 is 3/8\n%Warning : x\n| %Error"_s), 2);
    EXPECT_EQ(abc2abcMessageCount(u"X:1\n%comment\nabc"_s), 0);
}

namespace {

// What abc2abc writes for a line it was given between the marks of the
// `number`th line, and for one given as a comment.
QByteArray readLine(int number, const QByteArray &written)
{
    const QByteArray mark = "%read line " + QByteArray::number(number);
    return mark + "\n" + written + mark + " end\n";
}

QByteArray heldLine(int number)
{
    return "%held line " + QByteArray::number(number) + "\n";
}

} // namespace

TEST(Transposition, TheOutputIsReadAsUtf8WithTheMarkedLinesBackAndNoEmptyLineOfAbc2abc)
{
    struct OutputCase
    {
        const char *why;
        QString text;
        QByteArray output;
        QString transposed;
    };
    const QByteArray x1 = readLine(1, "X:1\n");
    const OutputCase cases[] = {
        {"a lone byte of a letter costs that byte only", u"X:1\r\nT:Fjärran\r\nK:G\r\nGABc déf2|"_s,
         x1 + heldLine(2) + "K:Amaj\n\n%Error : Unrecognized character: \xc3\n\n%Error : Unrecognized character: \xa9\n"
              "ABcd eg2|\n",
         u"X:1\nT:Fjärran\nK:Amaj\n%Error : Unrecognized character: \n%Error : Unrecognized character: \n"
         u"ABcd eg2|\n"_s},
        {"a message after a continued line", u"X:1\r\nK:G\r\nabc|\\\r\ndef:|"_s,
         x1 + "K:Amaj\nbcd|\\\n\n%Warning : Unexpected :| found\nefg:|\n",
         u"X:1\nK:Amaj\nbcd|\\\n%Warning : Unexpected :| found\nefg:|\n"_s},
        {"the empty line between tunes", u"X:1\r\nK:G\r\nabc|\r\n\r\nX:2\r\nK:C"_s,
         x1 + "K:Amaj\nbcd|\n\n" + readLine(5, "X:2\n") + "K:Dmaj\n", u"X:1\nK:Amaj\nbcd|\n\nX:2\nK:Dmaj\n"_s},
        {"the empty line that ends a tune, with its blanks", u"X:1\r\nK:G\r\nabc|\r\n  \r\nX:2\r\nK:C"_s,
         x1 + "K:Amaj\nbcd|\n\n" + readLine(5, "X:2\n") + "K:Dmaj\n", u"X:1\nK:Amaj\nbcd|\n  \nX:2\nK:Dmaj\n"_s},
        {"an empty line added beside the tune's end", u"X:1\r\nK:G\r\nabc|\r\n\r\nX:2"_s,
         x1 + "K:Amaj\nbcd|\n\n\n" + readLine(5, "X:2\n"), u"X:1\nK:Amaj\nbcd|\n\nX:2\n"_s},
        {"free text that looks like a message", u"X:1\r\nK:G\r\nabc|\r\n\r\n%Error : old\r\n\r\nX:2"_s,
         x1 + "K:Amaj\nbcd|\n\n" + heldLine(5) + heldLine(6) + readLine(7, "X:2\n"),
         u"X:1\nK:Amaj\nbcd|\n\n%Error : old\n\nX:2\n"_s},
        {"messages about a read line go with abc2abc's form of it", u"X:1\r\nM:13/x\r\nK:G\r\nabc|"_s,
         x1 + readLine(2, "\n%Warning : Number not found for M: denominator\n\n") + "K:Amaj\nM:none\nbcd|\n",
         u"X:1\nM:13/x\nK:Amaj\nbcd|\n"_s},
        {"an empty line added at the end", u"X:1\r\nK:D\r\nGAB|"_s, x1 + "K:Emaj\nabc|\n\n", u"X:1\nK:Emaj\nabc|\n"_s},
        {"an empty line before abc2abc's last messages", u"X:1\r\nK:G\r\nabc|\r\n0\r\n"_s,
         x1 + "K:Amaj\nbcd|\n\n%Error : Unrecognized character: 0\n\n",
         u"X:1\nK:Amaj\nbcd|\n%Error : Unrecognized character: 0\n"_s},
        {"the empty line that ends the text", u"X:1\r\nK:G\r\nabc|\r\n\r\n"_s, x1 + "K:Amaj\nbcd|\n\n",
         u"X:1\nK:Amaj\nbcd|\n\n"_s},
        {"a music line split before a message, its end like a field", u"X:1\r\nK:G\r\nG3-|G:|"_s,
         x1 + "K:Amaj\nM:none\nA3-|\n%Warning : Missing repeat at start ? Unexpected :| found\nA:|\n",
         u"X:1\nK:Amaj\nA3-|\n%Warning : Missing repeat at start ? Unexpected :| found\nA:|\n"_s},
    };
    for (const OutputCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<QString> text = transposedText(c.output, c.text);
        ASSERT_TRUE(text) << text.error().toStdString();
        EXPECT_EQ(*text, c.transposed);
    }
}

// An abc2abc that stops half way writes part of the text: the rest would be
// lost, so nothing is taken. An output with a mark twice, in place of
// another, or marks out of order would lose a line or move it.
TEST_F(TranspositionTest, AnOutputThatStopsHalfWayOrMixesTheMarksIsRefused)
{
    const QString text = u"X:1\r\nT:t\r\nM:4/4\r\nK:G\r\nabc|\r\nW:words"_s;
    const QByteArray music = "K:Amaj\nbcd|\n";
    const std::pair<const char *, QByteArray> cases[] = {
        {"in a read line", "%read line 1\nX:1\n"},
        {"before a held line", readLine(1, "X:1\n")},
        {"in the music", readLine(1, "X:1\n") + heldLine(2) + readLine(3, "M:4/4\n") + "K:Amaj\nbc"},
        {"a mark twice, in place of another",
         readLine(1, "X:1\n") + heldLine(2) + readLine(3, "M:4/4\n") + music + heldLine(2)},
        {"marks out of order", readLine(1, "X:1\n") + heldLine(6) + readLine(3, "M:4/4\n") + music + heldLine(2)},
    };
    ASSERT_FALSE(message("<trsIncomplete>").isEmpty());
    for (const auto &[why, output] : cases) {
        SCOPED_TRACE(why);
        const Result<QString> transposed = transposedText(output, text);
        ASSERT_FALSE(transposed);
        EXPECT_EQ(transposed.error(), message("<trsIncomplete>"));
    }

    gToolAbc2abc = QDir(gDirUser).filePath(u"abc2abc"_s);
    writeExecutable(gToolAbc2abc, "#!/bin/sh\nhead -n 4 \"$1\"\n");
    const Result<QString> transposed = Transpose(text, {2, {}, false}, 30000);
    ASSERT_FALSE(transposed);
    EXPECT_EQ(transposed.error(), message("<trsIncomplete>"));
}

TEST_F(TranspositionTest, TheInstalledAbc2abcTransposesBySemitonesAndToAKey)
{
    struct RealCase
    {
        const char *why;
        QString tune;
        TransposeRequest request;
        QString expected;
    };
    const RealCase cases[] = {
        {"up two semitones", kTuneInG, {2, {}, false}, u"K:Amaj\nABcd ecAc|"_s},
        {"E minor to two sharps", tuneIn(u"Em"_s), {0, 2, false}, u"K:Bm"_s},
        {"A dorian to two sharps", tuneIn(u"Ador"_s), {0, 2, false}, u"K:Edor"_s},
        {"A dorian has one sharp already", tuneIn(u"Ador"_s), {0, 1, false}, u"K:Ador\nGABc dBGB|"_s},
        {"a lower-case tonic", tuneIn(u"g"_s), {2, {}, false}, u"K:Amaj\nABcd ecAc|"_s},
        {"no signature, note by note", tuneIn(u"none"_s), {2, {}, false}, u"K:none\nAB^cd ecAc|"_s},
        {"a tab before K:, which abc2abc reads", u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\n\tK:G\r\nGABc dBGB|"_s,
         {2, {}, false}, u"K:Amaj\nABcd ecAc|"_s},
    };
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<QString> output = Transpose(c.tune, c.request, 30000);
        ASSERT_TRUE(output) << output.error().toStdString();
        EXPECT_TRUE(QString(*output).remove(u'\r').contains(c.expected)) << output->toStdString();
    }
}

// abc2abc's "-d" and "-v" write every note twice or half as long and each
// L: line to match: those come back as abc2abc writes them, in the header
// and in the body, so that the tune sounds as it did. Without them an L:
// line comes back as it was.
TEST_F(TranspositionTest, DoubledOrHalvedNotesComeBackWithTheirUnitLengths)
{
    const QString tune = u"X:1\r\nT:t\r\nM:4/4\r\nL: 1/8 % eighths\r\nK:G\r\nGABc d2 d2|e4 f2 g>a|\r\n"
                         u"L:1/4\r\nGA Bc|\r\n\tL:1/8\r\nGABc d4|\r\n\r\nX:2\r\nT:u\r\n\tL:1/4\r\nK:D\r\nDE F2|"_s;
    const std::pair<QString, QString> cases[] = {
        {u" -d -t "_s, u"X:1\nT:t\nM:4/4\nL:1/16% eighths\nK:Amaj\nA2B2c2d2 e4 e4|f8 g4 a2>b2|\n"
                      u"L:1/8\nA2B2 c2d2|\nL:1/16\nA2B2c2d2 e8|\n\nX:2\nT:u\nL:1/8\nK:Emaj\nE2F2 G4|\n"_s},
        {u" -v -t "_s, u"X:1\nT:t\nM:4/4\nL:1/4% eighths\nK:Amaj\nA/2B/2c/2d/2 e e|f2 g a/2>b/2|\n"
                      u"L:1/2\nA/2B/2 c/2d/2|\nL:1/4\nA/2B/2c/2d/2 e2|\n\nX:2\nT:u\nL:1/2\nK:Emaj\nE/2F/2 G|\n"_s},
        {u" -t "_s, u"X:1\nT:t\nM:4/4\nL: 1/8 % eighths\nK:Amaj\nABcd e2 e2|f4 g2 a>b|\n"
                   u"L:1/4\nAB cd|\n\tL:1/8\nABcd e4|\n\nX:2\nT:u\n\tL:1/4\nK:Emaj\nEF G2|\n"_s},
    };
    for (const auto &[options, transposed] : cases) {
        for (const bool relaxed : {false, true}) {
            SCOPED_TRACE((options + (relaxed ? u", relaxed"_s : u", strict"_s)).toStdString());
            gCmdAbc2abc = options;
            const Result<QString> output = Transpose(tune, {2, {}, relaxed}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(*output, transposed);
        }
    }
}

// An L: line abc2abc writes no new unit for while it rescales the notes
// would leave the tune at another speed: the text is refused, the tune named.
TEST_F(TranspositionTest, AnOutputWithoutANewUnitIsRefused)
{
    const QString text = u"X:1\r\nT:Slow\r\nL:1/8\r\nK:D\r\nDEF|"_s;
    const QByteArray output =
        readLine(1, "X:1\n") + heldLine(2) + readLine(3, "\n%Error : x\n\n") + "K:Emaj\nE2F2G2|\n";
    const Result<QString> doubled = transposedText(output, text, NoteLengths::Doubled);
    ASSERT_FALSE(doubled);
    EXPECT_EQ(doubled.error(), message("<trsUnscaledUnitLength>").arg(u"L:1/8"_s, u"X:1 Slow"_s));
    const Result<QString> kept = transposedText(output, text, NoteLengths::Kept);
    ASSERT_TRUE(kept) << kept.error().toStdString();
    EXPECT_EQ(*kept, u"X:1\nT:Slow\nL:1/8\nK:Emaj\nE2F2G2|\n"_s);
}

// abc2abc writes empty lines around its messages and, relaxed, where it
// drops a line it cannot read: the tune comes back in one piece all the same,
// with no empty line at its end, whether its last line has a line end (as
// the editor holds it) or not.
TEST_F(TranspositionTest, NoEmptyLineOfAbc2abcCutsTheTune)
{
    struct CutCase
    {
        const char *why;
        QStringList header;
        QString music;
        bool relaxed;
        QString transposed;
    };
    const QString uField = u"U: p = \"^pizz.\""_s;
    const CutCase cases[] = {
        {"an unknown U: definition, strict", {uField, u"M:3/4"_s}, u"DEF pGA|"_s, false,
         u"X:1\nT:t\n"_s + uField + u"\nM:3/4\nL:1/8\nK:Emaj\nEFG pAB|\n"_s},
        {"an unknown U: definition, relaxed", {uField, u"M:3/4"_s}, u"DEF pGA|"_s, true,
         u"X:1\nT:t\n"_s + uField + u"\nM:3/4\nL:1/8\nK:Emaj\nEFG pAB|\n"_s},
        {"a meter abc2abc cannot read, strict", {u"M:13/x"_s}, u"DEF GAB|"_s, false,
         u"X:1\nT:t\nM:13/x\nL:1/8\nK:Emaj\nEFG ABc|\n"_s},
        {"a meter abc2abc cannot read, relaxed", {u"M:13/x"_s}, u"DEF GAB|"_s, true,
         u"X:1\nT:t\nM:13/x\nL:1/8\nK:Emaj\nEFG ABc|\n"_s},
        {"quoted-printable debris at a line end", {u"M:3/4"_s}, u"DEF GAB|=\r\nABc def|"_s, false,
         u"X:1\nT:t\nM:3/4\nL:1/8\nK:Emaj\nEFG ABc|\n%Error : Malformed note : expecting a-g or A-G\n"
         u"Bcd efg|\n"_s},
        {"a repeat's end split from the music, strict", {u"M:3/4"_s}, u"D6-|D:|"_s, false,
         u"X:1\nT:t\nM:3/4\nL:1/8\nK:Emaj\nE6-|\n%Warning : Missing repeat at start ? Unexpected :| found\nE:|\n"_s},
        {"a last line abc2abc drops, strict", {u"M:3/4"_s}, u"DEF GAB|\r\n0"_s, false,
         u"X:1\nT:t\nM:3/4\nL:1/8\nK:Emaj\nEFG ABc|\n%Error : Unrecognized character: 0\n"_s},
        {"a last line abc2abc drops, relaxed", {u"M:3/4"_s}, u"DEF GAB|\r\n0"_s, true,
         u"X:1\nT:t\nM:3/4\nL:1/8\nK:Emaj\nEFG ABc|\n"_s},
        {"a last line of digits abc2abc drops", {u"M:3/4"_s}, u"DEF GAB|\r\n:1646"_s, false,
         u"X:1\nT:t\nM:3/4\nL:1/8\nK:Emaj\nEFG ABc|\n%Error : Unrecognized character: 1\n"
         u"%Error : Unrecognized character: 6\n%Error : Unrecognized character: 4\n"
         u"%Error : Unrecognized character: 6\n"_s},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.why);
        const QString tune = (QStringList{u"X:1"_s, u"T:t"_s} + c.header + QStringList{u"L:1/8"_s, u"K:D"_s, c.music})
                                 .join(u"\r\n"_s);
        for (const QString &end : {u""_s, u"\r\n"_s}) {
            SCOPED_TRACE(end.isEmpty() ? "the last line without a line end" : "each line with its line end");
            const Result<QString> output = Transpose(tune + end, {2, {}, c.relaxed}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(*output, c.transposed);
        }
    }
}

// Every key of the list, from keys written in many ways: abc2abc writes the
// chosen signature.
TEST_F(TranspositionTest, EveryTargetKeyIsReachedFromKeysWrittenInManyWays)
{
    const QString sources[] = {u"G"_s,  u"g"_s,       u"\tEm"_s, u"A Dorian"_s,
                               u"Dm^c"_s, u"C^f^c^a"_s, u"Bn"_s,   u"F#m clef=bass"_s};
    const int targets[] = {0, -2, 5, -5, 2, 4, -3, -1, 1, -4, 3};
    for (const QString &source : sources) {
        for (const int target : targets) {
            SCOPED_TRACE((u"K:"_s + source + u" to "_s + QString::number(target)).toStdString());
            const Result<QString> output = Transpose(tuneIn(source), {0, target, false}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(outputSignature(*output), target) << output->toStdString();
        }
    }
}

// abc2abc knows no field continued with "\": it comments the next line out
// in the header and moves it as notes after the music. Such a field comes
// back as it was, strict and relaxed, and the music around it moves.
TEST_F(TranspositionTest, AFieldContinuedWithABackslashComesBackAsItWas)
{
    struct ContinuedCase
    {
        const char *why;
        QStringList header;   // between T: and M:
        QStringList words;    // between two music lines
    };
    const ContinuedCase cases[] = {
        {"a note in the header", {u"N:first half of a note \\"_s, u"second half of the note."_s}, {}},
        {"a comment after the backslash", {u"Z:licence \\ % goes on"_s, u"and ends here."_s}, {}},
        {"a tab before the comment", {u"T:new fea\\\t% strange continuation line"_s, u"tures"_s}, {}},
        {"a field over three lines", {u"N:one \\"_s, u"two \\"_s, u"three"_s}, {}},
        {"words after the music", {}, {u"W:words one \\"_s, u"words two"_s}},
        {"lyrics under the music", {}, {u"w:la la \\"_s, u"la la"_s}},
        {"a +: line after the continuation", {}, {u"W:one \\"_s, u"two"_s, u"+:three"_s}},
    };
    for (const ContinuedCase &c : cases) {
        for (const bool relaxed : {false, true}) {
            SCOPED_TRACE(c.why + std::string(relaxed ? ", relaxed" : ", strict"));
            const QStringList tune = QStringList{u"X:1"_s, u"T:t"_s} + c.header
                                     + QStringList{u"M:4/4"_s, u"L:1/8"_s, u"K:G"_s, u"GABc dBGB|"_s} + c.words
                                     + QStringList{u"dBGB GABc|"_s};
            const QStringList transposed = QStringList{u"X:1"_s, u"T:t"_s} + c.header
                                           + QStringList{u"M:4/4"_s, u"L:1/8"_s, u"K:Amaj"_s, u"ABcd ecAc|"_s}
                                           + c.words + QStringList{u"ecAc ABcd|"_s, u""_s};
            const Result<QString> output = Transpose(tune.join(u"\r\n"_s), {2, {}, relaxed}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(*output, transposed.join(u'\n'));
        }
    }
}

// abc2abc reads an include directive itself: it writes the music of the
// file, transposed, in place of the directive, or where it finds no such file
// a line of its own ("Failed to open include file"), which abcm2ps reads as
// notes. The directive comes back as it was, and nothing of the file.
TEST_F(TranspositionTest, AnIncludeDirectiveComesBackAsItWas)
{
    const QString included = QDir(gDirUser).filePath(u"bass.abc"_s);
    writeBytes(included, "CDEF|\n");
    const QString directives[] = {u"%%abc-include "_s + included, u"%%abc-include missing.abc"_s};
    for (const QString &directive : directives) {
        for (const bool relaxed : {false, true}) {
            SCOPED_TRACE(directive.toStdString() + (relaxed ? ", relaxed" : ", strict"));
            const QString tune = u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\nK:G\r\n"_s + directive + u"\r\nGABc dBGB|"_s;
            const Result<QString> output = Transpose(tune, {2, {}, relaxed}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(*output, u"X:1\nT:t\nM:4/4\nL:1/8\nK:Amaj\n"_s + directive + u"\nABcd ecAc|\n"_s);
        }
    }
}

namespace {

const QStringList kTune = {u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:G"_s, u"GABc dBAG|"_s};
const QStringList kTransposedTune = {u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:Amaj"_s, u"ABcd ecBA|"_s};

} // namespace

// abc2abc reads a tune up to its ending empty line and drops the text after
// it up to the next X: line, and every line before the first X: line,
// comments aside. That text comes back as it was, empty lines too.
TEST_F(TranspositionTest, TheTextAroundTheTunesComesBackAsItWas)
{
    struct AroundCase
    {
        const char *why;
        QStringList text;
        QStringList transposed;
    };
    const QStringList verses = {u"W:first verse"_s, u""_s, u"W:second verse"_s};
    const QStringList prose = {u""_s, u"Thanks for playing these tunes"_s};
    const QStringList block = {u""_s, u"%%begintext"_s, u"Some words"_s, u""_s, u"more words"_s, u"%%endtext"_s};
    const QStringList musicLike = {u""_s,        u"abc def|"_s, u"K:D"_s, u"T: no title"_s,
                                   u"w:la la"_s, u"%%MIDI channel 10"_s};
    const QStringList emptyLines = {u"  "_s, u"after"_s, u""_s, u""_s, u"\t"_s, u"end"_s};
    const QStringList tabbedEnd = {u" \t "_s, u"Thanks for playing these tunes"_s};
    const QStringList before = {u"%abc-2.1"_s, u"I:abc-charset utf-8"_s, u"Notes on the file"_s, u""_s};
    const QStringList secondTune = {u"X:2"_s, u"T:u"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:D"_s, u"DEFG ABcd|"_s};
    const QStringList secondTransposed = {u"X:2"_s, u"T:u"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:Emaj"_s, u"EFGA Bcde|"_s};
    const QStringList notes = {u""_s, u"second notes"_s};
    const AroundCase cases[] = {
        {"words after the tune's end", kTune + verses, kTransposedTune + verses},
        {"prose", kTune + prose, kTransposedTune + prose},
        {"a text block with an empty line", kTune + block, kTransposedTune + block},
        {"music, a key and fields", kTune + musicLike, kTransposedTune + musicLike},
        {"empty lines, one of blanks ending the tune", kTune + emptyLines, kTransposedTune + emptyLines},
        {"a line of blanks and a tab ends the tune, as for abc2abc and abcm2ps", kTune + tabbedEnd,
         kTransposedTune + tabbedEnd},
        {"lines before the first tune", before + kTune, before + kTransposedTune},
        {"several tunes, each with its free text", before + kTune + verses + prose + secondTune + notes,
         before + kTransposedTune + verses + prose + secondTransposed + notes},
    };
    for (const AroundCase &c : cases) {
        for (const bool relaxed : {false, true}) {
            SCOPED_TRACE(c.why + std::string(relaxed ? ", relaxed" : ", strict"));
            const Result<QString> output = Transpose(c.text.join(u"\r\n"_s), {2, {}, relaxed}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(*output, c.transposed.join(u'\n') + u'\n');
        }
    }
}

// abc2abc rewrites the lines it reads: it drops the blank after a field's
// colon, comments a note out with a warning, writes an error in place of a
// U: definition it cannot read (relaxed, nothing), writes a tempo its own
// way and finds a field in the body wrong. Every line but the music and the
// K: lines comes back as it was, with no message about it, and the music
// still moves.
TEST_F(TranspositionTest, EveryLineButTheMusicAndTheKeysComesBackAsItWas)
{
    struct KeptCase
    {
        const char *why;
        QStringList header;   // before the K: line
        QStringList body;     // between two music lines
    };
    const QStringList header = {u"X:1"_s, u"T:t"_s, u"M:3/4"_s, u"L:1/8"_s};
    const KeptCase cases[] = {
        {"a U: definition abc2abc cannot read", header + QStringList{u"U: p = \"^pizz\""_s}, {}},
        {"a note that starts with a colon", {u"X:1"_s, u"T:t"_s, u"N::1st Setting"_s, u"M:3/4"_s, u"L:1/8"_s}, {}},
        {"lyrics", header, {u"w: ly-rics"_s}},
        {"words", header, {u"W: words"_s}},
        {"a blank in X:", {u"X: 1"_s, u"T:t"_s, u"M:3/4"_s, u"L:1/8"_s}, {}},
        {"a blank in M:", {u"X:1"_s, u"T:t"_s, u"M: 6/8"_s, u"L:1/8"_s}, {}},
        {"a blank in L:", {u"X:1"_s, u"T:t"_s, u"M:3/4"_s, u"L: 1/8"_s}, {}},
        {"a blank in V:", header + QStringList{u"V: 1 clef=treble"_s}, {}},
        {"two blanks in T:", {u"X:1"_s, u"T:  t"_s, u"M:3/4"_s, u"L:1/8"_s}, {}},
        {"a MIDI directive", header + QStringList{u"%%MIDI program 1"_s}, {}},
        {"an I: field", header + QStringList{u"I: abc-charset utf-8"_s}, {}},
        {"header text", header + QStringList{u"Collected in Sligo"_s}, {}},
        {"a tempo without a beat", header + QStringList{u"Q:100"_s}, {}},
        {"a field abc2abc finds wrong in the body", header, {u"Z: from a friend"_s}},
        {"a field's blanks and a comment in the body", header, {u"P: B  % second part"_s}},
    };
    for (const KeptCase &c : cases) {
        for (const bool relaxed : {false, true}) {
            SCOPED_TRACE(c.why + std::string(relaxed ? ", relaxed" : ", strict"));
            const QStringList tune =
                c.header + QStringList{u"K:G"_s, u"GABc dB|"_s} + c.body + QStringList{u"dBAG AB|"_s};
            const QStringList transposed =
                c.header + QStringList{u"K:Amaj"_s, u"ABcd ec|"_s} + c.body + QStringList{u"ecBA Bc|"_s};
            const Result<QString> output = Transpose(tune.join(u"\r\n"_s), {2, {}, relaxed}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(*output, transposed.join(u'\n') + u'\n');
        }
    }
}

namespace {

// abc2abc's output for a text given whole, as it writes it.
QString abc2abcOutputOf(const QString &text, const QStringList &options)
{
    const QString input = QDir(gDirUser).filePath(u"whole.abc"_s);
    writeBytes(input, text.toUtf8());
    QProcess abc2abc;
    abc2abc.start(u"/usr/bin/abc2abc"_s, QStringList{input} + options);
    EXPECT_TRUE(abc2abc.waitForFinished(30000)) << abc2abc.errorString().toStdString();
    return QString::fromUtf8(abc2abc.readAllStandardOutput());
}

} // namespace

// abc2abc must read the V: lines: it leaves the music of a voice on MIDI
// channel 10, the drums, as it is, and moves the others. Each voice moves as
// abc2abc moves the tune given whole.
TEST_F(TranspositionTest, EachVoiceMovesAsAbc2abcMovesTheWholeTune)
{
    const QStringList header = {u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:G"_s};
    const std::pair<const char *, QStringList> cases[] = {
        {"two keys", header + QStringList{u"V:1"_s, u"GA=Bc dBAG|"_s, u"V:2"_s, u"K:F"_s, u"FGA=B cdef|"_s,
                                          u"V:1"_s, u"GA=Bc dBAG|"_s, u"V:2"_s, u"FGA=B cdef|"_s}},
        {"drums", header + QStringList{u"V:1"_s, u"GABc dBAG|"_s, u"V:2"_s, u"%%MIDI channel 10"_s,
                                       u"F,F,F,F, F,F,F,F,|"_s, u"V:1"_s, u"GABc dBAG|"_s, u"V:2"_s,
                                       u"F,F,F,F, F,F,F,F,|"_s}},
    };
    for (const auto &[why, tune] : cases) {
        for (const int semitones : {2, -1}) {
            for (const bool relaxed : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1, by %2%3")
                                 .arg(QString::fromLatin1(why))
                                 .arg(semitones)
                                 .arg(relaxed ? u", relaxed"_s : u""_s)
                                 .toStdString());
                const QString whole = abc2abcOutputOf(tune.join(u'\n') + u'\n',
                                                      abc2abcArguments({}, gCmdAbc2abc, semitones, relaxed).mid(1));
                const Result<QString> output = Transpose(tune.join(u"\r\n"_s), {semitones, {}, relaxed}, 30000);
                ASSERT_TRUE(output) << output.error().toStdString();
                EXPECT_EQ(*output, whole);
            }
        }
    }
}

// abc2abc reads a V: line after blanks or a tab as it reads it without
// them: the drums of the voice it switches to stay, the other voice moves.
TEST_F(TranspositionTest, AVoiceLineAfterATabStillSwitchesTheVoice)
{
    const QStringList header = {u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:G"_s, u"V:1"_s};
    const QStringList tune = header + QStringList{u"GABc dBAG|"_s, u"\tV:2"_s, u"%%MIDI channel 10"_s,
                                                  u"F,F,F,F, F,F,F,F,|"_s, u"V:1"_s, u"GABc dBAG|"_s,
                                                  u" \tV:2"_s, u"F,F,F,F, F,F,F,F,|"_s};
    QStringList transposed = tune;
    transposed[4] = u"K:Amaj"_s;
    transposed[6] = transposed[11] = u"ABcd ecBA|"_s;
    for (const bool relaxed : {false, true}) {
        SCOPED_TRACE(relaxed ? "relaxed" : "strict");
        const Result<QString> output = Transpose(tune.join(u"\r\n"_s), {2, {}, relaxed}, 30000);
        ASSERT_TRUE(output) << output.error().toStdString();
        EXPECT_EQ(*output, transposed.join(u'\n') + u'\n');
    }
}

// abc2abc writes bytes of its memory, other ones at each run, in place of an
// empty chord; quotes that only touch ("<(" then ">)") are no empty chord.
TEST_F(TranspositionTest, AnEmptyChordComesBackEmpty)
{
    struct ChordCase
    {
        const char *why;
        QString music;
        QString transposed;
    };
    const ChordCase cases[] = {
        {"at a repeat's start", u"|: \"\"GABc dBGB:|"_s, u"|: \"\"ABcd ecAc:|"_s},
        {"two in a bar", u"\"\"GABc \"\"dBGB|"_s, u"\"\"ABcd \"\"ecAc|"_s},
        {"beside a chord", u"\"G\"\"\"GABc dBGB|"_s, u"\"A\"\"\"ABcd ecAc|"_s},
        {"annotations that touch", u"\"<(\"\">)\"GABc dBGB|"_s, u"\"<(\"\">)\"ABcd ecAc|"_s},
        {"in a comment", u"GABc dBGB| % say \"\""_s, u"ABcd ecAc| % say \"\""_s},
    };
    for (const ChordCase &c : cases) {
        for (const bool relaxed : {false, true}) {
            SCOPED_TRACE(c.why + std::string(relaxed ? ", relaxed" : ", strict"));
            const QString tune = u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\nK:G\r\n"_s + c.music;
            const Result<QString> output = Transpose(tune, {2, {}, relaxed}, 30000);
            ASSERT_TRUE(output) << output.error().toStdString();
            EXPECT_EQ(*output, u"X:1\nT:t\nM:4/4\nL:1/8\nK:Amaj\n"_s + c.transposed + u"\n"_s);
        }
    }
}

TEST_F(TranspositionTest, AnAccentedTuneComesBackWithEveryLetterAndWhole)
{
    const QString tune = u"X:1\r\nT:Fjärran\r\nC:José\r\nM:4/4\r\nL:1/8\r\nK:G\r\nGABc déf2|\\\r\n"
                         u"\"^été\"GABc dBGB:|\r\nw:dé-jà vu\r\ndBGB GABc|]"_s;
    const Result<QString> output = Transpose(tune, {2, {}, false}, 30000);
    ASSERT_TRUE(output) << output.error().toStdString();
    const QString text = QString(*output).remove(u'\r');
    for (const QString &kept : {u"T:Fjärran"_s, u"C:José"_s, u"\"^été\""_s, u"w:dé-jà vu"_s, u"ecAc ABcd|]"_s})
        EXPECT_TRUE(text.contains(kept)) << kept.toStdString() << " in\n" << text.toStdString();
    EXPECT_GE(abc2abcMessageCount(text), 2) << "abc2abc reports the letters it cannot read";
    EXPECT_FALSE(text.trimmed().contains(u"\n\n"_s)) << "no empty line cuts the tune:\n" << text.toStdString();
}

namespace {

// The tunes of a file as the editor holds them: from an X: line to the
// next, without blank lines.
QStringList tunesOf(const QString &file)
{
    QStringList tunes;
    for (const QString &line : splitLines(file)) {
        if (line.startsWith(u"X:"))
            tunes.append(QString());
        if (!tunes.isEmpty() && !line.trimmed().isEmpty())
            tunes.last() += (tunes.last().isEmpty() ? u""_s : u"\r\n"_s) + line;
    }
    return tunes;
}

// The value of the tune's first K: line.
QString firstKeyValue(const QString &tune)
{
    static const QRegularExpression keyLine(u"^K:(.*)$"_s, QRegularExpression::MultilineOption);
    return keyLine.match(tune).captured(1).trimmed();
}

// How a message names the tune: its X: line and the title of its first T:
// line.
QString tuneName(const QString &tune)
{
    const QStringList lines = splitLines(tune);
    const auto title =
        std::find_if(lines.cbegin(), lines.cend(), [](const QString &line) { return line.startsWith(u"T:"_s); });
    const QString number = lines.first().trimmed();
    return title == lines.cend() ? number : number + u' ' + titleOfLine(*title);
}

QString unreadableKeyRefusal(const QString &tune)
{
    return message("<trsNoTonic>").arg(firstKeyValue(tune), tuneName(tune));
}

// Why a whole file may be refused: it holds no tune, or a tune of it has a
// key abc2abc cannot read.
QStringList fileRefusals(const QString &file)
{
    QStringList refusals{message("<trsNoTune>")};
    for (const QString &tune : tunesOf(file))
        refusals.append(unreadableKeyRefusal(tune));
    return refusals;
}

bool isMessage(const QString &line)
{
    return line.startsWith(u"%Error"_s) || line.startsWith(u"%Warning"_s);
}

// The lines of a text but its music, its K: lines and abc2abc's messages, as
// the library's line kinds tell them. The text after the last line end is
// no line.
QStringList linesButMusicAndKeys(const QString &text)
{
    QStringList lines = splitLines(text);
    if (lines.last().isEmpty())
        lines.removeLast();
    const QList<AbcLineKind> kinds = abcLineKinds(lines);
    QStringList kept;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool isKeyLine = kinds[i] == AbcLineKind::Field && lines[i].trimmed().startsWith(u"K:"_s);
        if (kinds[i] != AbcLineKind::Music && !isKeyLine && !isMessage(lines[i]))
            kept.append(lines[i]);
    }
    return kept;
}

// The lines that come back as they were, in order, the others aside: strict,
// abc2abc splits a music line where it writes a message, and the part after
// it may start as a field does (" A:|"), so that its messages and the music
// are told apart by place only.
void expectLinesButMusicAndKeysBack(const QString &output, const QString &text, bool relaxed)
{
    const QStringList kept = linesButMusicAndKeys(text);
    if (relaxed) {
        EXPECT_EQ(linesButMusicAndKeys(output), kept);
        return;
    }
    const QStringList lines = splitLines(output);
    qsizetype found = 0;
    for (const QString &line : lines) {
        if (found < kept.size() && line == kept[found])
            ++found;
    }
    EXPECT_EQ(found, kept.size()) << "lost or changed: " << kept.value(found).toStdString();
}

} // namespace

class TranspositionCorpus : public TranspositionTest, public ::testing::WithParamInterface<bool>
{
};

// abc2abc writes empty lines around the messages it writes into most real
// tunes, and where it drops a line, and rewrites many lines it reads: every
// tune of the collections comes back in one piece, strict and relaxed, every
// line but its music and its K: lines as it was and in order, but for the
// tunes whose key abc2abc cannot read.
TEST_P(TranspositionCorpus, RealTunesComeBackWholeOrAreRefused)
{
    SKIP_WITHOUT_CORPUS();
    const bool relaxed = GetParam();
    int tuneCount = 0;
    int withMessages = 0;
    QStringList refused;
    for (const QString &path : corpusFiles()) {
        const Result<QString> file = readLibraryText(path);
        ASSERT_TRUE(file) << file.error().toStdString();
        for (const QString &tune : tunesOf(*file)) {
            SCOPED_TRACE((path + u"\n"_s + tune).toStdString());
            ++tuneCount;
            const Result<QString> output = Transpose(tune, {2, {}, relaxed}, 30000);
            if (!output) {
                EXPECT_EQ(output.error(), unreadableKeyRefusal(tune));
                refused.append(u"K:"_s + firstKeyValue(tune));
                continue;
            }
            const QString text = QString(*output).remove(u'\r').trimmed();
            withMessages += int(abc2abcMessageCount(text) > 0);
            EXPECT_FALSE(text.contains(u"\n\n"_s)) << text.toStdString();
            EXPECT_EQ(barLineCount(text), barLineCount(tune)) << "every bar line comes back:\n" << text.toStdString();
            expectLinesButMusicAndKeysBack(*output, tune, relaxed);
        }
    }
    EXPECT_GT(tuneCount, 1000);
    EXPECT_EQ(withMessages > 100, !relaxed) << "strict, abc2abc reports on many tunes";
    EXPECT_LT(refused.size(), 30) << refused.join(u", "_s).toStdString();
    std::printf("%d tunes transposed, %d with abc2abc's messages, refused for their key: %s\n", tuneCount,
                withMessages, qPrintable(refused.join(u", "_s)));
}

// A whole file of the collections in the editor: its tunes move, and the
// text before and between them (notes, text blocks, empty lines) comes back
// as it was, strict and relaxed. A file of no tune, but format settings or
// text, is refused, and so is one with a tune whose key abc2abc cannot read,
// the first or a later one.
TEST_P(TranspositionCorpus, RealFilesComeBackWithEveryLineButTheMusicAndTheKeys)
{
    SKIP_WITHOUT_CORPUS();
    int transposed = 0;
    QStringList refused;
    for (const QString &path : corpusFiles()) {
        SCOPED_TRACE(path.toStdString());
        const Result<QString> file = readLibraryText(path);
        ASSERT_TRUE(file) << file.error().toStdString();
        const Result<QString> output = Transpose(*file, {2, {}, GetParam()}, 120000);
        if (!output) {
            EXPECT_TRUE(fileRefusals(*file).contains(output.error())) << output.error().toStdString();
            refused.append(QFileInfo(path).fileName());
            continue;
        }
        ++transposed;
        expectLinesButMusicAndKeysBack(*output, *file, GetParam());
    }
    EXPECT_GT(transposed, 30);
    EXPECT_LT(refused.size(), 10) << refused.join(u", "_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(, TranspositionCorpus, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Relaxed" : "Strict");
                         });

namespace {

// The text before the first X: line, then each tune with the text after it,
// as the file holds them.
QStringList filePiecesOf(const QString &file)
{
    QStringList pieces{QString()};
    for (const QString &line : splitLines(file)) {
        if (line.startsWith(u"X:"_s))
            pieces.append(QString());
        pieces.last() += line + u"\r\n"_s;
    }
    return pieces;
}

} // namespace

// With "-d" or "-v" every tune of the collections whose units abc2abc can
// rescale comes back playing as abc2abc's own output for it plays: its L:
// lines change with its notes. Relaxed, so
// that abc2abc's own output is whole: strict, it splits music lines at its
// messages and cuts tunes at the empty lines around them.
TEST_F(TranspositionTest, RealTunesOfDoubledOrHalvedNotesPlayAsAbc2abcWritesThem)
{
    SKIP_WITHOUT_CORPUS();
    int refusedCount = 0;
    QList<AbcRun> runs;
    QStringList names;
    for (const QString &options : {u" -d -t "_s, u" -v -t "_s}) {
        gCmdAbc2abc = options;
        for (const QString &path : corpusFiles()) {
            SCOPED_TRACE((options + path).toStdString());
            const Result<QString> file = readLibraryText(path);
            ASSERT_TRUE(file) << file.error().toStdString();
            QString accepted;
            for (const QString &piece : filePiecesOf(*file)) {
                const bool isRefusedForItsUnits = !abc2abcReadsEveryTune(piece, noteLengthsOf(options))
                                                  && abc2abcReadsEveryTune(piece, NoteLengths::Kept);
                refusedCount += int(isRefusedForItsUnits);
                accepted += isRefusedForItsUnits ? QString() : piece;
            }
            const Result<QString> output = Transpose(accepted, {2, {}, true}, 120000);
            if (!output) {
                EXPECT_TRUE(fileRefusals(accepted).contains(output.error())) << output.error().toStdString();
                continue;
            }
            runs.append({abc2abcOutputOf(accepted, abc2abcArguments({}, options, 2, true).mid(1)).toUtf8(), true});
            runs.append({output->toUtf8(), true});
            names.append(options + QFileInfo(path).fileName());
        }
    }
    const QList<ToolVerdict> verdicts = toolVerdicts(runs);
    int tuneCount = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        tuneCount += int(verdicts[2 * i].played.size());
        EXPECT_EQ(playedOtherwise(verdicts[2 * i], verdicts[2 * i + 1]), QList<int>());
    }
    EXPECT_GT(tuneCount, 2 * 300);
    EXPECT_GT(refusedCount, 2 * 300) << "a collection may write no unit length";
    std::printf("%d tunes of rescaled notes played as abc2abc writes them, %d refused for their units\n",
                tuneCount, refusedCount);
}

TEST_F(TranspositionTest, TheArgumentListCarriesTheOptions)
{
    recordArguments();
    struct ArgumentCase
    {
        const char *why;
        QString tune;
        TransposeRequest request;
        QStringList arguments;
    };
    const ArgumentCase cases[] = {
        {"down three, relaxed", kTuneInG, {-3, {}, true}, {u"-t"_s, u"-3"_s, u"-b"_s, u"-r"_s, u"-e"_s}},
        {"G to two sharps is a fourth down", kTuneInG, {0, 2, false}, {u"-t"_s, u"-5"_s}},
        {"E minor to one sharp still runs", tuneIn(u"Em"_s), {0, 1, false}, {u"-t"_s, u"0"_s}},
    };
    for (const ArgumentCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(argumentsFor(c.tune, c.request), c.arguments);
    }
}

TEST_F(TranspositionTest, ATextThatCannotBeTransposedRunsNoAbc2abc)
{
    recordArguments();
    struct RefusedCase
    {
        const char *why;
        QString text;
        TransposeRequest request;
        QString options;
        QString refusal;
    };
    const QString secondTune = u"\r\n\r\nX:2\r\nT:u\r\nK:"_s;
    const QString defaults = u" -t "_s;
    const RefusedCase cases[] = {
        {"no signature to a key", tuneIn(u"none"_s), {0, 2, false}, defaults, message("<trsNoKey>", u"none"_s)},
        {"no tonic", tuneIn(u"HP"_s), {2, {}, true}, defaults, message("<trsNoTonic>").arg(u"HP"_s, u"X:1 t"_s)},
        {"no tonic in a later tune, relaxed", kTuneInG + secondTune + u"H\r\nG2G2G2G2d2|"_s, {2, {}, true}, defaults,
         message("<trsNoTonic>").arg(u"H"_s, u"X:2 u"_s)},
        {"pipes in a later tune, strict", kTuneInG + secondTune + u"HP\r\ne|{g}A2 {GdGe}A>B|"_s, {2, {}, false},
         defaults, message("<trsNoTonic>").arg(u"HP"_s, u"X:2 u"_s)},
        {"pipes in a later tune, to a key", kTuneInG + secondTune + u"Hp\r\ne|{g}A2 {GdGe}A>B|"_s, {0, 2, true},
         defaults, message("<trsNoTonic>").arg(u"Hp"_s, u"X:2 u"_s)},
        {"an empty text", u""_s, {2, {}, false}, defaults, message("<trsNoTune>")},
        {"music alone", u"K:G\r\nGABc dBAG|"_s, {2, {}, false}, defaults, message("<trsNoTune>")},
        {"an X: line in a text block", u"%%begintext\r\nX:1\r\n%%endtext\r\nK:G\r\nGABc dBAG|"_s, {2, {}, true},
         defaults, message("<trsNoTune>")},
        {"music before any K: line, which abc2abc would comment out", u"X:1\r\nT:t\r\nM:4/4\r\nGABc dBAG|"_s,
         {2, {}, false}, defaults, message("<trsMusicBeforeKey>", u"X:1 t"_s)},
        {"so in a later tune, to a key too", kTuneInG + u"\r\n\r\nX:2\r\nT:u\r\nDEF|"_s, {0, 2, true}, defaults,
         message("<trsMusicBeforeKey>", u"X:2 u"_s)},
        {"doubled notes in a tune of no unit length", kTuneInG + secondTune + u"D\r\nDEF|"_s, {2, {}, false},
         u" -d -t "_s, message("<trsNoUnitLength>", u"X:2 u"_s)},
        {"halved notes in a tune of no unit length", kTuneInG + secondTune + u"D\r\nDEF|"_s, {2, {}, true},
         u" -v -t "_s, message("<trsNoUnitLength>", u"X:2 u"_s)},
        {"halved notes of a unit abc2abc cannot read", kTuneInG + u"\r\n\r\nX:2\r\nT:u\r\nL:3/8\r\nK:D\r\nDEF|"_s,
         {2, {}, true}, u" -v -t "_s, message("<trsUnscaledUnitLength>").arg(u"L:3/8"_s, u"X:2 u"_s)},
        {"doubled notes of some voices only", kTuneInG, {2, {}, false}, u" -P 1 -d -t "_s,
         message("<trsRescaledVoices>")},
    };
    ASSERT_FALSE(message("<trsNoTune>").isEmpty());
    ASSERT_FALSE(message("<trsMusicBeforeKey>").isEmpty());
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.why);
        gCmdAbc2abc = c.options;
        const Result<QString> output = Transpose(c.text, c.request, 30000);
        ASSERT_FALSE(output);
        EXPECT_EQ(output.error(), c.refusal);
        EXPECT_FALSE(QFile::exists(QDir(gDirUser).filePath(u"user/cache/tmp_trs.trs"_s)));
    }
}

TEST_F(TranspositionTest, AMissingAbc2abcIsNamed)
{
    gToolAbc2abc = u"/nonexistent/abc2abc"_s;
    const Result<QString> output = Transpose(kTuneInG, {2, {}, false}, 30000);
    ASSERT_FALSE(output);
    EXPECT_TRUE(output.error().contains(u"/nonexistent/abc2abc"_s)) << output.error().toStdString();
}

#include "texttools/transposition.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "core/textlines.h"
#include "library/textreading.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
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

    // A stand-in for abc2abc that writes its arguments, one a line, as its output.
    void recordArguments()
    {
        gToolAbc2abc = m_home.filePath(u"abc2abc"_s);
        writeBytes(gToolAbc2abc, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done\n");
        QFile::setPermissions(gToolAbc2abc, QFile::ReadOwner | QFile::ExeOwner);
    }

    QStringList argumentsFor(const QString &tune, const TransposeRequest &request)
    {
        const Result<QString> output = Transpose(tune, request, 30000);
        EXPECT_TRUE(output) << output.error().toStdString();
        return output ? output->split(u'\n', Qt::SkipEmptyParts).mid(1) : QStringList();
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
        {"a lower-case tonic", tuneIn(u"g"_s), {0, 2, false}, -5},
        {"accidentals after the mode", tuneIn(u"Dm^c"_s), {0, 1, false}, 2},
        {"seven sharps to two", tuneIn(u"C#"_s), {0, 2, false}, 1},
        {"already in the key", tuneIn(u"Em"_s), {0, 1, false}, 0},
        {"the first K: line counts", kTuneInG + u"\r\nK:D\r\nabc|"_s, {0, 2, false}, -5},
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

// abc2abc turns the music after a first K: line without a tonic into
// comments, and moves "K:HP" as D major; "K:none" it moves note by note.
TEST_F(TranspositionTest, UpOrDownTheFirstKeyLineMustNameAKeyOrNone)
{
    const QString refused[] = {u""_s, u"clef=bass"_s, u"bass"_s, u"treble"_s, u"H"_s, u"HP"_s, u"Hp"_s};
    for (const QString &key : refused) {
        for (const bool relaxed : {false, true}) {
            SCOPED_TRACE((u"K:"_s + key + (relaxed ? u", relaxed"_s : u""_s)).toStdString());
            const Result<int> semitones = transposeSemitones(tuneIn(key), {2, {}, relaxed});
            ASSERT_FALSE(semitones);
            EXPECT_EQ(semitones.error(), message("<trsNoTonic>", key));
        }
    }
    const QString tunes[] = {tuneIn(u"none"_s), tuneIn(u"NONE clef=bass"_s), tuneIn(u"none % no key"_s),
                             tuneIn(u"G clef=bass"_s), u"X:1\r\nabc|"_s, kTuneInG + u"\r\nK:bass\r\nabc|"_s};
    for (const QString &tune : tunes) {
        SCOPED_TRACE(tune.toStdString());
        const Result<int> semitones = transposeSemitones(tune, {-3, {}, true});
        ASSERT_TRUE(semitones) << semitones.error().toStdString();
        EXPECT_EQ(*semitones, -3);
    }
}

TEST(Transposition, Abc2abcIsGivenTheKeyLinesAsTheLibraryWritesThem)
{
    const std::pair<QString, QString> cases[] = {
        {u"K:g\r\nabc"_s, u"K:G\r\nabc"_s},
        {u"K:\tg\t\r\nabc"_s, u"K:G\r\nabc"_s},
        {u"K: bm clef=bass"_s, u"K:Bm clef=bass"_s},
        {u"K:bass\r\nK:none"_s, u"K:bass\r\nK:none"_s},
        {u"%%beginps\r\nK:g\r\n%%endps"_s, u"%%beginps\r\nK:g\r\n%%endps"_s},
    };
    for (const auto &[tune, given] : cases) {
        SCOPED_TRACE(tune.toStdString());
        EXPECT_EQ(abc2abcInput(tune), given);
    }
}

TEST(Transposition, AbcMessagesInTheOutputAreCounted)
{
    EXPECT_EQ(abc2abcMessageCount(u"X:1\nabc\n%Error : Bar 1 is 3/8\n%Warning : x\n| %Error"_s), 2);
    EXPECT_EQ(abc2abcMessageCount(u"X:1\n%comment\nabc"_s), 0);
}

TEST(Transposition, TheOutputIsReadAsUtf8WithoutTheEmptyLinesAbc2abcAdds)
{
    struct OutputCase
    {
        const char *why;
        QByteArray output;
        QString input;
        QString text;
    };
    const OutputCase cases[] = {
        {"a lone byte of a letter costs that byte only",
         "T:Fj\xc3\xa4rran\nK:Amaj\n\n%Error : Unrecognized character: \xc3\n"
         "\n%Error : Unrecognized character: \xa9\nABcd eg2|\n",
         u"T:Fjärran\r\nK:G\r\nGABc déf2|"_s,
         u"T:Fjärran\nK:Amaj\n%Error : Unrecognized character: \n%Error : Unrecognized character: \nABcd eg2|\n"_s},
        {"a message after a continued line", "abc|\\\n\n%Warning : Unexpected :| found\ndef:|\n",
         u"abc|\\\r\ndef:|"_s, u"abc|\\\n%Warning : Unexpected :| found\ndef:|\n"_s},
        {"the empty line between tunes stays", "abc|\n\nX:2\nK:D\n", u"abc|\r\n\r\nX:2\r\nK:C"_s,
         u"abc|\n\nX:2\nK:D\n"_s},
        {"an empty line the input had before such a line stays", "abc|\n\n%Error : old\n\nX:2\n",
         u"abc|\r\n\r\n%Error : old\r\n\r\nX:2"_s, u"abc|\n\n%Error : old\n\nX:2\n"_s},
        {"the empty line after a message", "T:U field\n\n%Error : Missing term in U: field\n\nM:3/4\nK:Emaj\n",
         u"T:U field\r\nU: p = \"^pizz.\"\r\nM:3/4\r\nK:D"_s,
         u"T:U field\n%Error : Missing term in U: field\nM:3/4\nK:Emaj\n"_s},
        {"an empty line alone where a message would be", "T:U field\n\nM:3/4\nK:Emaj\n",
         u"T:U field\r\nU: p = \"^pizz.\"\r\nM:3/4\r\nK:D"_s, u"T:U field\nM:3/4\nK:Emaj\n"_s},
        {"an empty line added beside one of the input", "abc|\n\n\nX:2\n", u"abc|\r\nU:q=\r\n\r\nX:2"_s,
         u"abc|\n\nX:2\n"_s},
        {"an empty line added at the end", "K:Emaj\nabc|\n\n", u"K:D\r\nGAB|"_s, u"K:Emaj\nabc|\n"_s},
        {"an empty line before abc2abc's last messages", "abc|\n\n%Error : Unrecognized character: 0\n\n",
         u"abc|\r\n0\r\n\r\n"_s, u"abc|\n%Error : Unrecognized character: 0\n"_s},
        {"an empty line of the input that abc2abc drops is passed over",
         "abc|\n\n%%text x\nX:2\n\nK:D\n\nX:3\n",
         u"abc|\r\n\r\n%%text x\r\nfree text\r\n\r\nX:2\r\nU:q=\r\nK:C\r\n\r\nX:3"_s,
         u"abc|\n\n%%text x\nX:2\nK:D\n\nX:3\n"_s},
    };
    for (const OutputCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(transposedText(c.output, c.input), c.text);
    }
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
    };
    for (const RealCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<QString> output = Transpose(c.tune, c.request, 30000);
        ASSERT_TRUE(output) << output.error().toStdString();
        EXPECT_TRUE(QString(*output).remove(u'\r').contains(c.expected)) << output->toStdString();
    }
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
         u"X:1\nT:t\n%Error : Missing term in U: field\nM:3/4\nL:1/8\nK:Emaj\nEFG pAB|\n"_s},
        {"an unknown U: definition, relaxed", {uField, u"M:3/4"_s}, u"DEF pGA|"_s, true,
         u"X:1\nT:t\nM:3/4\nL:1/8\nK:Emaj\nEFG pAB|\n"_s},
        {"a meter abc2abc cannot read, strict", {u"M:13/x"_s}, u"DEF GAB|"_s, false,
         u"X:1\nT:t\n%Warning : Number not found for M: denominator\n%Error : Expecting fraction in form A/B\n"
         u"%Warning : Invalid time signature ignored\nL:1/8\nK:Emaj\nM:none\nEFG ABc|\n"_s},
        {"a meter abc2abc cannot read, relaxed", {u"M:13/x"_s}, u"DEF GAB|"_s, true,
         u"X:1\nT:t\nL:1/8\nK:Emaj\nM:none\nEFG ABc|\n"_s},
        {"quoted-printable debris at a line end", {u"M:3/4"_s}, u"DEF GAB|=\r\nABc def|"_s, false,
         u"X:1\nT:t\nM:3/4\nL:1/8\nK:Emaj\nEFG ABc|\n%Error : Malformed note : expecting a-g or A-G\n"
         u"Bcd efg|\n"_s},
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

} // namespace

class TranspositionCorpus : public TranspositionTest, public ::testing::WithParamInterface<bool>
{
};

// abc2abc writes empty lines around the messages it writes into most real
// tunes, and where it drops a line: every tune of the collections comes back
// in one piece, strict and relaxed, but for those whose key it cannot read.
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
                EXPECT_EQ(output.error(), message("<trsNoTonic>", firstKeyValue(tune)));
                refused.append(u"K:"_s + firstKeyValue(tune));
                continue;
            }
            const QString text = QString(*output).remove(u'\r').trimmed();
            withMessages += int(abc2abcMessageCount(text) > 0);
            EXPECT_FALSE(text.contains(u"\n\n"_s)) << text.toStdString();
            EXPECT_EQ(barLineCount(text), barLineCount(tune)) << "every bar line comes back:\n" << text.toStdString();
        }
    }
    EXPECT_GT(tuneCount, 1000);
    EXPECT_EQ(withMessages > 100, !relaxed) << "strict, abc2abc reports on many tunes";
    EXPECT_LT(refused.size(), 30) << refused.join(u", "_s).toStdString();
    std::printf("%d tunes transposed, %d with abc2abc's messages, refused for their key: %s\n", tuneCount,
                withMessages, qPrintable(refused.join(u", "_s)));
}

INSTANTIATE_TEST_SUITE_P(, TranspositionCorpus, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Relaxed" : "Strict");
                         });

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

TEST_F(TranspositionTest, AKeyThatCannotBeReachedRunsNoAbc2abc)
{
    recordArguments();
    const std::tuple<QString, TransposeRequest, QString> cases[] = {
        {u"none"_s, {0, 2, false}, message("<trsNoKey>", u"none"_s)},
        {u"HP"_s, {2, {}, true}, message("<trsNoTonic>", u"HP"_s)},
    };
    for (const auto &[key, request, refusal] : cases) {
        SCOPED_TRACE(key.toStdString());
        const Result<QString> output = Transpose(tuneIn(key), request, 30000);
        ASSERT_FALSE(output);
        EXPECT_EQ(output.error(), refusal);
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

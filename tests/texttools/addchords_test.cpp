#include "texttools/addchords.h"
#include "texttools/baranalysis.h"
#include "texttools/musicspans.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kJigHeader = u"X:1\r\nT:Jig\r\nM:6/8\r\nL:1/8\r\nK:G\r\n"_s;

QString lastLine(const QString &text)
{
    return text.section(u"\r\n"_s, -1);
}

QString chorded(const QString &music, bool twoPerBar = false, const QString &header = kJigHeader)
{
    return lastLine(AddChords(header + music, twoPerBar).text);
}

bool isChordSymbol(const MusicSpan &span, const QString &line)
{
    const QChar first = span.length > 2 ? line[span.start + 1] : QChar();
    return span.kind == MusicSpan::Kind::Quoted && !QStringView(u"^_<>@").contains(first);
}

// The spans that are not chord symbols, as text.
QStringList otherSpans(const QString &line)
{
    QStringList texts;
    for (const MusicSpan &span : musicSpans(line)) {
        if (!isChordSymbol(span, line))
            texts.append(line.mid(span.start, span.length));
    }
    return texts;
}

} // namespace

TEST(AddChords, AJigGetsOneChordABar)
{
    EXPECT_EQ(chorded(u"|:G2B d2B|c2e A2c|B2d G2B|A2F D3E:|"_s),
              u"|: \"G\" G2B d2B| \"Am\" c2e A2c| \"G\" B2d G2B| \"D\" A2F D3E:|"_s);
    EXPECT_EQ(chorded(u"G2B d2B|c2e A2c|"_s), u" \"G\" G2B d2B| \"Am\" c2e A2c|"_s)
        << "a line not opened by a bar line begins with a blank";
    EXPECT_EQ(chorded(u"|:G2B d2B|c2e A2F|"_s, true), u"|: \"G\" G2B \"G\" d2B| \"C\" c2e \"D\" A2F|"_s);
    EXPECT_EQ(chorded(u"[|G2B d2B|c2e A2F|"_s, true), u"[| \"G\" G2B \"G\" d2B| \"C\" c2e \"D\" A2F|"_s)
        << "a line opened by [| has its first chord after it";
}

TEST(AddChords, OnlyMusicLinesChangeAndEveryOtherLineIsTrimmed)
{
    const QString text = u"X:1\r\n  T:Title  \r\nM:6/8\r\nK:G\r\nw: la \"Am\" la\r\nP:A\r\n%%beginps\r\n  /x 1 def  "
                         u"\r\n%%endps\r\n+: more  words  \r\n% G2B d2B\r\n\r\nG2B d2B|"_s;
    const QStringList lines = AddChords(text, false).text.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 13) << "the number of lines never changes";
    EXPECT_EQ(lines[1], u"T:Title"_s);
    EXPECT_EQ(lines[4], u"w: la \"Am\" la"_s);
    EXPECT_EQ(lines[7], u"  /x 1 def  "_s) << "a block is not even trimmed";
    EXPECT_EQ(lines[9], u"+: more  words  "_s) << "nor is a continuation";
    EXPECT_EQ(lines[10], u"% G2B d2B"_s);
    EXPECT_EQ(lines[12], u" \"G\" G2B d2B|"_s);
}

TEST(AddChords, OldChordSymbolsGoOnlyWhereNewOnesComeAndAnnotationsStay)
{
    EXPECT_EQ(chorded(u"|\"^Fine\"\"Em\"G2B d2B|\"_D.C.\"c2e A2c|"_s),
              u"| \"G\" \"^Fine\"G2B d2B| \"Am\" \"_D.C.\"c2e A2c|"_s);
    EXPECT_EQ(chorded(u"|G2B d2B| % play \"Am\" here"_s), u"| \"G\" G2B d2B| % play \"Am\" here"_s)
        << "a comment keeps its quotes";
    const QString keyless = u"X:1\r\nK:none\r\n|\"Am\"G2B d2B|\r\nK:none\r\nc2e A2c|"_s;
    const AddedChords none = AddChords(keyless, false);
    EXPECT_EQ(none.text, keyless) << "K:none lines keep their chords and get none";
    EXPECT_TRUE(none.keyNotHandled);
    const AddedChords empty = AddChords(u"X:1\r\nK:\r\n|\"Am\"G2B d2B|"_s, true);
    EXPECT_EQ(lastLine(empty.text), u"|\"Am\"G2B d2B|"_s) << "an empty key gives no chords";
    EXPECT_FALSE(empty.keyNotHandled);
}

TEST(AddChords, TheKeyAndMeterOfEachTuneAndTheLineTypes)
{
    const QString text = kJigHeader + u"|G2B d2B|\r\n\r\nX:2\r\nK:Em\r\n|E2G B2G|"_s;
    EXPECT_EQ(lastLine(AddChords(text, false).text), u"| \"Em\" E2G B2G|"_s);

    ChordContext context;
    const std::tuple<QString, AbcLineKind, ChordLineType> types[] = {
        {u""_s, AbcLineKind::Empty, ChordLineType::Empty},
        {u"%%MIDI"_s, AbcLineKind::Directive, ChordLineType::ExtField},
        {u"%x"_s, AbcLineKind::Comment, ChordLineType::Rem},
        {u"r:x"_s, AbcLineKind::Field, ChordLineType::RemField},
        {u"P:A"_s, AbcLineKind::Field, ChordLineType::PartField},
        {u"P:ABAB"_s, AbcLineKind::Field, ChordLineType::PropField},
        {u"V:1"_s, AbcLineKind::Field, ChordLineType::Voice},
        {u"w:la"_s, AbcLineKind::Field, ChordLineType::PropField},
        {u"|:abc"_s, AbcLineKind::Music, ChordLineType::Music},
        {u"K: Ador "_s, AbcLineKind::Field, ChordLineType::Key},
        {u"M:C|"_s, AbcLineKind::Field, ChordLineType::Meter},
        {u"L:1/16"_s, AbcLineKind::Field, ChordLineType::UnitLength},
    };
    for (const auto &[line, kind, type] : types)
        EXPECT_EQ(ClassifyAbcLine(line, kind, context), type) << line.toStdString();
    EXPECT_EQ(context.key, u"Ador"_s);
    EXPECT_EQ(context.meter, u"C|"_s);
    EXPECT_EQ(context.unitLength, u"1/16"_s);
}

// Bar lines and colons inside inline fields, grace groups, decorations and
// annotations are not bar lines, and no chord lands inside one.
TEST(AddChords, MaskedSpansAreNeitherBarLinesNorPlacesForChords)
{
    const QStringList lines = {
        u"|[P:A|B]G2B d2B|[M:6/8]c2e A2c[r:a|b:c]|"_s,
        u"|{g:|a}G2B d2B|c2e A2{a|:b}c|"_s,
        u"|!a:|b!G2B d2B|!c|:d!c2e A2!e|f!c|"_s,
        u"|\"^x:|y\"G2B d2B|\"_a|b:\"c2e A2c\"<|:\"|"_s,
        u"|+a|b+G2B d2B|c2e +:|+A2c|"_s,
    };
    for (const QString &line : lines) {
        for (const bool twoPerBar : {false, true}) {
            SCOPED_TRACE((line + (twoPerBar ? u" two"_s : u" one"_s)).toStdString());
            const QString result = chorded(line, twoPerBar);
            EXPECT_EQ(result.count(u'"') % 2, 0);
            EXPECT_EQ(otherSpans(result), otherSpans(line)) << result.toStdString();
            const int chords = int(musicSpans(result).size() - musicSpans(line).size());
            EXPECT_EQ(chords, twoPerBar ? 4 : 2) << result.toStdString();
        }
    }
}

TEST(AddChords, RandomLinesGivePositionsInsideTheLine)
{
    const QString alphabet = u"abcdefgABCDEFGz|||:::[]{}\"!+(/23468^_=,'~- *%xT"_s;
    QRandomGenerator random(27);
    for (int n = 0; n < 3000; ++n) {
        QString line;
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i)
            line += alphabet[random.bounded(int(alphabet.size()))];
        SCOPED_TRACE(line.toStdString());
        bool openRepeat = random.bounded(2) == 1;
        const QString masked = maskedForBars(withoutChordSymbols(line));
        for (const BarRecord &bar : AnalyseMusicLine(masked, u"G"_s, u"6/8"_s, openRepeat)) {
            ASSERT_GE(bar.chordPos, 0);
            ASSERT_LE(bar.chordPos, masked.size() + 1);
            ASSERT_GE(bar.halfPos, 0);
            ASSERT_LE(bar.halfPos, masked.size() + 1);
        }
        AddChords(kJigHeader + line, n % 2 == 0);
    }
}

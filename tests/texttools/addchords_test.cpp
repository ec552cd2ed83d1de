/*
 * Tests AddChords, which takes the whole text of one or more tunes and a flag for one or two
 * chords a bar. It returns the text with quoted chord symbols put at each bar's chord positions,
 * together with a flag for a key it could not handle. The exact-output tests cover a jig and a
 * table of awkward line shapes. Other tests check that odd bar-line spellings and tabs give the
 * same chords as plain spellings, and that non-music lines come back unchanged or only trimmed.
 * They also check that old chord symbols are replaced while annotations stay. The lower-level
 * steps are tested directly: line classification, span finding, masking and bar analysis. External
 * engraving and playing checks compare the error messages before and after the chords are added.
 */
#include "texttools/addchords.h"
#include "app/trimspaces.h"
#include "texttools/baranalysis.h"
#include "texttools/musicspans.h"
#include "toolcheck.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Both headers use CRLF line ends. The jig is in G 6/8, while the reel header has no X: line, so
// callers add "X:1" where it is needed.
const QString kJigHeader = u"X:1\r\nT:Jig\r\nM:6/8\r\nL:1/8\r\nK:G\r\n"_s;
const QString kReelHeader = u"T:Reel\r\nM:4/4\r\nL:1/8\r\nK:D\r\n"_s;

// A music line and what it becomes with one and with two chords a bar.
struct ShapeCase
{
    // The reason for the case is shown by SCOPED_TRACE.
    const char *why;
    QString line;
    // One chord for each bar; two is the line with a chord at each bar and at each half bar.
    QString one;
    QString two;
};

// Each bar's chords in that bar, never inside a bar line, an ending's
// numbers, a tuplet marker, a note or what leads to it (decorations, grace
// groups, a slur opening, accidentals), nor inside an inline field.
const ShapeCase kShapes[] = {
    {"an inline field opens the line", u"[P:B]|:d2f2 afdf|g2b2 bgeg|a2f2 dfed|cAeA d4:|"_s,
     u"[P:B]|: \"D\" d2f2 afdf| \"Em\" g2b2 bgeg| \"D\" a2f2 dfed| \"D\" cAeA d4:|"_s,
     u"[P:B]|: \"D\" d2f2 \"D\" afdf| \"G\" g2b2 \"Em\" bgeg| \"D\" a2f2 \"D\" dfed| \"A\" cAeA \"D\" d4:|"_s},
    {"an annotation opens the line", u"\"^Intro\"|:d2f2 afdf|g2b2 bgeg|"_s,
     u"\"^Intro\"|: \"D\" d2f2 afdf| \"Em\" g2b2 bgeg|"_s,
     u"\"^Intro\"|: \"D\" d2f2 \"D\" afdf| \"G\" g2b2 \"Em\" bgeg|"_s},
    {"a decoration opens the line", u"!segno!|:d2f2 afdf|g2b2 bgeg|"_s,
     u"!segno!|: \"D\" d2f2 afdf| \"Em\" g2b2 bgeg|"_s,
     u"!segno!|: \"D\" d2f2 \"D\" afdf| \"G\" g2b2 \"Em\" bgeg|"_s},
    {"a grace group opens a line without a bar line", u"{c}d2f2 afdf|g2b2 bgeg|"_s,
     u" \"D\" {c}d2f2 afdf| \"Em\" g2b2 bgeg|"_s,
     u" \"D\" {c}d2f2 \"D\" afdf| \"G\" g2b2 \"Em\" bgeg|"_s},
    {"an inline field inside a bar", u"|d2f2 [r:turn]afdf|g2b2 bgeg|"_s,
     u"| \"D\" d2f2 [r:turn]afdf| \"Em\" g2b2 bgeg|"_s,
     u"| \"D\" d2f2 \"D\" [r:turn]afdf| \"G\" g2b2 \"Em\" bgeg|"_s},
    {"a slur opens before an accidental", u"|d2(^c2 d2)fe|dcBA (^GA)Bc|"_s,
     u"| \"D\" d2(^c2 d2)fe| \"D\" dcBA (^GA)Bc|"_s,
     u"| \"D\" d2(^c2 \"D\" d2)fe| \"D\" dcBA \"G\" (^GA)Bc|"_s},
    {"double accidentals open the second half", u"|d2f ^^g2af2|d2f __b2ag2|"_s,
     u"| \"D\" d2f ^^g2af2| \"Bm\" d2f __b2ag2|"_s,
     u"| \"D\" d2f \"D\" ^^g2af2| \"D\" d2f \"G\" __b2ag2|"_s},
    {"tuplet markers with a ratio", u"|(3:2:3dfa d'2 a2f2|(3::2dfa g2 f2e2|"_s,
     u"| \"D\" (3:2:3dfa d'2 a2f2| \"D\" (3::2dfa g2 f2e2|"_s,
     u"| \"D\" (3:2:3dfa d'2 \"D\" a2f2| \"D\" (3::2dfa g2 \"F#m\" f2e2|"_s},
    {"a double bar written with a blank", u"|d2f2 afdf| |g2b2 bgeg|a2f2 dfed|"_s,
     u"| \"D\" d2f2 afdf| | \"Em\" g2b2 bgeg| \"D\" a2f2 dfed|"_s,
     u"| \"D\" d2f2 \"D\" afdf| | \"G\" g2b2 \"Em\" bgeg| \"D\" a2f2 \"D\" dfed|"_s},
    {"endings written 1.2 and 3", u"|:d2f2 afdf|1.2 g2b2 bgeg:|3 a2f2 dfed|]"_s,
     u"|: \"D\" d2f2 afdf|1.2 \"Em\" g2b2 bgeg:|3 \"D\" a2f2 dfed|]"_s,
     u"|: \"D\" d2f2 \"D\" afdf|1.2 \"G\" g2b2 \"Em\" bgeg:|3 \"D\" a2f2 \"D\" dfed|]"_s},
    {"endings written 1,3 and [2", u"|:d2f2 afdf|1,3 g2b2 bgeg:|[2 a2f2 dfed|]"_s,
     u"|: \"D\" d2f2 afdf|1,3 \"Em\" g2b2 bgeg:| \"D\" [2 a2f2 dfed|]"_s,
     u"|: \"D\" d2f2 \"D\" afdf|1,3 \"G\" g2b2 \"Em\" bgeg:| \"D\" [2 a2f2 \"D\" dfed|]"_s},
    {"a decoration letter inside a slur", u"|(TG>F) AB cdef|ABcd (TG>F) ed|"_s,
     u"| \"Bm\" (TG>F) AB cdef| \"Bm\" ABcd (TG>F) ed|"_s,
     u"| \"G\" (TG>F) AB \"D\" cdef| \"D\" ABcd \"D\" (TG>F) ed|"_s},
    {"a thick bar line inside the line", u"|d2f2 afdf|]d^cAB cdef|"_s,
     u"| \"D\" d2f2 afdf|] \"Bm\" d^cAB cdef|"_s,
     u"| \"D\" d2f2 \"D\" afdf|] \"D\" d^cAB \"D\" cdef|"_s},
    {"decorations, grace groups and accidentals open the second half", u"|d2f2 !trill!a2 {g}f=f|AB cd ~e2 ^df|"_s,
     u"| \"D\" d2f2 !trill!a2 {g}f=f| \"Bm\" AB cd ~e2 ^df|"_s,
     u"| \"D\" d2f2 \"D\" !trill!a2 {g}f=f| \"D\" AB cd \"D\" ~e2 ^df|"_s},
    {"a group of notes written together across the half", u"|FA dAFA dA|dfaf dfaf|"_s,
     u"| \"D\" FA dAFA dA| \"D\" dfaf dfaf|"_s,
     u"| \"D\" FA dA\"D\"FA dA| \"D\" dfaf \"D\" dfaf|"_s},
    {"a tie across the half", u"|d4- d2fe|d3e- e2fe|"_s,
     u"| \"D\" d4- d2fe| \"D\" d3e- e2fe|"_s,
     u"| \"D\" d4- \"D\" d2fe| \"D\" d3e- \"F#m\" e2fe|"_s},
    {"broken rhythms and slurs end the first half", u"|d>e f>g a>b a>f|(d2e2) (f2g2)|"_s,
     u"| \"Bm\" d>e f>g a>b a>f| \"D\" (d2e2) (f2g2)|"_s,
     u"| \"D\" d>e f>g \"D\" a>b a>f| \"D\" (d2e2) \"G\" (f2g2)|"_s},
    {"a broken rhythm leads to a rolled note, which keeps the rhythm only with nothing between",
     u"|d2e f>~a b2a2|A3 B> ~c d>ef|e>~f|"_s,
     u"| \"Bm\" d2e f>~a b2a2| \"Bm\" A3 B> ~c d>ef| \"F#m\" e>~f|"_s,
     u"| \"D\" d2e f>~a \"D\" b2a2| \"D\" A3 B> ~c \"D\" d>ef| \"Em\" e>~f|"_s},
};

// The shapes as tunes of one text, one a shape.
QString shapeTunes()
{
    QString tunes;
    int number = 0;
    for (const ShapeCase &c : kShapes)
        tunes += u"X:%1\r\n"_s.arg(++number) + kReelHeader + c.line + u"\r\n\r\n"_s;
    return tunes;
}

QString lastLine(const QString &text)
{
    // The music is appended last with no CRLF after it, so the last section is the line that was
    // given chords.
    return text.section(u"\r\n"_s, -1);
}

QString chorded(const QString &music, bool twoPerBar = false, const QString &header = kJigHeader)
{
    return lastLine(AddChords(header + music, twoPerBar).text);
}

bool isChordSymbol(const MusicSpan &span, const QString &line)
{
    // A quoted span counts as a chord symbol unless its first character inside the quotes is an
    // annotation position sign; an empty "" has a null first character and so counts as a chord.
    const QChar first = span.length > 2 ? line[span.start + 1] : QChar();
    return span.kind == MusicSpan::Kind::Quoted && !QStringView(u"^_<>@").contains(first);
}

// The spans that are not chord symbols, as text.
QStringList otherSpans(const QString &line)
{
    // Every span that is not a chord symbol, so a test can check that none of them was split or
    // changed.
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
    // G2B d2B spells G and c2e A2c spells A minor, so each bar takes that chord right after its
    // bar line, with one blank on each side.
    EXPECT_EQ(chorded(u"|:G2B d2B|c2e A2c|B2d G2B|A2F D3E:|"_s),
              u"|: \"G\" G2B d2B| \"Am\" c2e A2c| \"G\" B2d G2B| \"D\" A2F D3E:|"_s);
    EXPECT_EQ(chorded(u"G2B d2B|c2e A2c|"_s), u" \"G\" G2B d2B| \"Am\" c2e A2c|"_s)
        << "a line not opened by a bar line begins with a blank";
    // With two chords a bar, each bar of 6/8 also gets a chord before its second group of three
    // eighths.
    EXPECT_EQ(chorded(u"|:G2B d2B|c2e A2F|"_s, true), u"|: \"G\" G2B \"G\" d2B| \"C\" c2e \"D\" A2F|"_s);
    EXPECT_EQ(chorded(u"[|G2B d2B|c2e A2F|"_s, true), u"[| \"G\" G2B \"G\" d2B| \"C\" c2e \"D\" A2F|"_s)
        << "a line opened by [| has its first chord after it";
}

TEST(AddChords, EachBarsChordsSitInThatBarWhateverTheLineHolds)
{
    for (const ShapeCase &c : kShapes) {
        SCOPED_TRACE(c.why);
        // Each shape is given the reel header in D, the key its expected chords are written for.
        EXPECT_EQ(chorded(c.line, false, u"X:1\r\n"_s + kReelHeader), c.one);
        EXPECT_EQ(chorded(c.line, true, u"X:1\r\n"_s + kReelHeader), c.two);
    }
}

// The shapes above with chords engrave and play with no error they did not
// have without.
TEST(AddChords, ChordedShapesEngraveAndPlayAsBefore)
{
    const QString shapes = shapeTunes();
    // Verdict 0 is for the plain tunes and verdicts 1 and 2 are for one and two chords a bar, so
    // the loop index picks the matching verdict.
    const QList<ToolVerdict> verdicts = toolVerdicts({{shapes.toUtf8(), true},
                                                      {AddChords(shapes, false).text.toUtf8(), true},
                                                      {AddChords(shapes, true).text.toUtf8(), true}});
    for (int chords = 1; chords <= 2; ++chords) {
        SCOPED_TRACE(chords);
        // Only errors that appear with chords and not without them count, and there must be none.
        EXPECT_EQ(messageLines(errorsAddedByChords(verdicts[0], verdicts[chords])), QString());
    }
}

// However a bar line is written, each bar gets its own chords: the same as
// where the plain bar line stands.
TEST(AddChords, AnOddlyWrittenBarLineDividesTwoBarsLikeAPlainOne)
{
    // Each entry is the reason, an odd spelling and the plain bar line it must behave like.
    const std::tuple<const char *, QString, QString> barLines[] = {
        {"a double bar, then a bar line after a blank", u"|| |"_s, u"||"_s},
        {"three bar signs", u"|||"_s, u"||"_s},
        {"two double bars", u"|| ||"_s, u"||"_s},
        {"a thin and a thick bar", u"|[|"_s, u"||"_s},
        {"an end of repeat with two colons", u"::|"_s, u":|"_s},
        {"a start of repeat with two colons", u"|::"_s, u"|:"_s},
        {"a repeat sign written over two lines", u"||\\\r\n:"_s, u"||\r\n|:"_s},
        {"a start of repeat written with a blank", u"| :"_s, u"|:"_s},
        {"an end and a start of repeat written with a blank", u":| :"_s, u":|:"_s},
        {"a lone colon between notes, a dotted bar line", u": "_s, u"| "_s},
    };
    // The %1 sits between the first two bars, and the tune has four bars: one chord a bar gives 4
    // chords (8 quotes), two a bar give 8 chords (16 quotes).
    const QString tune = kReelHeader + u"d2f2 afdf %1g2b2 bgeg|a2f2 dfed|cAeA d4|]"_s;
    for (const auto &[why, odd, plain] : barLines) {
        for (const bool twoPerBar : {false, true}) {
            SCOPED_TRACE(why + (twoPerBar ? std::string(", two a bar") : std::string(", one a bar")));
            const QString expected = AddChords(tune.arg(plain), twoPerBar).text;
            // Putting the plain spelling back into the result lets the chord placement be compared
            // character for character.
            EXPECT_EQ(AddChords(tune.arg(odd), twoPerBar).text.replace(odd, plain), expected);
            EXPECT_EQ(expected.count(u'"'), twoPerBar ? 16 : 8) << "every bar has its chords";
        }
    }
    // The empty bar between "||" and "|" gets no chord, and neither does the last bar, which holds
    // a single note.
    EXPECT_EQ(chorded(u"G2B2 d2B2 || |c2e2 g2e2|d2f2 a2f2|G8|]"_s),
              u" \"G\" G2B2 d2B2 || | \"C\" c2e2 g2e2| \"D\" d2f2 a2f2|G8|]"_s);
    EXPECT_EQ(chorded(u"|:d2f g2e|e3|||fga gec|"_s), u"|: \"G\" d2f g2e|e3||| \"Am\" fga gec|"_s)
        << "a single note's bar gets none, the next its own";
    // A blank or a tab between "|" and ":" opening a line makes it a start of repeat, so the
    // chords match those after "|:".
    for (const QString &opening : {u"| :"_s, u"|\t:"_s}) {
        const QString line = opening + u"a^ga A2a | a^ga A2g | g^fg G2=g | g^fg G2B |"_s;
        for (const bool twoPerBar : {false, true}) {
            SCOPED_TRACE("a line opened by " + opening.toStdString() + (twoPerBar ? ", two a bar" : ", one a bar"));
            EXPECT_EQ(chorded(line, twoPerBar).replace(opening, u"|:"_s),
                      chorded(QString(line).replace(opening, u"|:"_s), twoPerBar));
        }
    }
}

// abcm2ps and abc2midi read a tab as a blank: a line written with tabs gets
// the chords of the same line written with blanks, which the test above
// compares with plain bar lines. A tab that opens the line stays there.
TEST(AddChords, ATabIsABlankToTheBarLinesAndTheNotes)
{
    const std::tuple<const char *, QString> lines[] = {
        {"a start of repeat", u"|\t:d2f2 afdf|g2b2 bgeg|a2f2 dfed|cAeA d4|]"_s},
        {"an end and a start of repeat", u"|d2f2 afdf:|\t:g2b2 bgeg|a2f2 dfed|cAeA d4|]"_s},
        {"a lone colon between tabs, a dotted bar line", u"|d2f2 afdf\t:\tg2b2 bgeg|a2f2 dfed|cAeA d4|]"_s},
        {"a lone colon between a tab and a blank", u"|d2f2 afdf\t: g2b2 bgeg|a2f2 dfed :\tcAeA d4|]"_s},
        {"a double bar, then a bar line after a tab", u"|d2f2 afdf||\t|g2b2 bgeg|a2f2 dfed|cAeA d4|]"_s},
        {"a tab opens the line", u"\t|:d2f2 afdf|g2b2 bgeg|a2f2 dfed|cAeA d4:|"_s},
        {"tabs between groups of notes", u"|d2f2\tafdf|g2b2\tbgeg|a2f2\tdfed|cAeA\td4|]"_s},
        {"a tab between a broken rhythm and a rolled note", u"|d2e f>\t~a b2a2|A3 B>\t~c d>ef|"_s},
        {"a broken rhythm and a rolled note end the bar before a tab", u"|d2f>~a3\t|g2b2 bgeg|"_s},
    };
    for (const auto &[why, line] : lines) {
        for (const bool twoPerBar : {false, true}) {
            SCOPED_TRACE(why + (twoPerBar ? std::string(", two a bar") : std::string(", one a bar")));
            // The tabs are turned into blanks and trimSpaces is applied, so only the chords and
            // their places are compared, not how the tabs were kept.
            EXPECT_EQ(trimSpaces(chorded(line, twoPerBar, kReelHeader).replace(u'\t', u' ')),
                      chorded(QString(line).replace(u'\t', u' '), twoPerBar, kReelHeader));
        }
    }
}

TEST(AddChords, OnlyMusicLinesChangeAndEveryOtherLineIsTrimmed)
{
    const QString text = u"X:1\r\n  T:Title  \r\nM:6/8\r\nK:G\r\nw: la \"Am\" la\r\nP:A\r\n%%beginps\r\n  /x 1 def  "
                         u"\r\n%%endps\r\n+: more  words  \r\n% G2B d2B\r\nG2B d2B|\r\n"_s;
    const QStringList lines = AddChords(text, false).text.split(u"\r\n"_s);
    // Adding chords never adds or removes a line, so the indexes below are the input's own lines.
    ASSERT_EQ(lines.size(), 13) << "the number of lines never changes";
    EXPECT_EQ(lines[1], u"T:Title"_s);
    EXPECT_EQ(lines[4], u"w: la \"Am\" la"_s);
    EXPECT_EQ(lines[7], u"  /x 1 def  "_s) << "a block is not even trimmed";
    EXPECT_EQ(lines[9], u"+: more  words  "_s) << "nor is a continuation";
    EXPECT_EQ(lines[10], u"% G2B d2B"_s);
    EXPECT_EQ(lines[11], u" \"G\" G2B d2B|"_s);
    EXPECT_EQ(lines[12], u""_s);
}

TEST(AddChords, AFieldsContinuationGetsNoChords)
{
    const QString text = u"X:1\r\nT:t\r\nN:first half of a note \\\r\nsecond half of the note.\r\nM:6/8\r\n"
                         u"L:1/8\r\nK:G\r\nG2B d2B|\r\nW:we go \\\r\nG2B d2B|\r\n+:A2c e2c|"_s;
    const QStringList lines = AddChords(text, false).text.split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[3], u"second half of the note."_s);
    EXPECT_EQ(lines[7], u" \"G\" G2B d2B|"_s);
    // Although it reads like music, this line continues the W: field above it and gets no chords.
    EXPECT_EQ(lines[9], u"G2B d2B|"_s);
    EXPECT_EQ(lines[10], u"+:A2c e2c|"_s);
}

// Text that abcm2ps reads as no music, whatever it holds: the free text
// after the empty line that ends a tune, and a header line before K: that is
// no field. %1 stands for the music line, which gets its chords.
TEST(AddChords, FreeTextAndHeaderTextComeBackExactly)
{
    const std::tuple<const char *, QString> texts[] = {
        {"thanks after the tune", u"X:1\r\n"_s + kReelHeader + u"%1\r\n\r\nThanks for playing these tunes"_s},
        {"free text keeps its blanks", u"X:1\r\n"_s + kReelHeader + u"%1\r\n\r\n  Thanks for playing  \r\n"_s},
        {"free text that reads like music, a field and a continuation",
         u"X:1\r\n"_s + kReelHeader + u"%1\r\n\r\nG2B d2B|c2e A2c|\r\nK:G\r\n+: more\r\n"_s},
        {"header text before K:",
         u"X:1\r\nT:Reel\r\nFrom my grandfather | play it twice \r\nM:4/4\r\nL:1/8\r\nK:D\r\n%1\r\n"_s},
        {"a tune after free text gets its chords",
         u"X:1\r\n"_s + kReelHeader + u"%1\r\n\r\nThanks for playing these tunes\r\n\r\nX:2\r\n"_s + kReelHeader
             + u"%1"_s},
    };
    // The music goes into each text through %1, and each withChords entry is indexed by the flag,
    // with false for one chord and true for two.
    const QString music = u"|d2f2 afdf|g2b2 bgeg|"_s;
    const QString withChords[] = {u"| \"D\" d2f2 afdf| \"Em\" g2b2 bgeg|"_s,
                                  u"| \"D\" d2f2 \"D\" afdf| \"G\" g2b2 \"Em\" bgeg|"_s};
    for (const auto &[why, text] : texts) {
        for (const bool twoPerBar : {false, true}) {
            SCOPED_TRACE(why + (twoPerBar ? std::string(", two a bar") : std::string(", one a bar")));
            // Everything apart from the %1 line must come back exactly as given, blanks included.
            EXPECT_EQ(AddChords(text.arg(music), twoPerBar).text, text.arg(withChords[twoPerBar]));
        }
    }
}

TEST(AddChords, OldChordSymbolsGoOnlyWhereNewOnesComeAndAnnotationsStay)
{
    // The old "Em" is dropped where the new chord goes, and the annotations "^Fine" and "_D.C."
    // stay after it.
    EXPECT_EQ(chorded(u"|\"^Fine\"\"Em\"G2B d2B|\"_D.C.\"c2e A2c|"_s),
              u"| \"G\" \"^Fine\"G2B d2B| \"Am\" \"_D.C.\"c2e A2c|"_s);
    EXPECT_EQ(chorded(u"|G2B d2B| % play \"Am\" here"_s), u"| \"G\" G2B d2B| % play \"Am\" here"_s)
        << "a comment keeps its quotes";
    const QString keyless = u"X:1\r\nK:none\r\n|\"Am\"G2B d2B|\r\nK:none\r\nc2e A2c|"_s;
    const AddedChords none = AddChords(keyless, false);
    // Every K:none line keeps its text unchanged, and keyNotHandled reports that a key was passed
    // over.
    EXPECT_EQ(none.text, keyless) << "K:none lines keep their chords and get none";
    EXPECT_TRUE(none.keyNotHandled);
    // An empty key gives no chords but does not count as a key that was not handled.
    const AddedChords empty = AddChords(u"X:1\r\nK:\r\n|\"Am\"G2B d2B|"_s, true);
    EXPECT_EQ(lastLine(empty.text), u"|\"Am\"G2B d2B|"_s) << "an empty key gives no chords";
    EXPECT_FALSE(empty.keyNotHandled);
}

TEST(AddChords, TheKeyAndMeterOfEachTuneAndTheLineTypes)
{
    // The second tune has its own X: and K:Em, so its bar gets the chord of E minor and not that
    // of the first tune's G.
    const QString text = kJigHeader + u"|G2B d2B|\r\n\r\nX:2\r\nK:Em\r\n|E2G B2G|"_s;
    EXPECT_EQ(lastLine(AddChords(text, false).text), u"| \"Em\" E2G B2G|"_s);

    // A Key, Meter or UnitLength line stores its value in the context, trimmed, for example "K:
    // Ador " becomes "Ador"; the other line types leave the context alone.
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
    // Every line hides bar signs and colons inside an inline field, grace group, decoration,
    // annotation or plus-form decoration, and has two real bars.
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
            // An even number of quotes shows that no chord was put inside a quoted annotation.
            EXPECT_EQ(result.count(u'"') % 2, 0);
            EXPECT_EQ(otherSpans(result), otherSpans(line)) << result.toStdString();
            const int chords = int(musicSpans(result).size() - musicSpans(line).size());
            // Two real bars give 2 new spans with one chord a bar and 4 with two, so none of the
            // masked signs made an extra bar.
            EXPECT_EQ(chords, twoPerBar ? 4 : 2) << result.toStdString();
        }
    }
}

TEST(AddChords, RandomLinesGivePositionsInsideTheLine)
{
    // The random lines mix notes, bar signs, brackets, quotes, decoration signs, numbers,
    // accidentals, blanks and comment signs, so many of them are malformed.
    const QString alphabet = u"abcdefgABCDEFGz|||:::[]{}\"!+(/23468^_=,'~- *%xT"_s;
    QRandomGenerator random(27);
    for (int n = 0; n < 3000; ++n) {
        QString line;
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i)
            line += alphabet[random.bounded(int(alphabet.size()))];
        SCOPED_TRACE(line.toStdString());
        bool openRepeat = random.bounded(2) == 1;
        // This is the pipeline the test follows: chord symbols are removed and masked spans are
        // hidden before the bars are analysed.
        const QString masked = maskedForBars(withoutChordSymbols(line));
        for (const BarRecord &bar : AnalyseMusicLine(masked, u"G"_s, u"6/8"_s, openRepeat)) {
            ASSERT_GE(bar.chordPos, 0);
            // Both positions may be as large as the line length plus one, but never below zero.
            ASSERT_LE(bar.chordPos, masked.size() + 1);
            ASSERT_GE(bar.halfPos, 0);
            ASSERT_LE(bar.halfPos, masked.size() + 1);
        }
        // The whole AddChords run is also made on each line, with one and two chords a bar in
        // turn, and any result it returns is accepted.
        AddChords(kJigHeader + line, n % 2 == 0);
    }
}

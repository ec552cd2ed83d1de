/*
 * Tests AnalyseMusicLine, CleanNote and ApplyKeySignature by feeding single ABC music lines and
 * checking the BarRecord fields each bar yields. These include repeat and ending flags, where a
 * chord would go, the "*" half mark in the tokens, short bars, the normalised key and meter, and
 * summaries of the pitches. The analyse helper starts each call with a closed repeat. Only the
 * open-repeat test threads the flag from one line into the next.
 */
#include "texttools/baranalysis.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Key G major and 4/4 are the defaults, so most cases pass only the line.
QList<BarRecord> analyse(const QString &line, const QString &key = u"G"_s, const QString &meter = u"4/4"_s)
{
    // A fresh flag on each call keeps a repeat left open by one case from marking the first bar of
    // another.
    bool openRepeat = false;
    return AnalyseMusicLine(line, key, meter, openRepeat);
}

} // namespace

TEST(BarAnalysis, BarsRepeatsEndingsAndChordPositions)
{
    const QList<BarRecord> repeats = analyse(u"|: a2 b2 | c2 d2 :: e2 f2 | g4 :|"_s);
    ASSERT_EQ(repeats.size(), 4);
    const bool starts[] = {true, false, true, false};
    const bool ends[] = {false, true, false, true};
    // Each position is the index of the first note after the bar line and its blank. For example,
    // "|: a2" puts 'a' at 3, and "| c2" after index 9 puts 'c' at 11.
    const int positions[] = {3, 11, 20, 28};
    const QString texts[] = {u"a2 b2"_s, u"c2 d2"_s, u"e2 f2"_s, u"g4"_s};
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(repeats[b].repeatStart, starts[b]);
        EXPECT_EQ(repeats[b].repeatEnd, ends[b]);
        EXPECT_EQ(repeats[b].chordPos, positions[b]) << "the blank after the bar line";
        // The tokens carry the half mark as "* ", so it is stripped here to compare only the
        // notes.
        EXPECT_EQ(QString(repeats[b].tokens).remove(u"* "_s), texts[b]);
    }
    EXPECT_EQ(analyse(u"abc::def"_s).value(1).chordPos, 6) << "just after the ::";

    const QList<BarRecord> ending = analyse(u"|1 c2 d2 e2 f2"_s);
    EXPECT_TRUE(ending[0].firstEnding);
    EXPECT_EQ(ending[0].chordPos, 3) << "just after the ending's digit";
    EXPECT_TRUE(analyse(u"|2 c2 d2 :|"_s)[0].secondEnding);
    // In "ab|1,3 cd" the 'c' sits at index 7, past the whole "1,3" list and its blank. The second
    // bar's 'e' sits at 16, after ":|2-4 ".
    EXPECT_EQ(analyse(u"ab|1,3 cd :|2-4 ef"_s).value(1).chordPos, 7) << "after the whole list of endings";
    EXPECT_EQ(analyse(u"ab|1,3 cd :|2-4 ef"_s).value(2).chordPos, 16);
}

TEST(BarAnalysis, ARepeatLeftOpenReachesTheNextMusicLine)
{
    // Each of these endings leaves a repeat open at the end of the line, a trailing tab included.
    for (const QString &end : {u"abc def ::"_s, u"abc def :|:"_s, u"abc def ::\t"_s}) {
        SCOPED_TRACE(end.toStdString());
        bool openRepeat = false;
        AnalyseMusicLine(end, u"G"_s, u"4/4"_s, openRepeat);
        EXPECT_TRUE(openRepeat);
        // The carried flag marks the next line's first bar as a repeat start and is cleared once
        // it has been used.
        EXPECT_TRUE(AnalyseMusicLine(u"ga bc"_s, u"G"_s, u"4/4"_s, openRepeat)[0].repeatStart);
        EXPECT_FALSE(openRepeat);
    }
}

TEST(BarAnalysis, TheHalfMarkAndItsPosition)
{
    struct HalfCase
    {
        const char *why;
        QString line;
        QString tokens;
        int halfPos;
    };
    // In each expected token string, notes are split one per token and "*" is placed where the
    // first half of the bar ends. A halfPos of 0 here means the position is not checked.
    const HalfCase cases[] = {
        {"eight unit notes", u"a b c d e f g a"_s, u"a b c d * e f g a"_s, 8},
        {"a dotted half note first", u"a6 b2"_s, u"* a6 b2"_s, 0},
        {"a triplet counts two", u"(3abc d"_s, u"(3 a b * c d"_s, 0},
        {"lengths with slashes", u"a/ b/ c d2 e2"_s, u"a/ b/ c * d2 e2"_s, 0},
        {"two beamed halves", u"G2B d2B"_s, u"G2 B * d2 B"_s, 4},
    };
    for (const HalfCase &c : cases) {
        SCOPED_TRACE(c.why);
        const BarRecord bar = analyse(c.line).first();
        EXPECT_EQ(bar.tokens, c.tokens);
        if (c.halfPos != 0) {
            EXPECT_EQ(bar.halfPos, c.halfPos);
        }
    }
    // halfPos is the index of the first note after the half point. In "a b c d e f g a", the 'e'
    // is at 8. In "G2B d2B", the 'd' is at 4.
    EXPECT_EQ(analyse(u"a b c d e f g a"_s)[0].halfPos, 8) << "just after the d";
    EXPECT_EQ(analyse(u"G2B d2B"_s)[0].halfPos, 4) << "just after G2B";
    // When the half mark falls before the first note, halfPos stays 0.
    EXPECT_EQ(analyse(u"a6 b2"_s)[0].halfPos, 0);
}

TEST(BarAnalysis, ShortBarsChordGroupsAndComments)
{
    // A bar that holds a bracketed chord group yields no tokens at all.
    EXPECT_TRUE(analyse(u"[ceg]2 abc"_s)[0].tokens.isEmpty()) << "a chord group";
    EXPECT_EQ(analyse(u"[K:D] abcd"_s)[0].tokens, u"a b * c d"_s) << "an inline field keeps the notes";
    // A bar filled by one note counts as short and has no first or last note.
    const BarRecord single = analyse(u"a8"_s)[0];
    EXPECT_TRUE(single.shortBar);
    EXPECT_TRUE(single.firstNote.isEmpty());
    EXPECT_TRUE(single.lastNote.isEmpty());
    EXPECT_TRUE(analyse(u"ab|cdefgabc"_s)[0].shortBar) << "a pick-up of 2 before 8";
    EXPECT_FALSE(analyse(u"abcdef|cdefgabc"_s)[0].shortBar) << "6 before 8 is no pick-up";
    // Text after '%' is dropped, so its "|x" makes no third bar, and the second bar's text is
    // trimmed.
    const QList<BarRecord> commented = analyse(u"abc | def % text|x"_s);
    ASSERT_EQ(commented.size(), 2);
    EXPECT_EQ(commented[1].barText, u"def"_s);
    // A lone bar line still yields one bar, and an empty line yields one bar with no tokens.
    EXPECT_EQ(analyse(u"|"_s).size(), 1);
    EXPECT_TRUE(analyse(u""_s)[0].tokens.isEmpty());
}

TEST(BarAnalysis, KeyMeterAndTheNotesWithTheSignature)
{
    // "Bb minor" becomes "Bbmin" and "C|" becomes 2/2. The signature then flats the B and the d in
    // pitchesKey.
    const BarRecord minor = analyse(u"B2 fd c2"_s, u"Bb minor"_s, u"C|"_s)[0];
    EXPECT_EQ(minor.key, u"Bbmin"_s);
    EXPECT_EQ(minor.meter, u"2/2"_s);
    EXPECT_EQ(minor.pitchesKey, u"_B f _d c"_s) << "BEADG";
    // A key with no note letters still gets "maj" appended and adds no accidentals.
    EXPECT_EQ(analyse(u"abc"_s, u"HP"_s)[0].key, u"HPmaj"_s);
    EXPECT_EQ(analyse(u"abc"_s, u"HP"_s)[0].pitchesKey, u"a b c"_s) << "no letters";
    EXPECT_EQ(analyse(u"abc"_s, u"G"_s, u"C"_s)[0].meter, u"4/4"_s);

    // Here pitches drops the lengths, highNote and lowNote are chosen by rank, and frequentNotes
    // holds "a" because it occurs twice.
    const BarRecord bar = analyse(u"^f2 a c'2 a C,"_s, u"D"_s)[0];
    EXPECT_EQ(bar.pitches, u"^f a c' a C,"_s);
    EXPECT_EQ(bar.highNote, u"c'"_s);
    EXPECT_EQ(bar.lowNote, u"C,"_s) << "an octave below ranks 19 lower";
    EXPECT_EQ(analyse(u"a ^f"_s)[0].lowNote, u"^f"_s) << "an accidental ranks by its own code";
    EXPECT_EQ(bar.frequentNotes, u"a"_s);
    // The first note keeps a trailing blank and the last note a leading one.
    EXPECT_EQ(bar.firstNote, u"^f "_s);
    EXPECT_EQ(bar.lastNote, u" C,"_s);
    // beatNotes holds the first note of each blank-separated group.
    EXPECT_EQ(analyse(u"ab cd ^ef"_s)[0].beatNotes, u"a c ^e"_s);
    EXPECT_EQ(analyse(u"ab\tcd ^ef"_s)[0].beatNotes, u"a c ^e"_s) << "a tab ends a group of notes as a blank does";
}

TEST(BarAnalysis, CleanNoteAndApplyKeySignature)
{
    // CleanNote splits runs of notes with blanks and keeps accidentals, octave marks, lengths,
    // rests and "(3". The "T", the "x" and a slur's "(" are dropped.
    const std::pair<QString, QString> notes[] = {
        {u"^c2d/e"_s, u"^c2 d/ e"_s}, {u"(3abc"_s, u"(3 a b c"_s}, {u"Tz2xA"_s, u"z2 A"_s}, {u"=B,"_s, u"=B,"_s},
        {u"(^G2A"_s, u"^G2 A"_s}, {u"(TG"_s, u"G"_s}, {u"^^g__b=c"_s, u"^^g __b =c"_s}, {u"^3/4c"_s, u"^3/4c"_s},
    };
    for (const auto &[text, cleaned] : notes)
        EXPECT_EQ(CleanNote(text), cleaned) << text.toStdString();
    // Signature letters that begin with F add a sharp and any others add a flat. A written
    // accidental gets one more, and a natural sign takes the signature's accidental away.
    const std::tuple<QString, QString, QString> keyed[] = {
        {u"^F c"_s, u"FC"_s, u"^^F ^c"_s}, {u"f =f"_s, u"F"_s, u"^f f"_s},
        {u"B b =e"_s, u"BE"_s, u"_B _b e"_s}, {u"=c d"_s, u""_s, u"c d"_s},
    };
    for (const auto &[text, letters, applied] : keyed)
        EXPECT_EQ(ApplyKeySignature(text, letters), applied) << text.toStdString();
}

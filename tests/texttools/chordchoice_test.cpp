/*
 * Tests the chord pickers on single groups of notes, ChooseChords on whole lines of bars, and
 * modeScale against the key signature table for every mode and tonic. bar builds a BarRecord
 * holding only a key, tokens and the short flag. chordsOf flattens the resulting ChordGrid into
 * one string per row, with its columns joined by "/", so a whole line compares in one assertion.
 */
#include "texttools/chordchoice.h"
#include "texttools/chordpickers.h"
#include "texttools/keysignature.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList split(const QString &words)
{
    // Splitting on a single blank, so an empty string gives one empty item.
    return words.split(u' ');
}

BarRecord bar(const QString &key, const QString &tokens, bool shortBar = false)
{
    BarRecord record;
    record.key = key;
    record.tokens = tokens;
    record.shortBar = shortBar;
    return record;
}

// Each bar's chords, the columns of a row joined by "/".
QStringList chordsOf(const QList<BarRecord> &bars, bool twoPerBar)
{
    // The grid has one row per bar, with a second column when twoPerBar is set.
    const ChordGrid grid = ChooseChords(bars, twoPerBar);
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList columns;
        for (int column = 0; column < grid.columnCount(); ++column)
            columns.append(grid.at(row, column));
        rows.append(columns.join(u'/'));
    }
    return rows;
}

// The order matches the rows of the suffix table in the signature test.
const QStringList kModes = {u"maj"_s, u"min"_s, u"mix"_s, u"dor"_s, u"phr"_s, u"lyd"_s, u"loc"_s};
// These are 21 spellings. The signature test expects each mode to take exactly 15 of them.
const QStringList kTonics = {u"C"_s, u"C#"_s, u"Db"_s, u"D"_s, u"D#"_s, u"Eb"_s, u"E"_s, u"E#"_s, u"Fb"_s,
                             u"F"_s, u"F#"_s, u"Gb"_s, u"G"_s, u"G#"_s, u"Ab"_s, u"A"_s, u"A#"_s, u"Bb"_s,
                             u"B"_s, u"B#"_s, u"Cb"_s};

} // namespace

TEST(ChordPickers, TheExamplesOfEachPicker)
{
    const QStringList cMajor = split(u"C D E F G A B"_s);
    const QStringList cMajorChords = split(u"C Dm Em F G Am Bdim"_s);
    // Each pair gives notes and the expected chord in C major. A rest with a triplet mark gets no
    // chord.
    const std::pair<QString, QString> major[] = {
        {u"E G C"_s, u"C"_s}, {u"A"_s, u"Am"_s},       {u"F A"_s, u"F"_s}, {u"D F"_s, u"F"_s},
        {u"B D"_s, u"G"_s},   {u"C2 E2 A2"_s, u"Am"_s}, {u"G B D F"_s, u"G"_s}, {u"Z2 (3"_s, u""_s},
    };
    for (const auto &[notes, chord] : major)
        EXPECT_EQ(ChordsMaj(cMajor, cMajorChords, notes), chord) << notes.toStdString();

    const QStringList aDorian = split(u"A B C D E F G"_s);
    const QStringList aDorianChords = split(u"Am Bm C D Em F#dim G"_s);
    const std::pair<QString, QString> dorian[] = {
        {u"B2 C D"_s, u"Bm"_s}, {u"^F2 A B"_s, u"Am"_s}, {u"G2 E"_s, u"Em"_s}, {u"A2 C E"_s, u"Am"_s}, {u""_s, u""_s},
    };
    for (const auto &[notes, chord] : dorian)
        EXPECT_EQ(ChordsDor(aDorian, aDorianChords, notes), chord) << notes.toStdString();

    const QStringList eMinor = split(u"E F G A B C D"_s);
    const QStringList eMinorChords = split(u"Em F#dim G A Bm C D"_s);
    // Each triple gives notes, the chord before and the expected chord. "F2 A D2 F" gives D after
    // Em but Bm after D, so the chord before changes the pick.
    const std::tuple<QString, QString, QString> minor[] = {
        {u"E2 F D"_s, u""_s, u"Em"_s},   {u"E2 F D"_s, u"D"_s, u"Em"_s},  {u"F2 A D2 F"_s, u"Em"_s, u"D"_s},
        {u"F2 A D2 F"_s, u"D"_s, u"Bm"_s}, {u"B2 D"_s, u""_s, u"Em"_s},   {u"B2 D"_s, u"Bm"_s, u"Bm"_s},
        {u"A2 C"_s, u""_s, u"A"_s},      {u"A2"_s, u""_s, u"A"_s},        {u"A2"_s, u"Bm"_s, u"Bm"_s},
        {u"G B"_s, u""_s, u"Bm"_s},
    };
    for (const auto &[notes, previous, chord] : minor)
        EXPECT_EQ(ChordsMin(eMinor, eMinorChords, notes, previous), chord)
            << notes.toStdString() << " after " << previous.toStdString();

    const QStringList dMixolydian = split(u"D E F G A B C"_s);
    const QStringList dMixolydianChords = split(u"D Em F#dim G A7 Bm C"_s);
    // "D F A" gives D with no chord before, but C when C came before.
    const std::tuple<QString, QString, QString> mixolydian[] = {
        {u"D F A"_s, u""_s, u"D"_s}, {u"D F A"_s, u"C"_s, u"C"_s}, {u"E G"_s, u""_s, u"C"_s}, {u"E G"_s, u"G"_s, u"A7"_s},
    };
    for (const auto &[notes, previous, chord] : mixolydian)
        EXPECT_EQ(ChordsMix(dMixolydian, dMixolydianChords, notes, previous), chord)
            << notes.toStdString() << " after " << previous.toStdString();
    EXPECT_EQ(ChordsLoc(eMinor, eMinorChords, u"G B"_s, {}), u"Bm"_s) << "the four share one list";
}

TEST(ChordChoice, TheLineExamples)
{
    struct LineCase
    {
        const char *why;
        QList<BarRecord> bars;
        bool twoPerBar;
        QStringList chords;
    };
    // With two chords a bar, "*" splits the tokens into halves, and a bar without it gets only a
    // first chord, as "Am/" shows. A short bar and an empty bar get no chord.
    const LineCase cases[] = {
        {"G major, one chord a bar",
         {bar(u"Gmaj"_s, u"G2 B d2 B"_s), bar(u"Gmaj"_s, u"c2 e A2 c"_s), bar(u"Gmaj"_s, u"B2 d G2 B"_s),
          bar(u"Gmaj"_s, u"A2 F D3 E"_s), bar(u"Gmaj"_s, u"G4"_s, true), bar(u"Gmaj"_s, u""_s)},
         false, {u"G"_s, u"Am"_s, u"G"_s, u"D"_s, u""_s, u""_s}},
        {"G major, two chords a bar",
         {bar(u"Gmaj"_s, u"g2 b * d2 b"_s), bar(u"Gmaj"_s, u"c2 e * A2 F"_s), bar(u"Gmaj"_s, u"* G6 B2"_s),
          bar(u"Gmaj"_s, u"c2 e A2 c"_s), bar(u"Gmaj"_s, u"B2 d * G2 B"_s)},
         true, {u"G/G"_s, u"C/D"_s, u"G/G"_s, u"Am/"_s, u"G/G"_s}},
        {"E minor weighs the chord before",
         {bar(u"Emin"_s, u"E2 G B2 G"_s), bar(u"Emin"_s, u"F2 A D2 F"_s), bar(u"Emin"_s, u"F2 A D2 F"_s),
          bar(u"Emin"_s, u"D2 F A2 D"_s)},
         false, {u"Em"_s, u"D"_s, u"Bm"_s, u"D"_s}},
        {"D mixolydian keeps the chord on degree 7",
         {bar(u"Dmix"_s, u"D2 F A2 F"_s), bar(u"Dmix"_s, u"C2 E G2 E"_s), bar(u"Dmix"_s, u"D2 F A2 F"_s)}, false,
         {u"D"_s, u"C"_s, u"C"_s}},
        {"a tonic the mode does not take", {bar(u"HPmaj"_s, u"G2 B d2 B"_s)}, false, {u""_s}},
        {"an empty key", {bar(u""_s, u"G2 B d2 B"_s)}, true, {u"/"_s}},
        {"a mode outside the seven", {bar(u"Gmaj"_s, u"G2 B d2 B"_s), bar(u"Cxyz"_s, u"C E G"_s)}, false,
         {u"*"_s}},
        {"lower-case letters count", {bar(u"Cmaj"_s, u"e g c'"_s)}, false, {u"C"_s}},
    };
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(chordsOf(c.bars, c.twoPerBar), c.chords);
    }
    EXPECT_TRUE(ChooseChords({bar(u"none"_s, u"abc"_s)}, false).isKeyNotHandled());
    // Degree 6 of D# dorian is spelled B#, keeping each letter once in the scale.
    EXPECT_EQ(modeScale(u"D#"_s, u"dor"_s).chords.value(5), u"B#dim"_s);
    EXPECT_EQ(modeScale(u"D"_s, u"dor"_s).chords, split(u"Dm Em F G Am Bdim C"_s));
    EXPECT_EQ(modeScale(u"C#"_s, u"maj"_s).chords, split(u"C# D#m E#m F# G# A#m B#dim"_s));
}

// Every tonic a mode takes has a scale whose letters run once through A to
// G from the tonic's, each chord's root spelled as the key table signs it.
TEST(ChordChoice, EveryModeTakesItsFifteenTonicsWithTheirSignature)
{
    // There is one row of chord suffixes per mode, in kModes order, and one entry per degree. "-"
    // means no suffix, and mixolydian's fifth takes "7".
    const QStringList suffixes[] = {
        split(u"- m m - - m dim"_s), split(u"m dim - - m - -"_s), split(u"- m dim - 7 m -"_s),
        split(u"m m - - m dim -"_s), split(u"m - - m m - m"_s),   split(u"- m m m - m m"_s),
        split(u"m - m m - - m"_s),
    };
    for (qsizetype m = 0; m < kModes.size(); ++m) {
        int taken = 0;
        for (const QString &tonic : kTonics) {
            const ModeScale scale = modeScale(tonic, kModes[m]);
            const std::optional<QString> signature = keySignatureLetters(tonic + kModes[m]);
            // A tonic has a scale exactly when the table gives its key a signature, so untaken
            // tonics are skipped.
            EXPECT_EQ(scale.letters.isEmpty(), !signature) << (tonic + kModes[m]).toStdString();
            if (scale.letters.isEmpty())
                continue;
            ++taken;
            // A signature that begins with F is taken as sharps and any other as flats.
            const QChar accidental = signature->startsWith(u'F') ? u'#' : u'b';
            for (int d = 0; d < 7; ++d) {
                SCOPED_TRACE((tonic + kModes[m] + u" degree "_s + QString::number(d + 1)).toStdString());
                // Letters run from the tonic's, wrapping after G. For tonic D and d = 5, (3 + 5) %
                // 7 = 1 gives B.
                const QChar letter = QChar(u'A' + (tonic[0].unicode() - u'A' + d) % 7);
                EXPECT_EQ(scale.letters[d], QString(letter));
                // A root gets the signature's accidental only when its letter is in the signature.
                const QString root = signature->contains(letter) ? letter + QString(accidental) : QString(letter);
                const QString suffix = suffixes[m][d] == u"-" ? QString() : suffixes[m][d];
                EXPECT_EQ(scale.chords[d], root + suffix);
            }
        }
        EXPECT_EQ(taken, 15) << kModes[m].toStdString();
    }
}

/*
 * Tests the tablature writer and reader as a pair. WriteTablatureFile fills a template with a
 * TablatureDefinition's title, definition block, cell table, keys, description and sizes.
 * ReadTablatureFile parses such text back into an optional definition, which is empty when the
 * text cannot be applied. Most tests write, read and write again, expecting the very same text, so
 * whatever the writer emits the reader must recover exactly. The helpers build a two-pitch sample,
 * write with the fixture template, split on CRLF, and wrap hand-written definition lines in the
 * two blocks the reader requires. A seeded generator drives a 300-case round trip that also checks
 * a normal form of pitch numbers and description blanks.
 */
#include "tablature/tablaturefile.h"

#include "tablaturefixtures.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

// Six holes, two octaves from D, with pitch numbers 1 for D and 2 for C, so the pitch order is D
// then C, as the first test's "%Instrument" lines expect.
TablatureDefinition sampleDefinition()
{
    TablatureDefinition sample = TablatureDefinition::withCounts(6, 2, TablatureKeys::indexOf("D"));
    sample.pitchNumbers[TablatureKeys::indexOf("D")] = 1;
    sample.pitchNumbers[TablatureKeys::indexOf("C")] = 2;
    return sample;
}

QString write(const TablatureDefinition &definition)
{
    // The fixture template puts each placeholder on a line of its own, so every replacement shows
    // as whole lines; the folder argument is what a picture path is made relative to as {app}.
    return WriteTablatureFile(definition, placeholderTemplate(), "/opt/fiddlecrest");
}

QStringList linesOf(const QString &text)
{
    // Only CRLF splits lines, because that is what the writer joins with; the first test's
    // expected list shows there is no trailing empty element.
    return text.split("\r\n");
}

// The two blocks the reader needs around a definition block's lines.
QString fileWith(const QStringList &definitionLines, const QString &table = "8#000000")
{
    // The definition block comes before the table block, and the default table is one row of six
    // codes.
    return "%fidcx-begin\r\n" + definitionLines.join("\r\n") + "\r\n%fidcx-end\r\n"
         + "%fidcx-table-begin\r\n" + table + "\r\n%fidcx-table-end\r\n";
}

} // namespace

TEST(TablatureFile, SampleDefinitionGivesExactlyTheseLines)
{
    // With two octaves, the octave placeholder gives 24 (two octaves of twelve notes) and the
    // holes placeholder gives 6; an empty description is written as "% ", and 15 and 8 are the
    // default key and title sizes.
    QStringList expected{"%fidcx-title-begin", "(INSTRUMENT)", "%fidcx-title-end",
                         "%fidcx-begin", "%blk=", "%nbholes=6", "%nboct=2", "%offset=D", "%kspace=28",
                         "%<noTabs>", "%Instrument D", "%Instrument C", "%fidcx-end",
                         "%fidcx-table-begin"};
    // Each octave has a header line and then twelve rows, one for each semitone, with one digit
    // for each of the six holes; every cell of a fresh withCounts definition is written as 0.
    for (const char *octave : {"% --- Octave  1", "% --- Octave  2"}) {
        expected << octave;
        for (int note = 0; note < 12; ++note)
            expected << "8#000000";
    }
    expected << "%fidcx-table-end" << "24" << "6"
             << "%fidcx-keys-begin"
             << "tablature #1 pitch=D 28 0  60 instrum_header instrum_note"
             << "tablature #2 pitch=C 28 0  60 instrum_header instrum_note"
             << "%fidcx-keys-end"
             << "%fidcx-descr-begin" << "% " << "%fidcx-descr-end"
             << "%fidcx-ksize-begin" << "15" << "%fidcx-ksize-end"
             << "%fidcx-titlesize-begin" << "8" << "%fidcx-titlesize-end";
    EXPECT_EQ(linesOf(write(sampleDefinition())), expected);
}

TEST(TablatureFile, PitchesAreWrittenInNumberOrderAndDirectivesRenumbered)
{
    TablatureDefinition definition = sampleDefinition();
    // Clearing the sample's pitches leaves only the three below, numbered 1, 3 and 7 with gaps,
    // which the writer must still put in number order.
    definition.pitchNumbers = {};
    definition.pitchNumbers[TablatureKeys::indexOf("F#")] = 3;
    definition.pitchNumbers[TablatureKeys::indexOf("C#,")] = 1;
    definition.pitchNumbers[TablatureKeys::indexOf("D,,")] = 7;
    // The keys block renumbers them 1, 2 and 3, whatever numbers they had.
    const QStringList lines = linesOf(write(definition));

    const QStringList pitchLines = lines.filter(QRegularExpression("^%Instrument "));
    EXPECT_EQ(pitchLines, (QStringList{"%Instrument C#,", "%Instrument F#", "%Instrument D,,"}));
    // A key longer than one character gets twice the spacing.
    EXPECT_EQ(lines.filter("tablature #"),
              (QStringList{"tablature #1 pitch=C#,  56 0  60 instrum_header instrum_note",
                           "tablature #2 pitch=F#  56 0  60 instrum_header instrum_note",
                           "tablature #3 pitch=D,,  56 0  60 instrum_header instrum_note"}));
}

TEST(TablatureFile, DescriptionLinesGetOneCommentBlank)
{
    struct Case
    {
        const char *why;
        QString description;
        QString written;
        QString readBack;
    };
    // The writer puts "%" before a line that already begins with a blank, and "% " before any
    // other line. The reader drops the "%", so each line it reads back begins with a blank, for
    // example "x" becomes " x". Written again, " x" is still "% x", which is why saving a second
    // time does not add another blank.
    const Case cases[] = {
        {"empty", "", "% ", " "},
        {"plain line", "x", "% x", " x"},
        {"leading blank kept once", " x", "% x", " x"},
        {"two lines", "a\r\nb", "% a\r\n% b", " a\r\n b"},
        {"empty middle line", "a\r\n\r\nb", "% a\r\n% \r\n% b", " a\r\n \r\n b"},
        {"indented lines keep their blanks", "   x\r\n  y", "%   x\r\n%  y", "   x\r\n  y"},
        {"blanks after a typed percent sign stay", "50%    off", "% 50%    off", " 50%    off"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        TablatureDefinition definition = sampleDefinition();
        definition.description = c.description;
        const QString text = write(definition);
        EXPECT_TRUE(text.contains("%fidcx-descr-begin\r\n" + c.written + "\r\n%fidcx-descr-end"));
        const std::optional<TablatureDefinition> read = ReadTablatureFile(text);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->description, c.readBack);
        // This second write starts from the text that was read back, so any blank the reader adds
        // would show up here.
        EXPECT_EQ(write(*read), text) << "saving again must not grow the text";
    }
}

// Markers count only as lines of their own and placeholders only in the
// template: quoted in a description, they are text like any other.
TEST(TablatureFile, MarkersAndPlaceholdersInADescriptionStayText)
{
    // Moves the description placeholder to the top of the template, ahead of both blocks, so that
    // marker lines quoted in the description come before the real markers.
    const QString descriptionFirst =
        "<__!description!__>\r\n" + QString(placeholderTemplate()).remove("\r\n<__!description!__>");
    // Each description begins with a blank, so it is already in the form the reader returns and
    // whole definitions can be compared. The last two quote placeholders, which must not be
    // replaced a second time.
    const char *descriptions[] = {
        " see %fidcx-descr-end below",
        " %fidcx-descr-end\r\n %fidcx-end\r\n %fidcx-begin\r\n %fidcx-table-begin\r\n %fidcx-ksize-begin",
        " size <__!ksize!__>, title <__!titlesize!__>",
        " <__!description!__> and <__!table!__>",
    };
    for (const QString &templateText : {placeholderTemplate(), descriptionFirst}) {
        for (const char *description : descriptions) {
            SCOPED_TRACE(description);
            TablatureDefinition definition = whistleDefinition();
            definition.description = description;
            const QString text = WriteTablatureFile(definition, templateText, "/opt/fiddlecrest");
            // A quoted marker is written after "%" and a blank, so it never forms a line of its
            // own; exactly one real marker line for each block must remain.
            EXPECT_EQ(linesOf(text).count("%fidcx-ksize-begin"), 1) << text.toStdString();
            EXPECT_EQ(linesOf(text).count("%fidcx-table-begin"), 1) << text.toStdString();
            const std::optional<TablatureDefinition> read = ReadTablatureFile(text);
            ASSERT_TRUE(read);
            EXPECT_EQ(*read, definition);
            EXPECT_EQ(WriteTablatureFile(*read, templateText, "/opt/fiddlecrest"), text);
        }
    }
}

// A pitch listed twice by hand is read once, where it first stands, so the
// pitches after it keep the numbers that -T names.
TEST(TablatureFile, APitchListedTwiceIsReadOnceAtItsFirstLine)
{
    // Each case lists the pitch lines and the lines expected after one read and one write; the
    // pitch name W stays on every line that is written.
    const struct
    {
        const char *why;
        QStringList pitchLines;
        QStringList written;
    } cases[] = {
        {"again at the end", {"%W D", "%W C", "%W D"}, {"%W D", "%W C"}},
        {"again next to it", {"%W D", "%W D", "%W C", "%W G"}, {"%W D", "%W C", "%W G"}},
        {"eight pitches and a repeat fit", {"%W C", "%W D", "%W E", "%W F", "%W G", "%W A", "%W B", "%W C,", "%W C"},
         {"%W C", "%W D", "%W E", "%W F", "%W G", "%W A", "%W B", "%W C,"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<TablatureDefinition> read =
            ReadTablatureFile(fileWith(QStringList{"%nbholes=6"} + c.pitchLines));
        ASSERT_TRUE(read);
        const QString text = write(*read);
        EXPECT_EQ(linesOf(text).filter(QRegularExpression("^%W ")), c.written);
        // Checks that what was written reads back and writes to the same text.
        EXPECT_EQ(write(*ReadTablatureFile(text)), text);
    }
}

TEST(TablatureFile, PictureInTheProgramFolderIsWrittenWithAppMarker)
{
    TablatureDefinition definition = sampleDefinition();
    // The blanks around the path are trimmed, and a path inside the program folder is written
    // relative to it under {app}.
    definition.blankScorePicture = "  /opt/fiddlecrest/img/blank.png ";
    const QString text = write(definition);
    EXPECT_TRUE(linesOf(text).contains("%blk={app}/img/blank.png"));
    // Reading keeps the {app} form and does not turn it back into the absolute path.
    EXPECT_EQ(ReadTablatureFile(text)->blankScorePicture, "{app}/img/blank.png");
}

TEST(TablatureFile, InstrumentNamesSurviveTheRoundTrip)
{
    // Names with a blank, or that begin with a header word, were lost or
    // taken for header lines when the name was read up to the first blank.
    for (const QString name : {"Low D", "offset", "nbholes 2", "blk", "kspace x", "A-b_c 9"}) {
        SCOPED_TRACE(name.toStdString());
        TablatureDefinition definition = sampleDefinition();
        definition.instrumentName = name;
        const std::optional<TablatureDefinition> read = ReadTablatureFile(write(definition));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->instrumentName, name);
        // The same pitches and hole count show that a name such as "nbholes 2" was not taken for a
        // header line and did not swallow a pitch line.
        EXPECT_EQ(read->pitchesInOrder(), definition.pitchesInOrder());
        EXPECT_EQ(read->holeCount, 6);
    }
}

TEST(TablatureFile, ReadsHeaderValuesWithinTheirRanges)
{
    struct Case
    {
        const char *why;
        QStringList extraLines;
        int holes;
        int octaves;
        QString spacing;
    };
    // A bad value falls back to its default or is limited to its range. 99 holes become 12, nine
    // octaves become 4, and a spacing of 40 is not offered and becomes 28, while 31 is kept. The
    // cell count follows the limits, for example 12 × 3 × 12 = 432.
    const Case cases[] = {
        {"no octave or spacing line", {}, 6, 2, "28"},
        {"too many holes", {"%nboct=3", "%kspace=31"}, 12, 3, "31"},
        {"spacing not offered", {"%kspace=40"}, 12, 2, "28"},
        {"octaves above four", {"%nboct=9"}, 12, 4, "28"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The cases that have extra lines use a hole count of 99, so each of them also checks the
        // 12-hole limit.
        const QString holes = c.extraLines.isEmpty() ? "%nbholes=6" : "%nbholes=99";
        const std::optional<TablatureDefinition> read = ReadTablatureFile(fileWith(QStringList{holes} + c.extraLines));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->holeCount, c.holes);
        EXPECT_EQ(read->octaveCount, c.octaves);
        EXPECT_EQ(read->noteSpacing, c.spacing);
        EXPECT_EQ(read->cells.size(), c.holes * c.octaves * 12);
        // There is no description block, so the description is read as empty.
        EXPECT_TRUE(read->description.isEmpty());
    }
}

TEST(TablatureFile, SizesOutsideTheirListsKeepTheDefaults)
{
    // A key size of 20 is not in the list and gives way to the default 15, while a title size of
    // 10 is kept.
    const QString text = fileWith({"%nbholes=6"}) + "%fidcx-ksize-begin\r\n20\r\n%fidcx-ksize-end\r\n"
                       + "%fidcx-titlesize-begin\r\n10\r\n%fidcx-titlesize-end\r\n";
    const std::optional<TablatureDefinition> read = ReadTablatureFile(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->keySize, "15");
    EXPECT_EQ(read->titleSize, "10");
}

TEST(TablatureFile, TableCodesFillCellsInOrderAcrossLines)
{
    // A short line shifts the later cells; codes past the grid are dropped;
    // a character that is no code leaves its cell open.
    const QString table = "% --- Octave  1\r\n8#2210\r\n8#x3\r\n" + QString("8#") + QString(200, '7');
    // With three holes and one octave there are 36 cells. The octave header line is not read as
    // codes. "2210" fills cells 0–3, and the next line goes on at cell 4 without padding the short
    // row. There "x" leaves cell 4 open, which reads as '0', and "3" fills cell 5. Of the 200
    // sevens, the first 30 fill cells 6–35 and the other 170 are dropped.
    const std::optional<TablatureDefinition> read = ReadTablatureFile(fileWith({"%nbholes=3", "%nboct=1"}, table));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->cells.size(), 36);
    EXPECT_EQ(read->cells.left(8), QByteArray("22100377"));
    EXPECT_EQ(read->cells.mid(8), QByteArray(28, '7'));
}

TEST(TablatureFile, RefusesFilesItCannotApply)
{
    struct Case
    {
        const char *why;
        QString text;
    };
    // Each text lacks something the reader requires, or names a key that is not in the key list,
    // or holds nine distinct pitches where eight is the most that fit.
    const Case cases[] = {
        {"empty", ""},
        {"an ABC tune", "X:1\r\nT:Reel\r\nK:D\r\nDEF|\r\n"},
        {"no definition block", "%nbholes=6\r\n"},
        {"hole count without '='", fileWith({"%nbholes 6"})},
        {"definition block not ended", "%fidcx-begin\r\n%nbholes=6\r\n%fidcx-table-begin\r\n8#0\r\n%fidcx-table-end\r\n"},
        {"no table block", "%fidcx-begin\r\n%nbholes=6\r\n%fidcx-end\r\n"},
        {"lowest note outside the keys", fileWith({"%nbholes=6", "%offset=H"})},
        {"pitch outside the keys", fileWith({"%nbholes=6", "%Whistle Z"})},
        {"pitch line without a key", fileWith({"%nbholes=6", "%Whistle"})},
        {"nine pitches", fileWith(QStringList{"%nbholes=6"} + QStringList{"%W C", "%W D", "%W E", "%W F", "%W G",
                                                                           "%W A", "%W B", "%W C,", "%W D,"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(ReadTablatureFile(c.text));
    }
}

TEST(TablatureFile, ReadsFilesWithOtherLineEnds)
{
    const QString text = write(whistleDefinition());
    for (const QString &lineEnd : {QString("\n"), QString("\r")}) {
        // A file with LF or CR line ends alone reads as the same definition as one with CRLF.
        const std::optional<TablatureDefinition> read = ReadTablatureFile(QString(text).replace("\r\n", lineEnd));
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, whistleDefinition());
    }
}

TEST(TablatureFile, MissingPlaceholdersAreNamed)
{
    EXPECT_TRUE(missingPlaceholders(placeholderTemplate()).isEmpty());
    // Only the two placeholders that were removed are reported, table first.
    EXPECT_EQ(missingPlaceholders(QString(placeholderTemplate()).remove("<__!table!__>").remove("<__!holes!__>")),
              (QStringList{"<__!table!__>", "<__!holes!__>"}));
}

namespace {

class RandomDefinitions
{
public:
    TablatureDefinition next()
    {
        // Hole counts 3–12, octave counts 1–4 and a lowest key index of 0–35, with each range
        // inclusive.
        TablatureDefinition definition = TablatureDefinition::withCounts(among(3, 12), among(1, 4), among(0, 35));
        // The cells hold the codes 0, 1, 2, 3 and 7.
        for (char &cell : definition.cells)
            cell = "01237"[among(0, 4)];
        // The numbers are shuffled and distinct, so no two pitches share one. A key drawn twice
        // keeps its later number, which can leave gaps that normalForm closes.
        QList<int> numbers{1, 2, 3, 4, 5, 6, 7, 8};
        std::shuffle(numbers.begin(), numbers.end(), m_random);
        const int pitchCount = among(0, 8);
        for (int i = 0; i < pitchCount; ++i)
            definition.pitchNumbers[among(0, 35)] = numbers.at(i);
        // Only pitch lines carry the name: a file without pitches names no instrument.
        if (pitchCount > 0)
            definition.instrumentName = normalInstrumentName(text("Ab9 -_", among(0, 16)));
        definition.noteSpacing = pick(noteSpacingValues());
        definition.keySize = pick(keySizeValues());
        definition.titleSize = pick(titleSizeValues());
        // Descriptions of 0–30 characters mix blanks, percent signs and CRLF line breaks, so they
        // can be empty or have empty lines.
        definition.description = text("ab %\n", among(0, 30)).replace("\n", "\r\n");
        // Covers a missing picture, one under {app} and one outside the program folder.
        definition.blankScorePicture = pick({"", "{app}/img/a.png", "/home/me/b.png"});
        definition.isTemplate = among(0, 1) == 1;
        return definition;
    }

private:
    // Both bounds are included, so among(0, 4) gives one of five values.
    int among(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    QString pick(const QStringList &values) { return values.at(among(0, int(values.size()) - 1)); }
    QString text(const QString &alphabet, int length)
    {
        QString result;
        for (int i = 0; i < length; ++i)
            result += alphabet.at(among(0, int(alphabet.size()) - 1));
        return result;
    }

    // The fixed seed gives the same 300 definitions on every run.
    std::mt19937 m_random{20261214};
};

// What a file can keep: pitches numbered 1..n, description lines that begin
// with one blank.
TablatureDefinition normalForm(TablatureDefinition definition)
{
    // Renumbers the pitches 1..n in their existing order, so numbers {3, 7} become {1, 2}.
    const QList<int> pitches = definition.pitchesInOrder();
    definition.pitchNumbers = {};
    for (int i = 0; i < pitches.size(); ++i)
        definition.pitchNumbers[pitches.at(i)] = i + 1;
    QStringList lines;
    for (const QString &line : definition.description.split("\r\n"))
        lines << (line.startsWith(' ') ? line : " " + line);
    definition.description = lines.join("\r\n");
    return definition;
}

} // namespace

TEST(TablatureFile, WritingWhatWasReadGivesTheSameText)
{
    RandomDefinitions random;
    for (int i = 0; i < 300; ++i) {
        const TablatureDefinition definition = random.next();
        const QString text = write(definition);
        const std::optional<TablatureDefinition> read = ReadTablatureFile(text);
        ASSERT_TRUE(read) << i;
        // The first check is that writing is stable after one read for any definition, even one
        // that is not in normal form.
        ASSERT_EQ(write(*read), text) << i;

        const TablatureDefinition normal = normalForm(definition);
        // The second check is that a definition already in normal form reads back equal in every
        // field.
        ASSERT_EQ(ReadTablatureFile(write(normal)), normal) << i;
    }
}

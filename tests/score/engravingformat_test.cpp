/*
 * Tests the conversion between an EngravingFormat and the text of an abcm2ps format file.
 * engravingFormatText writes the text with CRLF line ends, and readEngravingFormat reads it back
 * onto a starting format, reporting the first line it could not take. writeWorkingFormat and
 * writeEngravingFormat put the text on disk. The last test runs the real abcm2ps on a written
 * file, so that program must be on the path.
 */
#include "score/engravingformat.h"

#include "testpaths.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Format = EngravingFormat;

// Every setting away from its initial value.
Format changedFormat()
{
    Format format;
    // Each distance is stored as its text plus a slider value of ten times the number, rounded:
    // "1.5" gives 15 and "12.8" gives 128.
    const char *distances[Format::kRows] = {"1.5", "2", "1.2", "0.8", "12.8", "1.1", "0.7", "0.9"};
    for (int row = 0; row < Format::kRows; ++row)
        format.distances[row] = {QString::fromLatin1(distances[row]), qRound(QString::fromLatin1(distances[row]).toDouble() * 10)};
    // A font is a name, an optional size and two style flags, the second of which is italic;
    // fonts[0] sets both flags and fonts[1] has no size, so both paths of the writer are covered.
    format.fonts[0] = {"Times Roman", "12", true, true};
    format.fonts[1] = {"Helvetica", std::nullopt, false, true};
    format.fonts[2] = {"Courier", "9", false, false};
    format.fonts[3] = {"Palatino Bold", "11", false, false};
    format.fonts[4] = {"Times Italic", "10", false, false};
    format.fonts[5] = {"Helvetica Bold", "22", false, false};
    format.fonts[6] = {"Times Roman", "14", false, false};
    format.fonts[7] = {"Bookman Light", "9", false, false};
    format.scale = 60;
    format.staffSep = "40";
    format.staffSepSlider = 40;
    format.paper = Format::Paper::A5;
    format.landscape = true;
    format.header = {"$P0", "Reels", "$P1"};
    format.footer = {"left", "", "right"};
    format.titleLeft = true;
    format.printXrefs = true;
    format.composer = Format::Alignment::Left;
    format.printParts = false;
    format.musicOnly = true;
    format.addTablature = true;
    format.tablature = 1;
    format.continueAll = true;
    format.splitTune = true;
    format.printTempo = false;
    format.oneTunePerPage = true;
    format.handWritten = "measurenb 0\r\n% kept as it stands\r\n";
    return format;
}

QString goldenFormat()
{
    return QString::fromUtf8(readBytes(testDataPath("score/golden.fmt")));
}

} // namespace

TEST(EngravingFormat, WritesEveryLineInItsOrderWithDecimalPointsInAnyLocale)
{
    // The French locale writes decimal commas, so making it the default shows that numbers still
    // come out with points; the old default is restored right after writing, so later tests run in
    // it.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    Format format = changedFormat();
    // The golden file holds the text for scale 75 and Letter paper, so these two values are set
    // back from changedFormat's.
    format.scale = 75;
    format.paper = Format::Paper::Letter;
    const QString text = engravingFormatText(format);
    QLocale::setDefault(before);
    EXPECT_EQ(text, goldenFormat());
}

TEST(EngravingFormat, AnUntouchedWindowWritesOnlyTheLinesAlwaysWritten)
{
    // A default format writes only scale, the page size, header, footer and aligncomposer; the
    // header has $P0 and $P1 around a blank middle, and the text ends with an empty line.
    EXPECT_EQ(engravingFormatText(Format()),
              "scale 0.75\r\npagewidth 21cm\r\npageheight 29.7cm\r\nheader $P0\t \t$P1\r\nfooter \t\t\r\n"
              "aligncomposer 1\r\n\r\n");
}

TEST(EngravingFormat, WritesThePaperOfEachChoice)
{
    const struct
    {
        Format::Paper paper;
        const char *lines;
        const char *ghostscript;
    } cases[] = {
        {Format::Paper::A4, "pagewidth 21cm\r\npageheight 29.7cm\r\n", "a4"},
        {Format::Paper::Letter, "pagewidth 21.6cm\r\npageheight 27.9cm\r\n", "letter"},
        {Format::Paper::Legal, "pagewidth 21.6cm\r\npageheight 35.6cm\r\n", "legal"},
        {Format::Paper::A5, "pagewidth 14.8cm\r\npageheight 21cm\r\n", "a5"},
    };
    // Each paper choice must give both its page lines in centimetres and the name Ghostscript
    // knows it by.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ghostscript);
        Format format;
        format.paper = c.paper;
        EXPECT_TRUE(engravingFormatText(format).contains(QString::fromLatin1(c.lines)));
        EXPECT_EQ(ghostscriptPaperName(c.paper), QString::fromLatin1(c.ghostscript));
    }
}

TEST(EngravingFormat, ReadsBackWhatItWrote)
{
    Format format = changedFormat();
    format.fonts[0] = {"Times Roman Bold", "12", false, false};  // styles come back in the name
    // fonts[1] loses its italic flag for the same reason, so the format that is read back can
    // compare equal.
    format.fonts[1] = {"Helvetica", std::nullopt, false, false};
    format.handWritten = "measurenb 0\r\n% kept as it stands\r\n";
    const QString text = engravingFormatText(format);

    // Reading starts from a default format, so each changed value has to come from the text.
    const FormatReading reading = readEngravingFormat(text, Format(), 3);
    EXPECT_TRUE(reading.firstBadLine.isEmpty()) << reading.firstBadLine.toStdString();
    EXPECT_EQ(reading.format, format);
    EXPECT_EQ(engravingFormatText(reading.format), text) << "a second round changes nothing";
}

// One hand-typed text and the changes it should make to a default format; reported says whether
// firstBadLine must be set, and missingTablature gives the tablature number the reader should
// report as absent.
struct ReadingCase
{
    const char *why;
    QString text;
    std::function<void(Format &)> expected;  // applied to the initial values
    bool reported = false;
    std::optional<int> missingTablature = std::nullopt;
};

TEST(EngravingFormat, ReadsHandTypedLines)
{
    // Worked numbers: "1.50cm" becomes text "1.5" with slider 15, while leftmargin 12cm keeps text
    // "12" but its slider stops at 100. A page height of 21cm reads as A5, and 30cm, which matches
    // no paper, leaves A4. Unknown keywords and bad lines go to handWritten.
    const ReadingCase cases[] = {
        {"unknown keyword kept as free text", "scale 0.5\r\nbarsperstaff 4\r\n",
         [](Format &f) { f.scale = 50; f.handWritten = "barsperstaff 4\r\n"; }},
        {"comment lines before the marker are dropped", "% a note\r\n/ another\r\nwithxrefs 1\r\n",
         [](Format &f) { f.printXrefs = true; }},
        {"another case is another keyword", "TopMargin 2cm\r\n",
         [](Format &f) { f.handWritten = "TopMargin 2cm\r\n"; }},
        {"tabs and doubled blanks are cleaned", "topmargin\t  1.50cm\r\n",
         [](Format &f) { f.distances[0] = {"1.5", 15}; }},
        {"a distance beyond the slider keeps its text", "leftmargin 12cm\r\n",
         [](Format &f) { f.distances[2] = {"12", 100}; }},
        {"a lying page", "pageheight 21cm\r\nlandscape 1\r\n",
         [](Format &f) { f.paper = Format::Paper::A5; f.landscape = true; }},
        {"an unknown page height is A4", "pageheight 30cm\r\n", [](Format &) {}},
        {"an empty header middle stays empty", "header $P0\t\t$P1\r\n",
         [](Format &f) { f.header = {"$P0", "", "$P1"}; }},
        {"hand-edited musiconly", "musiconly 1\r\n", [](Format &f) { f.musicOnly = true; }},
        {"a font name and a size of the list", "titlefont Times-Roman-Bold 18\r\n",
         [](Format &f) { f.fonts[5] = {"Times Roman Bold", "18", false, false}; }},
        {"a size not in the list is not chosen", "titlefont Times-Roman 40\r\n",
         [](Format &f) { f.fonts[5] = {"Times Roman", std::nullopt, false, false}; }},
        {"composer alignments", "aligncomposer 0\r\ntitleleft 1\r\n",
         [](Format &f) { f.composer = Format::Alignment::Centre; f.titleLeft = true; }},
        {"the marker ends reading; its lines stay as they are", "scale 1\r\n### HAND\r\n  staffsep 2\r\n%x\r\n\r\n",
         [](Format &f) { f.scale = 100; f.handWritten = "  staffsep 2\r\n%x\r\n"; }},
        {"a flag that is no number", "oneperpage yes\r\nsplittune 1\r\n",
         [](Format &f) { f.splitTune = true; f.handWritten = "oneperpage yes\r\n"; }, true},
        {"a keyword without its value", "printtempo\r\n",
         [](Format &f) { f.handWritten = "printtempo\r\n"; }, true},
        {"a tablature of the list", "#addtablature 1\r\n",
         [](Format &f) { f.addTablature = true; f.tablature = 1; }},
        {"a tablature the shorter tablature file no longer holds is dropped", "#addtablature 4\r\nsplittune 1\r\n",
         [](Format &f) { f.splitTune = true; }, false, 4},
        {"a tablature that is no number", "#addtablature two\r\n",
         [](Format &f) { f.handWritten = "#addtablature two\r\n"; }, true},
    };
    for (const ReadingCase &c : cases) {
        SCOPED_TRACE(c.why);
        Format expected;
        c.expected(expected);
        // The last argument bounds the tablature numbers accepted: with 2, #addtablature 1 is
        // kept, while 4 is dropped and reported in missingTablature.
        const FormatReading reading = readEngravingFormat(c.text, Format(), 2);
        EXPECT_EQ(reading.format, expected);
        EXPECT_EQ(!reading.firstBadLine.isEmpty(), c.reported) << reading.firstBadLine.toStdString();
        EXPECT_EQ(reading.missingTablature, c.missingTablature);
    }
}

TEST(EngravingFormat, ReadsOnPastBadLinesAndReportsTheFirst)
{
    const QString text = "scale 0.6\r\nheader $P0\tonly one tab\r\n#addtablature 9\r\nprinttempo 0\r\n"
                         "### HAND WRITTEN COMMANDS ###\r\nmeasurenb 0\r\n\r\n";
    Format start;
    // The starting format already has tablature 1, but #addtablature 9 lies beyond the two-item
    // list, so the reader turns tablature off rather than keep the old choice.
    start.addTablature = true;
    start.tablature = 1;
    const FormatReading reading = readEngravingFormat(text, start, 2);

    EXPECT_TRUE(reading.firstBadLine.contains("Line 2")) << reading.firstBadLine.toStdString();
    EXPECT_TRUE(reading.firstBadLine.contains("only one tab"));
    // The scale is kept as a percentage, so 0.6 reads as 60.
    EXPECT_EQ(reading.format.scale, 60);
    EXPECT_FALSE(reading.format.addTablature) << "a tablature beyond the list is not added";
    EXPECT_EQ(reading.missingTablature, 9);
    EXPECT_FALSE(reading.format.printTempo) << "lines after the bad ones are read";
    // The bad header line comes first, then the lines after the marker; neither the marker nor the
    // trailing empty line is kept.
    EXPECT_EQ(reading.format.handWritten, "header $P0\tonly one tab\r\nmeasurenb 0\r\n");
}

// abcm2ps reads the working copy, not the user's file: "$F" of its header and
// footer lines names the tune's file, whatever the user's file is written in.
TEST(EngravingFormat, TheWorkingCopyNamesTheFileInUtf8)
{
    // In the second case the format's bytes are not valid UTF-8, so they are read as Windows-1252
    // and written to the copy in UTF-8, next to a file name Windows-1252 has no letters for.
    const struct
    {
        const char *why;
        QByteArray format;
        QString fileName;
        QByteArray copy;
    } cases[] = {
        {"a format in UTF-8", "footer Café $F\t\t\n", "reels.abc", "footer Café reels.abc\t\t\n"},
        {"a format in Windows-1252 (written on Windows), a name it cannot hold", "footer Caf\xE9\x92 $F\t\t\n",
         "Łódź.abc", "footer Café’ Łódź.abc\t\t\n"},
        {"no format file: an empty copy", {}, "reels.abc", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        const QString format = folder.filePath("format.fmt");
        // A null byte array means no format file is written, yet the copy must still be made,
        // empty.
        if (!c.format.isNull())
            writeBytes(format, c.format);
        const QString copy = folder.filePath("export.fmt");
        const Status written = writeWorkingFormat(format, copy, c.fileName);
        ASSERT_TRUE(written) << written.error().toStdString();
        EXPECT_EQ(readBytes(copy), c.copy);
        if (!c.format.isNull()) {
            EXPECT_EQ(readBytes(format), c.format) << "the user's file stays as it is";
        }
    }
}

// abcm2ps ignores keywords it does not know without a word, so the proof is
// its own list of the values it took.
TEST(EngravingFormat, Abcm2psTakesEveryLineWritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("format.fmt");
    // Writes the format, runs abcm2ps -H on it and returns stdout and stderr joined, so the checks
    // do not depend on which stream the settings are listed on.
    const auto listing = [&](const Format &format) {
        EXPECT_TRUE(writeEngravingFormat(path, format));
        QProcess abcm2ps;
        abcm2ps.start("abcm2ps", {"-F", path, "-H"});
        EXPECT_TRUE(abcm2ps.waitForFinished(30000));
        return QString::fromUtf8(abcm2ps.readAllStandardOutput() + abcm2ps.readAllStandardError());
    };
    Format format = changedFormat();
    // With italic cleared, fonts[0] is listed as Times-Roman-Bold.
    format.fonts[0].italic = false;
    EXPECT_TRUE(listing(format).contains("landscape       yes"));
    // abcm2ps lists the margins of a lying page in its own way.
    format.landscape = false;
    const QString listed = listing(format);
    const char *const expected[] = {
        "topmargin       1.50cm",
        "botmargin       2.00cm",
        "leftmargin      1.20cm",
        "rightmargin     0.80cm",
        "staffwidth      12.80cm",
        "pagescale       0.80",  // scale 0.6 over abcm2ps's own 0.75
        "staffsep        40.00",
        "pagewidth       14.80cm",
        "pageheight      21.00cm",
        "header          \"$P0\tReels\t$P1\"",
        "headerfont      Times-Roman-Bold utf-8 12.0",
        "footer          \"left\t\tright\"",
        "footerfont      Helvetica-Italic",
        "oneperpage      yes",
        "splittune       1",
        "continueall     yes",
        "titleleft       yes",
        "titlefont       Helvetica-Bold utf-8 22.0",
        "subtitlefont    Times-Roman utf-8 14.0",
        "aligncomposer   -1",
        "composerfont    Times-Italic utf-8 10.0",
        "composerspace   19.84",
        "partsspace      25.51",
        "voicefont       Bookman-Light utf-8 9.0",
        "wordsfont       Courier utf-8 9.0",
        "vocalspace      31.19",
        "vocalfont       Palatino-Bold utf-8 11.0",
        "measurenb       0",
        "writefields     CMOTWX",  // withxrefs adds X; printparts 0, printtempo 0 and musiconly remove P, Q, w
    };
    // Each line is searched for in the whole listing, so the order of settings does not matter; a
    // miss prints the line and the full listing.
    for (const char *line : expected)
        EXPECT_TRUE(listed.contains(QString::fromUtf8(line))) << line << "\n" << listed.toStdString();
}

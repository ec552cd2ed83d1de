/*
 * Tests printing ABC text as plain text: the wrapping of lines wider than the sheet, the breaking
 * onto new sheets, and the choice of text for the current tune or file. The printer fixture writes
 * a PDF, which pdftotext or the fixture's own reader turns back into lines for comparison.
 * Whitespace is compared loosely, because the layout adds breaks and indents but must never drop
 * or reorder a character.
 */
#include "score/printabc.h"

#include "exportfixture.h"
#include "score/exportcommands.h"

#include <QPrinter>
#include <QProcess>

namespace {

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
    // Splits on both CRLF and LF endings, drops blank lines and collapses runs of spaces, so only
    // the printed words and their order remain.
    for (const QString &line : text.split(QRegularExpression("\r?\n"))) {
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    }
    return lines;
}

// "w01 w02 ..." up to `count` words.
QString words(int count)
{
    QStringList words;
    for (int n = 1; n <= count; ++n)
        words << QStringLiteral("w%1").arg(n, 2, 10, QLatin1Char('0'));
    return words.join(u' ');
}

// The text of a PDF file as pdftotext reads it, one printed line a line.
QString pdftotext(const QString &pdf)
{
    QProcess reader;
    // -layout keeps each printed line on one output line, and "-" sends the text to standard
    // output.
    reader.start("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(reader.waitForFinished(120000)) << "pdftotext (poppler-utils) is needed";
    return QString::fromUtf8(reader.readAllStandardOutput());
}

QString withoutWhiteSpace(QString text)
{
    return text.remove(QRegularExpression("\\s"));
}

} // namespace

TEST_F(ExportTest, PrintAbcWrapsOverWideLinesWithoutLosingACharacter)
{
    ExportCommands commands(host, dialogs, *exporter);
    dialogs.printerOutput = homePath("abc.pdf");
    const QString wordLine = words(99);
    // Removing the spaces leaves 12 × 21 = 252 characters with no blank at all, so the line can
    // only be wrapped inside a word.
    const QString music = QString("|:GABc dedB|dBAG FGAB:|").repeated(12).remove(u' ');
    const QString text = "X:1\r\nT:Kesh\r\n" + wordLine + "\r\nK:G\r\n" + music + "\r\n";
    commands.PrintAbc(text);

    const QString printed = pdftotext(homePath("abc.pdf"));
    const QStringList lines = nonEmptyLines(printed);
    EXPECT_GT(lines.size(), 8) << "both long lines take several printed lines";
    EXPECT_EQ(lines.value(0), "X:1");
    for (const QString &word : wordLine.split(u' '))
        EXPECT_TRUE(printed.contains(word)) << word.toStdString();
    // With every blank removed on both sides, the wrapped printout must equal the input character
    // for character and in the same order.
    EXPECT_EQ(withoutWhiteSpace(printed), withoutWhiteSpace(text)) << printed.toStdString();
}

TEST_F(ExportTest, PrintAbcStartsANewSheetWhenOneIsFull)
{
    ExportCommands commands(host, dialogs, *exporter);
    dialogs.printerOutput = homePath("abc.pdf");
    QStringList lines;
    for (int n = 1; n <= 150; ++n)
        lines << QStringLiteral("line %1").arg(n);
    // 150 short lines overflow one sheet, and the printed lines must be exactly these in order,
    // with nothing added between sheets.
    commands.PrintAbc(lines.join("\r\n"));
    EXPECT_GE(pdfPageCount(homePath("abc.pdf")), 2);
    EXPECT_EQ(nonEmptyLines(pdfText(homePath("abc.pdf"))), lines);
}

TEST_F(ExportTest, PrintAbcTakesTheTuneAsTheTreeNumbersIt)
{
    addFile("X:7\nT:Kesh\nK:G\nGABc|\n");
    // addFile gives the tune number 7; the tune key picks that tune alone, and the text it returns
    // has CRLF endings although the file used LF.
    const Result<QString> tune = abcTextToPrint(library, gKTuneCur);
    ASSERT_TRUE(tune);
    EXPECT_TRUE(tune->startsWith("X:7\r\nT:Kesh\r\n"));
    const Result<QString> file = abcTextToPrint(library, gKFileCur);
    ASSERT_TRUE(file);
    // The whole-file choice puts the file's header before its tunes.
    EXPECT_TRUE(file->startsWith("%abc")) << "the header comes first";
    EXPECT_TRUE(file->contains("T:Kesh"));
}

TEST_F(ExportTest, PrintAbcOfNothingOrCancelledPrintsNothing)
{
    ExportCommands commands(host, dialogs, *exporter);
    // With no current file, the menu command returns before asking for a printer.
    commands.mnu_printAbcFile_Click();
    EXPECT_EQ(dialogs.printerQuestions, 0) << "no current file: nothing to print";
    commands.PrintAbc("X:1\r\nT:Kesh\r\n");
    // printerOutput is left unset here, so the one printer question ends without output, and no
    // message box follows.
    EXPECT_EQ(dialogs.printerQuestions, 1);
    EXPECT_TRUE(prompter->shown.isEmpty());
}

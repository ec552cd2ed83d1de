#include "score/printabc.h"

#include "exportfixture.h"
#include "score/exportcommands.h"

#include <QPrinter>

namespace {

QStringList nonEmptyLines(const QString &text)
{
    QStringList lines;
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

} // namespace

TEST_F(ExportTest, PrintAbcCutsALongLineOnceAtABlank)
{
    ExportCommands commands(host, dialogs, *exporter);
    dialogs.printerOutput = homePath("abc.pdf");
    const QString longLine = words(40);
    commands.PrintAbc("X:1\r\nT:Kesh\r\n" + longLine + "\r\nK:G\r\n");

    const QStringList lines = nonEmptyLines(pdfText(homePath("abc.pdf")));
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[0], "X:1");
    EXPECT_TRUE(lines[2].startsWith("w01 w02"));
    EXPECT_TRUE(lines[3].endsWith("w40"));
    EXPECT_EQ(lines[2] + ' ' + lines[3], longLine) << "cut at a blank, nothing lost";
    EXPECT_EQ(lines[4], "K:G");
}

TEST_F(ExportTest, PrintAbcStartsANewSheetWhenOneIsFull)
{
    ExportCommands commands(host, dialogs, *exporter);
    dialogs.printerOutput = homePath("abc.pdf");
    QStringList lines;
    for (int n = 1; n <= 150; ++n)
        lines << QStringLiteral("line %1").arg(n);
    commands.PrintAbc(lines.join("\r\n"));
    EXPECT_GE(pdfPageCount(homePath("abc.pdf")), 2);
    EXPECT_EQ(nonEmptyLines(pdfText(homePath("abc.pdf"))), lines);
}

TEST_F(ExportTest, PrintAbcTakesTheTuneAsTheTreeNumbersIt)
{
    addFile("X:7\nT:Kesh\nK:G\nGABc|\n");
    const Result<QString> tune = abcTextToPrint(library, gKTuneCur);
    ASSERT_TRUE(tune);
    EXPECT_TRUE(tune->startsWith("X:7\r\nT:Kesh\r\n"));
    const Result<QString> file = abcTextToPrint(library, gKFileCur);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->startsWith("%abc")) << "the header comes first";
    EXPECT_TRUE(file->contains("T:Kesh"));
}

TEST_F(ExportTest, PrintAbcOfNothingOrCancelledPrintsNothing)
{
    ExportCommands commands(host, dialogs, *exporter);
    commands.mnu_printAbcFile_Click();
    EXPECT_EQ(dialogs.printerQuestions, 0) << "no current file: nothing to print";
    commands.PrintAbc("X:1\r\nT:Kesh\r\n");
    EXPECT_EQ(dialogs.printerQuestions, 1);
    EXPECT_TRUE(prompter->shown.isEmpty());
}

/*
 * Checks printer line wrapping in two ways. wrapLongLines is run with a width function that counts
 * characters, on a page ten units wide. WrapForPrinter is run with real font metrics on a
 * high-resolution PDF page. Breaks are inserted as CRLF after the last blank that fits, or failing
 * that after the last character that fits. Existing line ends stay where they are, and trailing
 * blanks may overhang the edge.
 */
#include "app/printerwrap.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct WrapCase
{
    const char *why;
    QString text;
    QString wrapped;
};

// Measured one unit a character on a page ten characters wide.
const WrapCase kWrapCases[] = {
    {"a line that fits", u"abcdefghij"_s, u"abcdefghij"_s},
    {"a blank line", u"            "_s, u"            "_s},
    {"an empty line between others", u"ab\r\n\r\ncd"_s, u"ab\r\n\r\ncd"_s},
    {"blanks at the end print as nothing", u"abcdefghij   "_s, u"abcdefghij   "_s},
    {"at the last blank that fits", u"aaa bbb ccc"_s, u"aaa bbb \r\nccc"_s},
    {"a first part as wide as the page fits", u"aaaaaaaaa bb"_s, u"aaaaaaaaa \r\nbb"_s},
    {"until every piece fits", u"aaa bbb ccc ddd eee fff ggg"_s, u"aaa bbb \r\nccc ddd \r\neee fff \r\nggg"_s},
    {"no blank: after the last character that fits", u"abcdefghijklmnopqrstuvwxy"_s,
     u"abcdefghij\r\nklmnopqrst\r\nuvwxy"_s},
    {"a word wider than the page is cut too", u"abcdefghijkl mn op"_s, u"abcdefghij\r\nkl mn op"_s},
    {"leading blanks are no place to cut", u"  abcdefghijkl"_s, u"  abcdefgh\r\nijkl"_s},
    {"tabs are no blanks", u"aaaa\tbbbb\tcccc"_s, u"aaaa\tbbbb\t\r\ncccc"_s},
    {"a surrogate pair stays whole", u"abcdefghi\U0001D11Ejk"_s, u"abcdefghi\r\n\U0001D11Ejk"_s},
    {"each line on its own", u"short\r\naaa bbb ccc\r\n"_s, u"short\r\naaa bbb \r\nccc\r\n"_s},
};

TEST(WrapForPrinter, BreaksOverWideLinesUntilEveryPieceFits)
{
    // Width is the count of UTF-16 units, so a surrogate pair counts as 2. "abcdefghi" plus the
    // pair is 11 units, so the whole pair moves to the next line.
    const TextWidth oneUnitACharacter = [](QStringView text) { return qreal(text.size()); };
    for (const WrapCase &c : kWrapCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(wrapLongLines(c.text, oneUnitACharacter, 10), c.wrapped);
    }
}

TEST(WrapForPrinter, ACharacterWiderThanThePageStaysOnItsLine)
{
    // Every character is 20 units wide on a 10-unit page, so nothing fits. Each piece still keeps
    // one character, so wrapping ends: "ab" becomes "a" and "b".
    const TextWidth wide = [](QStringView text) { return qreal(text.size() * 20); };
    EXPECT_EQ(wrapLongLines(u"ab"_s, wide, 10), u"a\r\nb"_s);
}

TEST(WrapForPrinter, FitsEveryPieceToAPdfPage)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(u"page.pdf"_s));
    QPainter painter(&printer);
    painter.setFont(QFont(u"DejaVu Sans Mono"_s, 10));
    const QFontMetricsF metrics(painter.fontMetrics());
    // printer.width() is in the printer's device units, the same units the painter's font metrics
    // measure in.
    const qreal pageWidth = printer.width();

    QString line;
    // Sixty words of the form "T:wordN" make a line. The assertion below makes sure it is wider
    // than two pages, so it must split into at least three pieces; with the X:1 and K:D lines that
    // gives five or more lines.
    for (int word = 1; word <= 60; ++word)
        line += u"T:word%1 "_s.arg(word);
    line = line.trimmed();
    const QString text = u"X:1\r\n"_s + line + u"\r\nK:D"_s;
    ASSERT_GT(metrics.horizontalAdvance(line), 2 * pageWidth);

    QStringList lines = WrapForPrinter(text, metrics, pageWidth).split(u"\r\n"_s);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.takeFirst(), u"X:1"_s);
    EXPECT_EQ(lines.takeLast(), u"K:D"_s);
    // Joining the pieces with nothing between them must rebuild the line, which shows that
    // wrapping only inserts breaks and drops no character.
    EXPECT_EQ(lines.join(QString()), line);
    for (qsizetype n = 0; n < lines.size(); ++n) {
        SCOPED_TRACE(lines[n].toStdString());
        // Each piece is trimmed before measuring, because its trailing blank is allowed to run
        // past the page edge.
        EXPECT_LE(metrics.horizontalAdvance(lines[n].trimmed()), pageWidth);
        if (n + 1 == lines.size())
            break;
        EXPECT_TRUE(lines[n].endsWith(u' '));
        // Each break is greedy: adding the first blank-separated part of the next piece would no
        // longer fit on the page.
        const QString withNextWord = lines[n] + lines[n + 1].section(u' ', 0, 0);
        EXPECT_GT(metrics.horizontalAdvance(withNextWord), pageWidth) << "each piece is as long as fits";
    }
    // The painter is ended here so the PDF is finished while the temporary folder still exists.
    painter.end();
}

} // namespace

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
    {"no blank", u"abcdefghijklmn"_s, u"abcdefghijklmn"_s},
    {"only a final blank", u"abcdefghijk "_s, u"abcdefghijk "_s},
    {"tabs are no blanks", u"aaaa\tbbbb\tcccc"_s, u"aaaa\tbbbb\tcccc"_s},
    {"cut once, at the last blank that fits; the rest stays long",
     u"aaa bbb ccc ddd eee"_s, u"aaa bbb \r\nccc ddd eee"_s},
    {"a first part as wide as the page fits", u"aaaaaaaaa bb"_s, u"aaaaaaaaa \r\nbb"_s},
    {"a first word too wide is cut after", u"abcdefghijkl mn op"_s, u"abcdefghijkl \r\nmn op"_s},
    {"each line on its own", u"short\r\naaa bbb ccc\r\n"_s, u"short\r\naaa bbb \r\nccc\r\n"_s},
};

TEST(WrapForPrinter, BreaksOverWideLinesOnceAtABlank)
{
    const TextWidth oneUnitACharacter = [](QStringView text) { return qreal(text.size()); };
    for (const WrapCase &c : kWrapCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(wrapLongLines(c.text, oneUnitACharacter, 10), c.wrapped);
    }
}

TEST(WrapForPrinter, FitsTheFirstPartToAPdfPage)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(u"page.pdf"_s));
    QPainter painter(&printer);
    painter.setFont(QFont(u"DejaVu Sans Mono"_s, 10));
    const QFontMetricsF metrics(painter.fontMetrics());
    const qreal pageWidth = printer.width();

    QString line;
    for (int word = 1; word <= 40; ++word)
        line += u"T:word%1 "_s.arg(word);
    const QString text = u"X:1\r\n"_s + line.trimmed() + u"\r\nK:D"_s;
    ASSERT_GT(metrics.horizontalAdvance(line), pageWidth);

    const QStringList lines = WrapForPrinter(text, metrics, pageWidth).split(u"\r\n"_s);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u"X:1"_s);
    EXPECT_EQ(lines[3], u"K:D"_s);
    EXPECT_EQ(lines[1] + lines[2], line.trimmed());
    EXPECT_TRUE(lines[1].endsWith(u' '));
    EXPECT_LE(metrics.horizontalAdvance(lines[1]), pageWidth);
    const QString withNextWord = lines[1] + lines[2].section(u' ', 0, 0) + u' ';
    EXPECT_GT(metrics.horizontalAdvance(withNextWord), pageWidth);
    painter.end();
}

} // namespace

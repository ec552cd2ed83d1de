/*
 * Checks that lineViews, splitLines and withCrLfLineEnds agree on where lines end.
 */
#include "core/textlines.h"

#include <gtest/gtest.h>

TEST(TextLines, SplitsLinesAtEveryKindOfLineEnd)
{
    // "\n\r" is two line ends, not one. A text ending in a line end gives an empty last line, and
    // an empty text gives one empty line.
    const struct
    {
        const char *text;
        QStringList lines;
        const char *crLfText;
    } cases[] = {
        {"a\r\nb", {"a", "b"}, "a\r\nb"},
        {"a\nb\n", {"a", "b", ""}, "a\r\nb\r\n"},
        {"a\rb", {"a", "b"}, "a\r\nb"},
        {"a\r\n\r\nb", {"a", "", "b"}, "a\r\n\r\nb"},
        {"a\n\rb", {"a", "", "b"}, "a\r\n\r\nb"},
        {"a\r\r\n", {"a", "", ""}, "a\r\n\r\n"},
        {"", {""}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        QStringList viewed;
        for (const QStringView line : lineViews(text))
            viewed.append(line.toString());
        EXPECT_EQ(viewed, c.lines);
        EXPECT_EQ(splitLines(text), c.lines);
        EXPECT_EQ(withCrLfLineEnds(text), QString::fromUtf8(c.crLfText));
    }
}

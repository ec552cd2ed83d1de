/*
 * Round-trips search masks through SearchMasks::fileText and SearchMasks::readInto, using files in
 * the fixture's home directory. A mask's text has one line per value: the melody, 33 row boxes,
 * the two check box numbers and the free text, each ending with CR LF. readInto fills an existing
 * mask line by line, so a short file leaves later rows as they were, and a bad check box line
 * fails after the earlier rows are set.
 */
#include "searchfixture.h"

#include "platform/textfile.h"
#include "search/searchmasks.h"

#include <QFile>

namespace {

SearchMask fullMask()
{
    // Blanks around the melody and the free text, and every fifth row filled, show that nothing is
    // trimmed or shifted on the way back.
    SearchMask mask{QStringLiteral("  A B c "), {}, 1, 0, QStringLiteral(" free ")};
    for (int row = 0; row < 33; ++row)
        mask.fields.append(row % 5 == 0 ? QStringLiteral(" row %1 ").arg(row) : QString());
    return mask;
}

class SearchMasksTest : public SearchTest
{
protected:
    QString path(const QString &name) const { return home.filePath(name); }
};

} // namespace

TEST_F(SearchMasksTest, AMaskComesBackExactlyWithItsBlanks)
{
    const SearchMask saved = fullMask();
    const QString text = SearchMasks::fileText(saved);
    const QStringList lines = text.split("\r\n");
    // 37 values, each followed by CR LF, split into 38 pieces; the last piece is empty.
    ASSERT_EQ(lines.size(), 38) << "37 lines, each ending with CR LF";
    EXPECT_EQ(lines[0], "  A B c ");
    EXPECT_EQ(lines[34], " 1");
    EXPECT_EQ(lines[35], " 0");
    EXPECT_EQ(lines[36], " free ");
    writeBytes(path("mask"), text.toUtf8());

    SearchMask loaded;
    ASSERT_TRUE(SearchMasks::readInto(path("mask"), loaded));
    EXPECT_EQ(loaded, saved);
}

TEST_F(SearchMasksTest, AShortFileLoadsWhatItHolds)
{
    // One melody line and 19 row lines with LF ends only, and no check box or free text lines.
    QStringList lines{"melody"};
    for (int row = 0; row < 19; ++row)
        lines.append(QStringLiteral("r%1").arg(row));
    writeBytes(path("short"), (lines.join("\n") + "\n").toUtf8());
    SearchMask mask = fullMask();
    mask.fields[30] = QStringLiteral("kept");
    ASSERT_TRUE(SearchMasks::readInto(path("short"), mask));
    EXPECT_EQ(mask.melody, "melody");
    EXPECT_EQ(mask.fields[18], "r18");
    EXPECT_EQ(mask.fields[19], "");
    EXPECT_EQ(mask.fields[30], "kept") << "rows after the file's end keep their text";
    // Unlike the rows, the check boxes and the free text are not kept: fullMask's ignoreCase of 1
    // and its " free " come back as 0 and empty.
    EXPECT_EQ(mask.ignoreCase, 0);
    EXPECT_EQ(mask.invert, 0);
    EXPECT_EQ(mask.anywhere, "");
}

TEST_F(SearchMasksTest, CheckBoxLinesReadAsNumbersAndABadOneFails)
{
    // 34 empty lines cover the melody and the 33 rows; then "1" and " 1" show that a leading blank
    // is accepted, and "x" is the free text.
    QStringList lines(34, QString());
    lines << "1" << " 1" << "x";
    writeBytes(path("ok"), lines.join("\r\n").toUtf8());
    SearchMask mask;
    ASSERT_TRUE(SearchMasks::readInto(path("ok"), mask));
    EXPECT_EQ(mask.ignoreCase, 1);
    EXPECT_EQ(mask.invert, 1);

    // 7 reads as a number but is refused as a check box value, so the read fails.
    lines[34] = "7";
    writeBytes(path("bad"), lines.join("\r\n").toUtf8());
    SearchMask partial;
    EXPECT_FALSE(SearchMasks::readInto(path("bad"), partial));
    EXPECT_EQ(partial.fields.size(), 33) << "the rows read before stay";
    EXPECT_FALSE(SearchMasks::readInto(path("missing"), partial));
}

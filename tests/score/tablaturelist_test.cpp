/*
 * Tests reading the tablature list from a format file: the names between the first %fidcx-begin
 * and %fidcx-end, with the translated no-tablature entry first, and the blank score picture named
 * by a %blk line relative to the program folder. Each test gets two temporary folders, one used as
 * the program folder with img/tabs_blank.png written into it, one for the format files it writes.
 * The last test goes through ReadTabsFromFmt, which reads gFmtFile, sets gBlankScore and fills a
 * combo box.
 */
#include "score/tablaturelist.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/resourcefolder.h"
#include "score/tablatures.h"
#include "testpaths.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString noTabsText()
{
    return GetLangString("MainForm", "<noTabs>");
}

class TablatureListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The no-tablature text is looked up in English, and the test stops if the lookup is
        // empty, since every item check compares against it.
        gLangue = "English";
        ASSERT_FALSE(noTabsText().isEmpty());
        // Only the file's existence matters here: the picture cases expect the %blk path to be
        // taken when this file is there and dropped when it is missing.
        writeBytes(m_programFolder.filePath("img/tabs_blank.png"), "picture");
    }

    QString writeFormatFile(const QByteArray &text) const
    {
        const QString path = m_files.filePath("tabs.fmt");
        writeBytes(path, text);
        return path;
    }

    QTemporaryDir m_programFolder;
    QTemporaryDir m_files;
};

struct PictureCase
{
    const char *why;
    QByteArray line;
    bool found;
};

// {app} is replaced by the program folder whatever separator follows it, or none; the empty line
// case writes %blk before the block instead of inside it.
const PictureCase kPictureCases[] = {
    {"{app} with a backslash", "%blk={app}\\img/tabs_blank.png", true},
    {"{app} with a slash", "%blk={app}/img/tabs_blank.png", true},
    {"{app} directly before the path", "%blk={app}img/tabs_blank.png", true},
    {"a picture that does not exist", "%blk={app}img/missing.png", false},
    {"a picture line before the block", "", false},
};

} // namespace

TEST_F(TablatureListTest, ReadsTheNamesOfTheFirstBlockOnly)
{
    const std::optional<TablatureList> list =
        readTablatureList(testDataPath("score/tablatures.fmt"), m_programFolder.path());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->items, QStringList({noTabsText(), "Tin whistle D", "Low whistle G", "Flute C"}));
    EXPECT_EQ(list->blankScorePicture, m_programFolder.filePath("img/tabs_blank.png"));
}

TEST_F(TablatureListTest, EmptyScorePictureIsTakenOnlyWhenItExists)
{
    for (const PictureCase &c : kPictureCases) {
        SCOPED_TRACE(c.why);
        const QString path = c.line.isEmpty()
            ? writeFormatFile("%blk={app}img/tabs_blank.png\n%fidcx-begin\n%<noTabs>\n%Whistle\n%fidcx-end\n")
            : writeFormatFile("%fidcx-begin\n%<noTabs>\n%Whistle\n" + c.line + "\n%fidcx-end\n");
        const std::optional<TablatureList> list = readTablatureList(path, m_programFolder.path());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->items, QStringList({noTabsText(), "Whistle"}));
        EXPECT_EQ(list->blankScorePicture.isEmpty(), !c.found);
    }
}

TEST_F(TablatureListTest, FileWithoutTablaturesGivesTheTwoFallbackItems)
{
    const std::optional<TablatureList> list =
        readTablatureList(writeFormatFile("%%tablature x\n%fidcx-end\n%fidcx-begin\n%Late\n"), m_programFolder.path());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->items, QStringList({noTabsText(), "Instrument 1"}));
    EXPECT_TRUE(list->blankScorePicture.isEmpty());
}

TEST_F(TablatureListTest, MissingFileGivesNothing)
{
    // A file that cannot be read gives no list at all, unlike a file without tablatures.
    EXPECT_FALSE(readTablatureList(m_files.filePath("none.fmt"), m_programFolder.path()));
}

TEST_F(TablatureListTest, ReadTabsFromFmtFillsTheListAndTheEmptyScorePicture)
{
    QComboBox list;
    list.addItem("old");
    gBlankScore = QImage(4, 4, QImage::Format_RGB32);
    gFmtFile = m_files.filePath("none.fmt");
    ReadTabsFromFmt(&list);
    // With a missing file the combo box keeps its old item and gBlankScore its 4x4 image.
    EXPECT_EQ(list.count(), 1) << "a missing file changes nothing";
    EXPECT_EQ(gBlankScore.size(), QSize(4, 4));

    gFmtFile = testDataPath("score/tablatures.fmt");
    ReadTabsFromFmt(&list);
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.itemText(0), noTabsText());
    EXPECT_EQ(list.itemText(3), "Flute C");
    // The test file's %blk picture is absent from the program folder, so the built-in
    // blank_std.png is loaded; gFmtFile is cleared afterwards.
    EXPECT_EQ(gBlankScore, QImage(resourcePath("img/blank_std.png"))) << "the file's picture does not exist";
    gFmtFile.clear();
}

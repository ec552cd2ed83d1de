/*
 * Tests the free functions that prepare the user folders and read window and player settings from
 * an IniFile: the creator line, ensureWorkingFolders, readWindowPlacement with readSplitters, and
 * readTempoDef. The fixture gives each test its own temporary directory with an ini file inside
 * it, written through set(). Most cases store one key, read it back, and expect empty, non-numeric
 * or out-of-range values to fall back to defaults or be clamped rather than fail.
 */
#include "mainwindow/framesettings.h"

#include "app/inifile.h"
#include "testpaths.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FrameSettingsTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }
    IniFile &ini() { return m_ini; }
    void set(const char *section, const char *key, const QString &value)
    {
        m_ini.writeValue(QLatin1String(section), QLatin1String(key), value);
    }

private:
    QTemporaryDir m_dir;
    // Declared after m_dir so the directory exists when its path is used here; the file appears
    // only once a value is written.
    IniFile m_ini{m_dir.path() + QStringLiteral("/fidcrest.ini")};
};

// Screen size passed to readWindowPlacement in every test.
const QSize kScreen(24000, 15000);

} // namespace

TEST(FrameSettings, CreatorLineHoldsVersionAndStartDate)
{
    // A fixed date keeps the expected text independent of the day the test runs; the date uses the
    // system locale's short format.
    const QDate date(2026, 3, 17);
    EXPECT_EQ(creatorLine(date), QStringLiteral("%%abc-creator Fiddlecrest " FIDDLECREST_VERSION " [%1]")
                                     .arg(QLocale::system().toString(date, QLocale::ShortFormat)));
}

TEST_F(FrameSettingsTest, WorkingFoldersAreCreatedAndExistingOnesKept)
{
    const QString dirUser = path(QStringLiteral("Fiddlecrest"));
    // A file placed in tmpl beforehand must survive untouched.
    writeBytes(dirUser + QStringLiteral("/user/tmpl/Reel.abc"), "X:1\r\n");
    ASSERT_TRUE(ensureWorkingFolders(dirUser).ok());
    for (const char *folder : {"user", "user/grp", "user/tmpl", "user/msk", "user/cache", "user/drone"})
        EXPECT_TRUE(QFileInfo(dirUser + u'/' + QLatin1String(folder)).isDir()) << folder;
    EXPECT_EQ(readBytes(dirUser + QStringLiteral("/user/tmpl/Reel.abc")), QByteArray("X:1\r\n"));
}

TEST_F(FrameSettingsTest, AWorkingFolderThatCannotBeMadeIsAFailure)
{
    const QString dirUser = path(QStringLiteral("Fiddlecrest"));
    // A plain file named user blocks the folder, and the error text must name it.
    writeBytes(dirUser + QStringLiteral("/user"), "a file where the folder belongs");
    const Status made = ensureWorkingFolders(dirUser);
    ASSERT_FALSE(made.ok());
    EXPECT_TRUE(made.error().contains(QStringLiteral("user"))) << made.error().toStdString();
}

TEST_F(FrameSettingsTest, WithoutSettingsTheWindowTakesTheFixedDefaults)
{
    const WindowPlacement placement = readWindowPlacement(ini(), kScreen);
    EXPECT_FALSE(placement.maximized);
    EXPECT_EQ(placement.top, 300);
    EXPECT_EQ(placement.left, 500);
    EXPECT_EQ(placement.width, 23000);
    EXPECT_EQ(placement.height, 14000);
    // Odd sizes expose the rounding: 10001 / 3 gives 3333, 9001 / 2 gives 4500, and 3 × 9001 / 4 =
    // 6750.75 is expected as 6751.
    const Splitters splitters = readSplitters(placement.splitters, QSize(10001, 9001));
    EXPECT_EQ(splitters.dragVLeft, 3333);
    EXPECT_EQ(splitters.dragHDTop, 4500);
    EXPECT_EQ(splitters.dragHGTop, 6751);
    EXPECT_FALSE(QFileInfo::exists(ini().path())) << "reading creates no settings file";
}

TEST_F(FrameSettingsTest, StoredGeometryIsReadKeyByKey)
{
    const struct
    {
        const char *why;
        const char *key;
        QString value;
        bool maximized;
        int top, left, width, height;
    } cases[] = {
        {"minimised opens normal", "WindowState", "1", false, 300, 500, 23000, 14000},
        {"maximised", "WindowState", "2", true, 300, 500, 23000, 14000},
        {"unknown state opens normal", "WindowState", "9", false, 300, 500, 23000, 14000},
        {"state not a number", "WindowState", "max", false, 300, 500, 23000, 14000},
        {"stored top", "Top", "1200", false, 1200, 500, 23000, 14000},
        {"empty top after a maximised run", "Top", "", false, 300, 500, 23000, 14000},
        {"top not a number", "Top", "high", false, 300, 500, 23000, 14000},
        {"empty left", "Left", "", false, 300, 500, 23000, 14000},
        {"empty width", "Width", "", false, 300, 500, 23000, 14000},
        {"empty height", "Height", "", false, 300, 500, 23000, 14000},
        {"stored width", "Width", "9000", false, 300, 500, 9000, 14000},
        {"negative height", "Height", "-50", false, 300, 500, 23000, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from no settings file, so only its one key is stored.
        QFile::remove(ini().path());
        set("Window", c.key, c.value);
        const WindowPlacement placement = readWindowPlacement(ini(), kScreen);
        EXPECT_EQ(placement.maximized, c.maximized);
        EXPECT_EQ(placement.top, c.top);
        EXPECT_EQ(placement.left, c.left);
        EXPECT_EQ(placement.width, c.width);
        EXPECT_EQ(placement.height, c.height);
    }
}

TEST_F(FrameSettingsTest, StoredSplittersWinOverDefaultsUnlessEmpty)
{
    set("Window", "PanelX", "4000");
    set("Window", "PanelYD", "");
    set("Window", "PanelYG", "wide");
    // PanelX wins, while the empty and the non-numeric entries fall back to the defaults for 9000
    // × 8000: 4000 and 6000, half and three quarters of the height.
    const Splitters splitters = readSplitters(readWindowPlacement(ini(), kScreen).splitters, QSize(9000, 8000));
    EXPECT_EQ(splitters.dragVLeft, 4000);
    EXPECT_EQ(splitters.dragHDTop, 4000);
    EXPECT_EQ(splitters.dragHGTop, 6000);
}

TEST_F(FrameSettingsTest, UseRecordedDataZeroIgnoresEveryStoredKey)
{
    set("Window", "UseRecordedData", "0");
    set("Window", "WindowState", "2");
    set("Window", "Top", "1000");
    set("Window", "Width", "9000");
    set("Window", "PanelX", "4000");
    const WindowPlacement placement = readWindowPlacement(ini(), kScreen);
    EXPECT_FALSE(placement.maximized);
    EXPECT_EQ(placement.top, 300);
    EXPECT_EQ(placement.width, 23000);
    // The stored splitters are dropped as well, leaving a default StoredSplitters.
    EXPECT_EQ(placement.splitters, StoredSplitters{});
}

TEST_F(FrameSettingsTest, DefaultTempoNeverStopsConstruction)
{
    // 96.5 rounds half to even, giving 96, and 40000 is clamped to 32767, the largest signed
    // 16-bit value.
    const struct
    {
        const char *why;
        QString stored;
        int tempo;
    } cases[] = {
        {"stored", "132", 132},
        {"half to even", "96.5", 96},
        {"not a number", "allegro", 100},
        {"empty", "", 100},
        {"beyond 16 bits", "40000", 32767},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        set("Player", "tempoDef", c.stored);
        // The settings file is not cleared between cases; each set() overwrites the same key.
        EXPECT_EQ(readTempoDef(ini()), c.tempo);
    }
}

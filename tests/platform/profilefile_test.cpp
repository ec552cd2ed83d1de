#include "platform/profilefile.h"

#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

TEST(ProfileFile, MissingFileGivesNothingAndCreatesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"data/fidcrest.ini"_s);
    const Result<std::optional<QString>> value = ProfileFile(path).value(u"General"_s, u"lang"_s);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, std::nullopt);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

TEST(ProfileFile, WritingCreatesTheFileAndEveryReadSeesTheLastWrite)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"fidcrest.ini"_s);
    ProfileFile file(path);
    ASSERT_TRUE(file.setValue(u"General"_s, u"lang"_s, u"English"_s));
    ASSERT_TRUE(file.setValue(u"Window"_s, u"Top"_s, u"1200"_s));
    ASSERT_TRUE(file.setValue(u"GENERAL"_s, u"Lang"_s, u"Français"_s));

    EXPECT_EQ(readBytes(path), QByteArray("[General]\nlang=Fran\xC3\xA7" "ais\n\n[Window]\nTop=1200\n"));
    EXPECT_EQ(*ProfileFile(path).value(u"general"_s, u"LANG"_s), u"Français"_s);
}

TEST(ProfileFile, OldWindows1252FileIsReadRightAndRewrittenInUtf8)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"fidcrest.ini"_s);
    writeBytes(path, "[General]\r\ndirDef=C:\\Musique\\R\xE9pertoire \x80\r\n");
    ProfileFile file(path);
    EXPECT_EQ(*file.value(u"General"_s, u"dirDef"_s), u"C:\\Musique\\Répertoire €"_s);

    ASSERT_TRUE(file.setValue(u"General"_s, u"lang"_s, u"English"_s));
    EXPECT_EQ(readBytes(path),
              QByteArray("[General]\ndirDef=C:\\Musique\\R\xC3\xA9pertoire \xE2\x82\xAC\nlang=English\n"));
}

TEST(ProfileFile, FileWithBomKeepsIt)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"fidcrest.ini"_s);
    writeBytes(path, "\xEF\xBB\xBF[General]\nlang=English\n");
    ASSERT_TRUE(ProfileFile(path).setValue(u"General"_s, u"showTips"_s, u"0"_s));
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF[General]\nlang=English\nshowTips=0\n"));
}

TEST(ProfileFile, UnreadableFileIsAFailureAndIsNotOverwritten)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"fidcrest.ini"_s);
    QDir().mkpath(path);
    ProfileFile file(path);

    const Result<std::optional<QString>> value = file.value(u"General"_s, u"lang"_s);
    ASSERT_FALSE(value);
    EXPECT_TRUE(value.error().contains(path)) << value.error().toStdString();

    const Status written = file.setValue(u"General"_s, u"lang"_s, u"English"_s);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().contains(path));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(ProfileFile, FailedOrRefusedWriteChangesNothing)
{
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(u"user"_s);
    writeBytes(notAFolder, "[General]\nlang=English\n");

    const QString path = notAFolder + u"/fidcrest.ini"_s;
    const Status written = ProfileFile(path).setValue(u"General"_s, u"lang"_s, u"x"_s);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().contains(path)) << written.error().toStdString();

    const Status refused = ProfileFile(notAFolder).setValue(u"General"_s, u"lang"_s, u"a\nb"_s);
    ASSERT_FALSE(refused);
    EXPECT_EQ(readBytes(notAFolder), QByteArray("[General]\nlang=English\n"));
}

// Reads are served from the last parse while the file is unchanged: every
// way another writer changes it is still seen by the next read.
TEST(ProfileFile, AReadSeesWhatAnotherWriterChangedSinceTheLastRead)
{
    struct Case
    {
        const char *why;
        bool settledFirst;   // the file had not changed for a while before the first read
        std::function<void(const QString &path)> change;
        std::optional<QString> seen;
    };
    const Case cases[] = {
        {"rewritten in place, same size, at once", false,
         [](const QString &path) { writeBytes(path, "[General]\nlang=Deutsch\n"); }, u"Deutsch"_s},
        {"rewritten in place, same size, long after", true,
         [](const QString &path) { writeBytes(path, "[General]\nlang=Deutsch\n"); }, u"Deutsch"_s},
        {"replaced by another writer", true,
         [](const QString &path) { ASSERT_TRUE(ProfileFile(path).setValue(u"General"_s, u"lang"_s, u"Italiano"_s)); },
         u"Italiano"_s},
        {"deleted", true, [](const QString &path) { QFile::remove(path); }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"fidcrest.ini"_s);
        writeBytes(path, "[General]\nlang=English\n");
        if (c.settledFirst) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return FileStamp::of(path)->isSettled(); }, 10000));
        }
        const ProfileFile file(path);
        ASSERT_EQ(*file.value(u"General"_s, u"lang"_s), u"English"_s);

        c.change(path);
        EXPECT_EQ(*file.value(u"General"_s, u"lang"_s), c.seen);
    }
}

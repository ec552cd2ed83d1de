/*
 * Exercises ProfileFile on real files in temporary folders. Reads give a Result holding an
 * optional value, and writes give a Status; both put the path in their error text. The tests pin
 * the file bytes after a write, the handling of an older single-byte encoding and of a leading
 * BOM, and that a failed or refused write leaves the file as it was. They also check that a read
 * notices changes made by another writer.
 */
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

// The path's folder does not exist. The read must still succeed with no value, and must create
// neither the folder nor the file.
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
    // Section and key match in any case, so this third write replaces the first value in place
    // instead of adding a key. The stored names keep their first spelling.
    ASSERT_TRUE(file.setValue(u"GENERAL"_s, u"Lang"_s, u"Français"_s));

    EXPECT_EQ(readBytes(path), QByteArray("[General]\nlang=Fran\xC3\xA7" "ais\n\n[Window]\nTop=1200\n"));
    EXPECT_EQ(*ProfileFile(path).value(u"general"_s, u"LANG"_s), u"Français"_s);
}

TEST(ProfileFile, OldWindows1252FileIsReadRightAndRewrittenInUtf8)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"fidcrest.ini"_s);
    // The file has CR LF ends and bytes that are not valid UTF-8. The read decodes them as
    // Windows-1252, and the next write stores UTF-8 with LF ends.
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
    // A folder at the file's path makes the file unreadable. The write must not replace that
    // folder, so the path is still a directory afterwards.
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
    // A file stands where the path needs a folder, so the first write fails. The second write
    // targets that file itself, but its value holds a line break, which setValue refuses; the
    // bytes stay unchanged.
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
            // Waits up to 10 s until FileStamp reports the file as settled before the first read.
            // The unsettled case checks that a same-size rewrite made at once is still noticed.
            ASSERT_TRUE(QTest::qWaitFor([&] { return FileStamp::of(path)->isSettled(); }, 10000));
        }
        const ProfileFile file(path);
        ASSERT_EQ(*file.value(u"General"_s, u"lang"_s), u"English"_s);

        c.change(path);
        EXPECT_EQ(*file.value(u"General"_s, u"lang"_s), c.seen);
    }
}

// Keys written together land as written one by one, in one rewrite that
// stores all of them or none.
TEST(ProfileFile, KeysWrittenTogetherAreAllStoredOrNone)
{
    QTemporaryDir folder;
    const QString together = folder.filePath(u"together.ini"_s);
    const QString oneByOne = folder.filePath(u"onebyone.ini"_s);
    const QByteArray before = "[OpenFiles]\nRouvrir=1\nnbFiles=1\nOF1=/old.abc\n\n[Window]\nTop=20\n";
    writeBytes(together, before);
    writeBytes(oneByOne, before);
    const QList<std::pair<QString, QString>> keys = {
        {u"OF1"_s, u"/a.abc"_s}, {u"OF2"_s, u"/b.abc"_s}, {u"nbFiles"_s, u"2"_s}};

    // The set updates nbFiles and OF1 where they already stand, even though nbFiles comes last in
    // the list. It appends OF2 after the section's last key, ahead of the blank line.
    ASSERT_TRUE(ProfileFile(together).setValues(u"OpenFiles"_s, keys));
    for (const auto &[key, value] : keys)
        ASSERT_TRUE(ProfileFile(oneByOne).setValue(u"OpenFiles"_s, key, value));
    EXPECT_EQ(readBytes(together), readBytes(oneByOne));
    EXPECT_EQ(readBytes(together),
              QByteArray("[OpenFiles]\nRouvrir=1\nnbFiles=2\nOF1=/a.abc\nOF2=/b.abc\n\n[Window]\nTop=20\n"));

    // The second value holds a line break, so the whole set is refused. OF1 keeps /a.abc instead
    // of taking /c.abc.
    const Status refused = ProfileFile(together).setValues(
        u"OpenFiles"_s, {{u"OF1"_s, u"/c.abc"_s}, {u"OF2"_s, u"two\nlines"_s}, {u"nbFiles"_s, u"2"_s}});
    EXPECT_FALSE(refused);
    EXPECT_EQ(readBytes(together), readBytes(oneByOne));
}

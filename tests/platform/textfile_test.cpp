/*
 * Tests reading and writing text files on disk: readTextFile decodes and reports the encoding,
 * writeTextFile encodes and writes, writeFileAtomically and writeCopyAtomically replace a file
 * whole or not at all, and removeFile deletes. Every failure must name the path, and a failed
 * write must leave the old file as it was and no extra file beside it.
 */
#include "platform/textfile.h"

#include "filesizelimit.h"
#include "platform/filesizesignal.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct FileCase
{
    const char *why;
    QByteArray bytes;
    TextEncoding encoding;
};

const FileCase kFileCases[] = {
    {"UTF-8 without BOM", "X:1\r\nT:Caf\xC3\xA9 au lait\r\nK:D\r\n", TextEncoding::Utf8},
    {"UTF-8 with BOM", "\xEF\xBB\xBFX:1\nT:Caf\xC3\xA9 au lait\nK:D\n", TextEncoding::Utf8WithBom},
    {"Windows-1252", "X:1\rT:Caf\xE9 \x93lait\x94 \x81\rK:D\r", TextEncoding::Windows1252},
};

} // namespace

TEST(TextFile, ReadsAndWritesEachEncodingBackByteIdentical)
{
    QTemporaryDir folder;
    for (const FileCase &c : kFileCases) {
        SCOPED_TRACE(c.why);
        const QString path = folder.filePath(u"tune.abc"_s);
        writeBytes(path, c.bytes);

        const Result<DecodedText> read = readTextFile(path);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read->encoding, c.encoding);
        EXPECT_TRUE(read->text.contains(u"Café"_s));

        // Removed first, so the bytes compared below can only come from writeTextFile.
        QFile::remove(path);
        const Status written = writeTextFile(path, read->text, read->encoding);
        ASSERT_TRUE(written) << written.error().toStdString();
        EXPECT_EQ(readBytes(path), c.bytes);
    }
}

TEST(TextFile, ReadFailureNamesTheFileAndTheReason)
{
    QTemporaryDir folder;
    const QString missing = folder.filePath(u"missing.abc"_s);
    const Result<DecodedText> read = readTextFile(missing);
    ASSERT_FALSE(read);
    EXPECT_TRUE(read.error().contains(missing));
    EXPECT_TRUE(read.error().contains(u"No such file"_s)) << read.error().toStdString();

    // A folder does not read as a text file either, and its path is named.
    const Result<DecodedText> folderRead = readTextFile(folder.path());
    ASSERT_FALSE(folderRead);
    EXPECT_TRUE(folderRead.error().contains(folder.path()));
}

TEST(TextFile, WriteIntoAFolderThatIsAFileFailsAndSaysWhere)
{
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(u"plain"_s);
    writeBytes(notAFolder, "x");
    const QString target = notAFolder + u"/tune.abc"_s;

    // The parent "plain" is a regular file, so nothing can be created under it, and it must keep
    // its one byte.
    const Status written = writeFileAtomically(target, "X:1\n");
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().contains(target)) << written.error().toStdString();
    EXPECT_EQ(readBytes(notAFolder), QByteArray("x"));
}

TEST(TextFile, RemoveDeletesAFileTakesAMissingOneAsGoneAndReportsTheRest)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(u"preset.txt"_s);
    writeBytes(file, "x");
    EXPECT_TRUE(removeFile(file));
    EXPECT_FALSE(QFile::exists(file));
    // Removing the now missing file again still succeeds.
    EXPECT_TRUE(removeFile(file)) << "already gone";

    const QString inTheWay = folder.filePath(u"mask.txt"_s);
    // Writing under mask.txt makes it a folder holding a file, which removeFile refuses and leaves
    // in place.
    writeBytes(inTheWay + u"/inside"_s, "x");
    const Status removed = removeFile(inTheWay);
    ASSERT_FALSE(removed);
    EXPECT_TRUE(removed.error().contains(inTheWay)) << removed.error().toStdString();
    EXPECT_TRUE(QFileInfo::exists(inTheWay));
}

TEST(TextFile, WriteThatFailsHalfwayLeavesTheOldFileAsItWas)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"tunes.abc"_s);
    const QByteArray old = "X:1\r\nT:Old\r\nK:G\r\n";
    writeBytes(path, old);

    // Lets the test live through a write past the size limit, so the limit shows up as a failed
    // write.
    ignoreFileSizeSignal();
    struct Writer
    {
        const char *why;
        Status (*write)(const QString &, const QByteArray &);
    };
    const Writer writers[] = {{"waiting for the disk", &writeFileAtomically},
                              {"a copy, not waiting for the disk", &writeCopyAtomically}};
    for (const Writer &writer : writers) {
        // Written straight through, or held in Qt's buffer until the commit.
        for (const qsizetype size : {4096, 100}) {
            SCOPED_TRACE(writer.why);
            SCOPED_TRACE(size);
            Status written;
            {
                // The limit lasts only for the write; its scope closes before the old file is read
                // back.
                FileSizeLimit limit(64);
                written = writer.write(path, QByteArray(size, 'a'));
            }
            ASSERT_FALSE(written);
            EXPECT_TRUE(written.error().contains(path)) << written.error().toStdString();
            EXPECT_EQ(readBytes(path), old);
            // Only tunes.abc remains, so no temporary file is left behind.
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{u"tunes.abc"_s});
        }
    }
}

TEST(TextFile, WriteIntoAReadOnlyFolderLeavesTheOldFileAsItWas)
{
    // Root passes permission checks, so the write would succeed and the test would prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    QTemporaryDir folder;
    const QString path = folder.filePath(u"tunes.abc"_s);
    writeBytes(path, "X:1\n");
    // Without write permission on the folder no new file can be created beside the old one.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner);

    const Status written = writeFileAtomically(path, "X:2\n");
    // Restored before any ASSERT can return, so QTemporaryDir can still delete the folder.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().contains(path));
    EXPECT_EQ(readBytes(path), QByteArray("X:1\n"));
}

TEST(TextFile, TextTheEncodingCannotHoldWritesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"tunes.abc"_s);
    writeBytes(path, "T:Caf\xE9\r\n");

    // Ω, U+03A9, has no Windows-1252 byte, so nothing is written and the old bytes stay.
    const Status written = writeTextFile(path, u"T:Café Ω\r\n"_s, TextEncoding::Windows1252);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.error().contains(path));
    EXPECT_TRUE(written.error().contains(u"U+03A9"_s)) << written.error().toStdString();
    EXPECT_EQ(readBytes(path), QByteArray("T:Caf\xE9\r\n"));
}

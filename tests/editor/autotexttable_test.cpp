/*
 * Tests AutoTextTable, which reads and writes the AutoText file: a count line, then a quoted code
 * and a quoted text for each entry. Each test writes raw bytes with writeBytes, loads them through
 * read(), and compares entries or the bytes that write() puts back. The cases cover an exact round
 * trip in two encodings, quotes inside fields, a missing file, and damaged files whose whole
 * entries are kept. They also cover a one-time copy made before a damaged file is overwritten, a
 * failed write, and the switch to UTF-8.
 */
#include "editor/autotexttable.h"

#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class AutoTextTableTest : public ::testing::Test
{
protected:
    // Each test gets its own temporary folder, so the file is absent unless the test writes it.
    QString path() const { return folder.filePath(u"insauto.dat"_s); }

    QTemporaryDir folder;
};

// As the program has always written it: a count line with a blank on either
// side, then quoted fields; a text of two lines spans two lines.
const QByteArray kQuoteFreeFile = " 3 \r\n"
                                  "\"rf\"\r\n"
                                  "\"|:abc|def:|\"\r\n"
                                  "\"t2\"\r\n"
                                  "\"T:Title\r\nK:D\"\r\n"
                                  "\"\"\r\n"
                                  "\"\"\r\n";

} // namespace

// Reading and writing back with no change must give the exact bytes again. That includes the
// blanks around the count, the CR LF inside a text, the empty entry and the file's own encoding.
TEST_F(AutoTextTableTest, ReadsAndWritesAQuoteFreeFileByteForByte)
{
    const struct
    {
        const char *why;
        QByteArray bytes;
    } files[] = {
        {"UTF-8 with a multi-line text and an empty entry", kQuoteFreeFile},
        {"Windows-1252 stays Windows-1252", " 1 \r\n\"ee\"\r\n\"caf\xe9\"\r\n"},
        {"an empty table is the count line alone", " 0 \r\n"},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.why);
        writeBytes(path(), file.bytes);
        AutoTextTable table(path());
        ASSERT_TRUE(table.read());
        ASSERT_TRUE(table.write());
        EXPECT_EQ(readBytes(path()), file.bytes);
    }
}

TEST_F(AutoTextTableTest, ReadsEntriesInOrderWithTheirLineBreaks)
{
    writeBytes(path(), kQuoteFreeFile);
    AutoTextTable table(path());
    ASSERT_TRUE(table.read());
    const QList<AutoTextEntry> expected = {
        {u"rf"_s, u"|:abc|def:|"_s}, {u"t2"_s, u"T:Title\r\nK:D"_s}, {u""_s, u""_s}};
    EXPECT_EQ(table.entries(), expected);
    // indexOfCode returns the entry's position in file order, and -1 when no code matches exactly.
    EXPECT_EQ(table.indexOfCode(u"t2"_s), 1);
    EXPECT_EQ(table.indexOfCode(u"T2"_s), -1) << "codes compare with case";
}

// Quotes inside a code or text must be written so that read() can tell them from field ends. The
// entry after them must still come back as its own pair.
TEST_F(AutoTextTableTest, KeepsQuotesInsideFieldsAndTheEntriesAfterThem)
{
    AutoTextTable table(path());
    table.entries() = {{u"ch\""_s, u"\"Am\"abc \"D\"def"_s},
                       {u"\""_s, u"\"\""_s},
                       {u"after"_s, u"still in step"_s}};
    ASSERT_TRUE(table.write());

    AutoTextTable reread(path());
    ASSERT_TRUE(reread.read());
    EXPECT_EQ(reread.entries(), table.entries());
}

// A missing file counts as success and leaves the entries as they were, so the preset entry
// survives read().
TEST_F(AutoTextTableTest, LeavesTheTableAsItIsWhenTheFileIsMissing)
{
    AutoTextTable table(path());
    table.entries() = {{u"a"_s, u"b"_s}};
    EXPECT_TRUE(table.read());
    EXPECT_EQ(table.entries().size(), 1);
}

// Each damaged file fails read() with a message naming the file in native separators, yet the
// pairs completed before the damage are kept. In the first case the count promises 3, but only "a"
// with "A" is whole, so 1 entry remains. In the third case the first text is already broken, so
// none remain.
TEST_F(AutoTextTableTest, KeepsTheEntriesReadWholeFromADamagedFile)
{
    const struct
    {
        const char *why;
        QByteArray bytes;
        qsizetype entriesRead;
    } files[] = {
        {"file ends before the announced entries", " 3 \r\n\"a\"\r\n\"A\"\r\n\"b\"\r\n", 1},
        {"a field runs to the end of the file", " 2 \r\n\"a\"\r\n\"A\"\r\n\"b\"\r\n\"B\r\n", 1},
        {"text after a closing quote: an old file with a quote inside",
         " 2 \r\n\"a\"\r\n\"say \"hi\"\"\r\n\"b\"\r\n\"B\"\r\n", 0},
        {"the count is not a number", "three\r\n\"a\"\r\n\"A\"\r\n", 0},
        {"an unquoted field", " 1 \r\na\r\n\"A\"\r\n", 0},
    };
    for (const auto &file : files) {
        SCOPED_TRACE(file.why);
        writeBytes(path(), file.bytes);
        AutoTextTable table(path());
        const Status read = table.read();
        EXPECT_FALSE(read);
        EXPECT_TRUE(read.error().contains(QDir::toNativeSeparators(path()))) << read.error().toStdString();
        EXPECT_EQ(table.entries().size(), file.entriesRead);
    }
}

// After a failed read, the first write copies the damaged bytes to .bak2, with .bak already
// present and left as it was. The rewritten file holds the entry read whole plus the appended one.
// A second write makes no further copy.
TEST_F(AutoTextTableTest, CopiesADamagedFileAsideBeforeReplacingIt)
{
    const QByteArray damaged = " 2 \r\n\"a\"\r\n\"A\"\r\n\"b\"\r\n";
    writeBytes(path(), damaged);
    writeBytes(path() + u".bak"_s, "an older copy");
    AutoTextTable table(path());
    EXPECT_FALSE(table.read());

    table.entries().append({u"c"_s, u"C"_s});
    ASSERT_TRUE(table.write());
    EXPECT_EQ(readBytes(path() + u".bak2"_s), damaged);
    EXPECT_EQ(readBytes(path() + u".bak"_s), "an older copy");
    EXPECT_EQ(readBytes(path()), " 2 \r\n\"a\"\r\n\"A\"\r\n\"c\"\r\n\"C\"\r\n");

    ASSERT_TRUE(table.write());
    EXPECT_FALSE(QFile::exists(path() + u".bak3"_s)) << "one copy, made before the first rewrite";
}

// This path points inside insauto.dat, which is a regular file, so the write cannot succeed. The
// failure carries a message, and the existing file keeps its bytes.
TEST_F(AutoTextTableTest, ReportsAFailedWriteAndKeepsTheOldFile)
{
    writeBytes(path(), kQuoteFreeFile);
    AutoTextTable table(folder.filePath(u"insauto.dat/inside"_s));
    const Status written = table.write();
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.error().isEmpty());
    EXPECT_EQ(readBytes(path()), kQuoteFreeFile);
}

// A text that the file's single-byte encoding cannot hold makes write() switch the whole file to
// UTF-8. The text read earlier from one byte is therefore written back as two UTF-8 bytes.
TEST_F(AutoTextTableTest, WritesUtf8WhenTheFileEncodingCannotHoldAText)
{
    writeBytes(path(), " 1 \r\n\"ee\"\r\n\"caf\xe9\"\r\n");
    AutoTextTable table(path());
    ASSERT_TRUE(table.read());
    table.entries().append({u"n"_s, u"\u266e"_s});
    ASSERT_TRUE(table.write());
    EXPECT_EQ(readBytes(path()), " 2 \r\n\"ee\"\r\n\"caf\xc3\xa9\"\r\n\"n\"\r\n\"\xe2\x99\xae\"\r\n");
}

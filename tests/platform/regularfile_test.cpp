/*
 * Checks readRegularFile, which reads a file whole up to a byte limit and reports how the read
 * ended: complete, too large, not a regular file, or stopped. Links are followed, so a link to a
 * tune reads like the tune, while a link to a FIFO or a device is refused. A missing path gives an
 * error Result whose text names the path.
 */
#include "platform/regularfile.h"

#include "testpaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using End = RegularFileRead::End;

constexpr qint64 kMaxBytes = 200 * 1024;

struct ReadCase
{
    const char *why;
    const char *name;
    End end;
    qsizetype bytes;
};

} // namespace

// Pieces are 64 KiB: the files below end inside, at and past the last one
// allowed.
TEST(RegularFile, ReadsRegularFilesWholeAndNothingElse)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto path = [&folder](const char *name) { return folder.filePath(QString::fromLatin1(name)); };
    writeBytes(path("tune.abc"), "X:1\r\nT:Reel\r\n");
    writeBytes(path("empty.abc"), "");
    writeBytes(path("three-pieces.abc"), QByteArray(3 * 64 * 1024, 'a'));
    writeBytes(path("at-limit.abc"), QByteArray(kMaxBytes, 'a'));
    writeBytes(path("too-big.abc"), QByteArray(kMaxBytes + 1, 'a'));
    ASSERT_TRUE(QFile::link(path("tune.abc"), path("link.abc")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("fifo"), path("fifo-link.abc")));
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, path("zero.abc")));

    // TooLarge and NotRegular reads still succeed as Results but carry no bytes. Nothing writes to
    // the FIFO, so a read that blocked on opening it would never return.
    const ReadCase cases[] = {
        {"a tune file", "tune.abc", End::Complete, 13},
        {"an empty file", "empty.abc", End::Complete, 0},
        {"several pieces", "three-pieces.abc", End::Complete, 3 * 64 * 1024},
        {"as big as allowed", "at-limit.abc", End::Complete, kMaxBytes},
        {"one byte too big", "too-big.abc", End::TooLarge, 0},
        {"a link is what it leads to", "link.abc", End::Complete, 13},
        {"a FIFO is not waited for", "fifo", End::NotRegular, 0},
        {"nor behind a link", "fifo-link.abc", End::NotRegular, 0},
        {"a device never ends", "zero.abc", End::NotRegular, 0},
    };
    // The atomic is a stop request. False lets reads finish, while true, as used below, ends even
    // the three-piece read as Stopped.
    const std::atomic_bool running = false;
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<RegularFileRead> read = readRegularFile(path(c.name), kMaxBytes, running);
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read->end, c.end);
        EXPECT_EQ(read->bytes.size(), c.bytes);
    }
    EXPECT_EQ(readRegularFile(path("tune.abc"), kMaxBytes, running)->bytes, "X:1\r\nT:Reel\r\n");

    const std::atomic_bool stopped = true;
    EXPECT_EQ(readRegularFile(path("three-pieces.abc"), kMaxBytes, stopped)->end, End::Stopped);

    const Result<RegularFileRead> missing = readRegularFile(path("gone.abc"), kMaxBytes, running);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().contains(path("gone.abc"))) << missing.error().toStdString();
}

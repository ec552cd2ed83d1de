/*
 * Checks takeRecoveredTune against a temporary data folder. A recovery file under user is renamed
 * with a timestamp taken from the given time and returned with its text. It is left where it is
 * when the timestamped name is already taken. Nothing is returned when the path holds a folder.
 * Each test swaps gDirUser for a temporary folder through DataFolder, which puts the old value
 * back when it goes out of scope.
 */
#include "startup/recoveredtune.h"

#include "app/general.h"

#include "testpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A fixed time, so the timestamped name the tests expect is known; the name carries it down to the
// second.
const QDateTime kAt(QDate(2026, 3, 7), QTime(21, 5, 9));

// A data folder of its own for each test.
struct DataFolder
{
    // The temporary folder is made before gDirUser is saved and replaced; the destructor puts the
    // saved value back, so no test leaves its folder behind for another.
    DataFolder() : oldDirUser(gDirUser) { gDirUser = dir.path(); }
    ~DataFolder() { gDirUser = oldDirUser; }
    QString filePath(const QString &relative) const { return dir.filePath(relative); }
    QString path() const { return dir.path(); }

    QTemporaryDir dir;
    QString oldDirUser;
};

} // namespace

TEST(RecoveredTune, IsMovedAsideWithItsBytesAndNamed)
{
    const DataFolder dirUser;
    const QByteArray bytes = "X:1\r\nT:Sí Bheag\r\nK:D\r\nfed|\r\n";
    // CRLF line ends and a non-ASCII letter show that the bytes are kept exactly as written, with
    // no conversion of line ends or encoding.
    writeBytes(dirUser.filePath(QStringLiteral("user/recover_tune.txt")), bytes);

    const std::optional<RecoveredTune> tune = takeRecoveredTune(kAt);

    ASSERT_TRUE(tune);
    const QString keptAt = dirUser.filePath(QStringLiteral("user/recover_tune-2026-03-07-210509.txt"));
    EXPECT_EQ(tune->keptAt, keptAt);
    EXPECT_EQ(tune->text, QString::fromUtf8(bytes));
    EXPECT_EQ(readBytes(keptAt), bytes);
    EXPECT_FALSE(QFileInfo::exists(dirUser.filePath(QStringLiteral("user/recover_tune.txt"))));
    EXPECT_FALSE(takeRecoveredTune(kAt)) << "nothing left to recover";
}

TEST(RecoveredTune, StaysInPlaceWhenItCannotBeMoved)
{
    const DataFolder dirUser;
    writeBytes(dirUser.filePath(QStringLiteral("user/recover_tune.txt")), "X:1\r\n");
    // An earlier copy of the same second takes the name.
    writeBytes(dirUser.filePath(QStringLiteral("user/recover_tune-2026-03-07-210509.txt")), "older");

    const std::optional<RecoveredTune> tune = takeRecoveredTune(kAt);

    ASSERT_TRUE(tune);
    // When the rename fails, keptAt names the original file, which still holds its bytes, and the
    // older copy keeps its own.
    EXPECT_EQ(tune->keptAt, dirUser.filePath(QStringLiteral("user/recover_tune.txt")));
    EXPECT_EQ(readBytes(tune->keptAt), "X:1\r\n");
    EXPECT_EQ(readBytes(dirUser.filePath(QStringLiteral("user/recover_tune-2026-03-07-210509.txt"))), "older");
}

TEST(RecoveredTune, NoneWithoutARecoveryFile)
{
    const DataFolder dirUser;
    QDir(dirUser.path()).mkpath(QStringLiteral("user/recover_tune.txt"));   // a folder is no recovery file
    EXPECT_FALSE(takeRecoveredTune(kAt));
}

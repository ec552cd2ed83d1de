#include "score/gshostprotocol.h"
#include "score/pagebitmaparguments.h"
#include "eventwait.h"
#include "testpaths.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The helper running the looping fixture: nothing but its own limits can
// end it, since the library cannot be interrupted.
class HelperLifetimeTest : public ::testing::Test
{
protected:
    // A file holding one request for the looping PostScript.
    QString loopRequest(qint32 processorSeconds) const
    {
        const QString postScript = m_dir.filePath("loop.ps");
        writeBytes(postScript, "%!PS\n{ } loop\n");
        const QStringList arguments = pageBitmapArguments(postScript, m_dir.filePath("loop.bmp"), 1, 36);
        const QString request = m_dir.filePath("request");
        writeBytes(request, GsHostProtocol::frame(GsHostProtocol::encodeRequest({arguments, processorSeconds})));
        return request;
    }

    // Neither gone nor a zombie waiting to be reaped.
    static bool isAlive(qint64 pid)
    {
        const QByteArray stat = readProcFile(pid);
        return !stat.isEmpty() && stat.mid(stat.lastIndexOf(')') + 2, 1) != "Z";
    }

    // Processor time used, in clock ticks: the helper has reached the loop
    // once it has used some.
    static qint64 ticksUsed(qint64 pid)
    {
        const QByteArray stat = readProcFile(pid);
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : 0;
    }

    static bool waitUntilLooping(qint64 pid)
    {
        const qint64 ticks = sysconf(_SC_CLK_TCK) / 2;
        return QTest::qWaitFor([&] { return ticksUsed(pid) >= ticks; }, 30000);
    }

    QTemporaryDir m_dir;

private:
    static QByteArray readProcFile(qint64 pid)
    {
        QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(HelperLifetimeTest, HelperEndsWithinASecondOfItsParentsKill)
{
    const QString pidFile = m_dir.filePath("helper.pid");
    QProcess parent;
    parent.start("/bin/sh", {"-c", "\"$0\" < \"$1\" > /dev/null & echo $! > \"$2\"; wait", gsHostPath(),
                             loopRequest(600), pidFile});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pidFile).size() > 0; }, kEventWaitMs));
    const qint64 helper = readBytes(pidFile).trimmed().toLongLong();
    ASSERT_TRUE(waitUntilLooping(helper));

    ::kill(parent.processId(), SIGKILL);
    QElapsedTimer sinceKill;
    sinceKill.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isAlive(helper); }, kEventWaitMs)) << "the helper outlived its parent";
    ::kill(pid_t(helper), SIGKILL);
    parent.waitForFinished();
}

// The program gone while its parent lives on (a shell between them, say):
// the reply pipe has no reader left.
TEST_F(HelperLifetimeTest, HelperEndsWhenNothingReadsItsRepliesAnyMore)
{
    const QString fifo = m_dir.filePath("replies");
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int reader = ::open(fifo.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    QProcess helper;
    helper.setStandardInputFile(loopRequest(600));
    helper.setStandardOutputFile(fifo);
    helper.start(gsHostPath());
    ASSERT_TRUE(helper.waitForStarted());
    ASSERT_TRUE(waitUntilLooping(helper.processId()));

    ::close(reader);
    EXPECT_TRUE(helper.waitForFinished(5000)) << "the helper went on without a reader";
    helper.kill();
    helper.waitForFinished();
}

TEST_F(HelperLifetimeTest, HelperEndsItselfBeyondItsProcessorTime)
{
    QProcess helper;
    helper.setStandardInputFile(loopRequest(1));
    helper.setStandardOutputFile(QProcess::nullDevice());
    helper.start(gsHostPath());
    ASSERT_TRUE(helper.waitForStarted());

    // One second of processor time may take far longer on a loaded machine.
    EXPECT_TRUE(helper.waitForFinished(60000));
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(helper.exitCode(), 3) << "not ended by its own limit";
    helper.kill();
    helper.waitForFinished();
}

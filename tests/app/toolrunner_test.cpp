/*
 * Runs ToolRunner against small shell scripts written by FakeTools and watches its finished
 * signal. A run counts as Ready only when its output file exists and is not empty. A time limit or
 * a cancel kills the tool along with the processes it started, and a new start or destroying the
 * runner ends the old tool. Arguments reach the tool unexpanded. Most scripts write a process id
 * to a pid file so the test can check that process afterwards.
 */
#include "app/toolrunner.h"

#include "faketools.h"
#include "processes.h"
#include "testpaths.h"
#include "eventwait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Records the finished() signals of one runner.
struct FinishedLog
{
    explicit FinishedLog(ToolRunner &runner)
    {
        QObject::connect(&runner, &ToolRunner::finished,
                         [this](const ToolOutcome &outcome) { outcomes.append(outcome); });
    }
    // Processes events for up to kEventWaitMs and returns false if no outcome arrived by then.
    bool waitForOne() { return QTest::qWaitFor([this] { return !outcomes.isEmpty(); }, kEventWaitMs); }

    QList<ToolOutcome> outcomes;
};

class ToolRunnerTest : public ::testing::Test
{
protected:
    // Runs a fake tool given the output file and the pid file as arguments.
    ToolOutcome runToEnd(const QString &body, int limitMs = 0)
    {
        ToolRunner runner;
        FinishedLog log(runner);
        runner.start(hangCommand(body), output, limitMs);
        EXPECT_TRUE(log.waitForOne());
        EXPECT_EQ(log.outcomes.size(), 1);
        return log.outcomes.value(0);
    }
    ToolCommand hangCommand(const QString &body, const QString &name = QStringLiteral("tool.sh"))
    {
        // The script receives the output path as $1 and the pid file as $2, and the third field is
        // left empty.
        return {tools.write(name, body), {output, pidFile}, {}};
    }
    bool waitForPid() { return QTest::qWaitFor([this] { return readPid(pidFile) > 0; }, kEventWaitMs); }

    FakeTools tools;
    QString output = tools.path(QStringLiteral("out.ps"));
    QString pidFile = tools.path(QStringLiteral("tool.pid"));
};

// The shell writes its pid and then replaces itself with sleep through exec, so the recorded pid
// is the sleeping process itself.
const QString kHang = QStringLiteral("echo $$ > \"$2\"; exec sleep 30");

struct ExitCase
{
    const char *why;
    const char *body;
    ToolOutcome::Status status;
    int exitCode;
};

// Exit code 1 with output still counts as Ready. A crash after writing output counts as Crashed,
// with exit code -1.
const ExitCase kExitCases[] = {
    {"output written after half a second", "sleep 0.5; printf ps > \"$1\"", ToolOutcome::Status::Ready, 0},
    {"exit code 1 with output, as abcm2ps with a faulty tune", "printf ps > \"$1\"; exit 1",
     ToolOutcome::Status::Ready, 1},
    {"exit without output", "exit 0", ToolOutcome::Status::NoOutput, 0},
    {"empty output file", ": > \"$1\"", ToolOutcome::Status::NoOutput, 0},
    {"output of a tool that then crashed", "printf ps > \"$1\"; kill -SEGV $$",
     ToolOutcome::Status::Crashed, -1},
};

} // namespace

TEST_F(ToolRunnerTest, JudgesARunByItsOutputFileNotItsExitCode)
{
    for (const ExitCase &c : kExitCases) {
        SCOPED_TRACE(c.why);
        const ToolOutcome outcome = runToEnd(QString::fromUtf8(c.body));
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        // The outcome text is empty exactly when the run is Ready.
        EXPECT_EQ(outcome.text.isEmpty(), c.status == ToolOutcome::Status::Ready) << outcome.text.toStdString();
    }
}

TEST_F(ToolRunnerTest, SlowWriterIsNotTakenHalfWritten)
{
    const ToolOutcome outcome =
        runToEnd(QStringLiteral("printf 'first half ' > \"$1\"; sleep 0.5; printf 'second half' >> \"$1\""));
    EXPECT_TRUE(outcome.isReady());
    EXPECT_EQ(readBytes(output), "first half second half");
}

TEST_F(ToolRunnerTest, OutputOfAnEarlierRunIsNeverTakenForReady)
{
    // Output left over from an earlier run is there before the start, and the test expects it
    // removed rather than taken for Ready.
    writeBytes(output, "old score");
    const ToolOutcome outcome = runToEnd(QStringLiteral("exit 0"));
    EXPECT_EQ(outcome.status, ToolOutcome::Status::NoOutput);
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(ToolRunnerTest, TimeLimitKillsAToolThatHangs)
{
    QElapsedTimer clock;
    clock.start();
    // A 1.5 s limit against a 30 s sleep, with a 20 s bound on the whole wait.
    const ToolOutcome outcome = runToEnd(kHang, 1500);
    EXPECT_EQ(outcome.status, ToolOutcome::Status::TimedOut);
    EXPECT_EQ(outcome.text, kTimeoutText);
    EXPECT_LT(clock.elapsed(), 20000);
    const qint64 pid = readPid(pidFile);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(isProcessGone(pid));
}

TEST_F(ToolRunnerTest, TheProcessesAWrapperStartedEndWithItsTimeOutOrCancel)
{
    // The wrapper starts sleep in the background, writes that child's pid ($!), and waits for it.
    // The killed process is therefore the shell's child, not the shell itself.
    const QString wrapper = QStringLiteral("sleep 30 & echo $! > \"$2\"; wait");
    const ToolOutcome outcome = runToEnd(wrapper, 3000);
    EXPECT_EQ(outcome.status, ToolOutcome::Status::TimedOut);
    const qint64 timedOutChild = readPid(pidFile);
    ASSERT_GT(timedOutChild, 0);
    // The background child must die within 10 s of the time-out, not just the shell that started
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return isProcessDead(timedOutChild); }, 10000));

    // The pid file is removed first, so waitForPid below sees only the second wrapper's child.
    QFile::remove(pidFile);
    ToolRunner runner;
    FinishedLog log(runner);
    runner.start(hangCommand(wrapper), output, 0);
    ASSERT_TRUE(waitForPid());
    runner.cancel();
    const qint64 cancelledChild = readPid(pidFile);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isProcessDead(cancelledChild); }, 10000));
}

TEST_F(ToolRunnerTest, CancelKillsTheToolAndEndsTheRunBeforeItReturns)
{
    ToolRunner runner;
    FinishedLog log(runner);
    runner.start(hangCommand(kHang), output, 0);
    ASSERT_TRUE(waitForPid());

    runner.cancel();

    // No events are processed between cancel() and this check, so the Cancelled outcome must
    // already have been emitted inside cancel().
    ASSERT_EQ(log.outcomes.size(), 1);
    EXPECT_EQ(log.outcomes[0].status, ToolOutcome::Status::Cancelled);
    EXPECT_EQ(log.outcomes[0].text, kEscapeText);
    EXPECT_FALSE(runner.isRunning());
    EXPECT_TRUE(isProcessGone(readPid(pidFile)));
}

TEST_F(ToolRunnerTest, NewStartAbandonsTheRunningToolSilently)
{
    ToolRunner runner;
    FinishedLog log(runner);
    runner.start(hangCommand(kHang), output, 0);
    ASSERT_TRUE(waitForPid());
    const qint64 firstPid = readPid(pidFile);

    // The second start uses another script name. Only one outcome arrives, and it comes from the
    // second tool, so abandoning the first tool emits nothing.
    runner.start(hangCommand(QStringLiteral("printf second > \"$1\""), QStringLiteral("second.sh")), output, 0);

    ASSERT_TRUE(log.waitForOne());
    EXPECT_TRUE(isProcessGone(firstPid));
    ASSERT_EQ(log.outcomes.size(), 1);
    EXPECT_TRUE(log.outcomes[0].isReady());
    EXPECT_EQ(readBytes(output), "second");
}

TEST_F(ToolRunnerTest, DestroyingARunnerStopsItsTool)
{
    {
        // The runner is destroyed at the end of this scope while its tool is still sleeping.
        ToolRunner runner;
        runner.start(hangCommand(kHang), output, 0);
        ASSERT_TRUE(waitForPid());
    }
    EXPECT_TRUE(isProcessGone(readPid(pidFile)));
}

TEST_F(ToolRunnerTest, MissingProgramFailsToStartAndIsNamed)
{
    ToolRunner runner;
    FinishedLog log(runner);
    const QString missing = tools.path(QStringLiteral("no-such-dir/abcm2ps"));
    // A program path inside a folder that does not exist, with no arguments and no working folder.
    runner.start({missing, {}, {}}, output, 0);

    ASSERT_TRUE(log.waitForOne());
    EXPECT_EQ(log.outcomes[0].status, ToolOutcome::Status::StartFailed);
    // The failure text must name the missing program's path.
    EXPECT_TRUE(log.outcomes[0].text.contains(missing)) << log.outcomes[0].text.toStdString();
    EXPECT_FALSE(runner.isRunning());
}

TEST_F(ToolRunnerTest, ArgumentsArriveIntactAndNothingIsExpanded)
{
    // The arguments include blanks, both kinds of quotes, $(), backquotes, ';', '*', an empty
    // string and non-ASCII text. The output path comes first, so the script writes to it as $1.
    const QStringList arguments = {output,          QStringLiteral("two words"),
                                   QStringLiteral("\"quoted\" and 'single'"),
                                   QStringLiteral("$(touch expanded1)"),
                                   QStringLiteral("`touch expanded2`"),
                                   QStringLiteral("a;touch expanded3"),
                                   QStringLiteral("*"),
                                   QString(),
                                   QStringLiteral("accentué ♪")};
    ToolRunner runner;
    FinishedLog log(runner);
    // The script writes each argument followed by a NUL byte, so splitting on NUL leaves one empty
    // piece at the end, which is removed below.
    const QString tool = tools.write(QStringLiteral("argv.sh"), QStringLiteral("printf '%s\\0' \"$@\" > \"$1\""));
    // The working folder is the tools folder, so any shell expansion of the touch commands would
    // leave expanded* files there.
    runner.start({tool, arguments, tools.path({})}, output, 0);

    ASSERT_TRUE(log.waitForOne());
    ASSERT_TRUE(log.outcomes[0].isReady()) << log.outcomes[0].text.toStdString();
    QList<QByteArray> received = readBytes(output).split('\0');
    received.removeLast();
    QStringList receivedArguments;
    for (const QByteArray &argument : received)
        receivedArguments.append(QString::fromUtf8(argument));
    EXPECT_EQ(receivedArguments, arguments);
    EXPECT_TRUE(QDir(tools.path({})).entryList({QStringLiteral("expanded*")}).isEmpty());
}

TEST_F(ToolRunnerTest, RunsInItsWorkingFolderWhereARelativeOutputIsLookedFor)
{
    // The relative output name "tmp.ps" is looked for in the runner's working folder.
    const QString cache = tools.path(QStringLiteral("user/cache"));
    ASSERT_TRUE(QDir().mkpath(cache));
    ToolRunner runner;
    FinishedLog log(runner);
    runner.start({tools.write(QStringLiteral("pwd.sh"), QStringLiteral("pwd -P > tmp.ps")), {}, cache},
                 QStringLiteral("tmp.ps"), 0);

    ASSERT_TRUE(log.waitForOne());
    EXPECT_TRUE(log.outcomes[0].isReady()) << log.outcomes[0].text.toStdString();
    // pwd -P prints the path with symbolic links resolved, so it is compared with the canonical
    // path of the cache folder.
    EXPECT_EQ(readBytes(cache + QStringLiteral("/tmp.ps")).trimmed(),
              QFileInfo(cache).canonicalFilePath().toUtf8());
}

TEST_F(ToolRunnerTest, ToolMessagesReachTheCaller)
{
    // The script writes one line to standard output and one to standard error, writes its output
    // file, and exits with 1.
    const ToolOutcome outcome = runToEnd(
        QStringLiteral("echo 'File tmp.abc'; echo 'tmp.abc:4:9: error: Decoration !foo! not defined' >&2;"
                       " printf ps > \"$1\"; exit 1"));
    EXPECT_TRUE(outcome.isReady());
    // The two streams come back separately and unchanged, line ends included.
    EXPECT_EQ(outcome.standardOutput, "File tmp.abc\n");
    EXPECT_EQ(outcome.standardError, "tmp.abc:4:9: error: Decoration !foo! not defined\n");
}

TEST_F(ToolRunnerTest, KillProcessStopsOnlyOurOwnRunsOfThatTool)
{
    // With no tool of that name running, the call returns 0.
    EXPECT_EQ(KillProcess(QStringLiteral("abcm2ps")), 0);

    const QString hangTool = tools.write(QStringLiteral("abcm2ps"), kHang);
    const QString foreignPidFile = tools.path(QStringLiteral("foreign.pid"));
    qint64 foreignPid = 0;
    // A detached process runs a script named abcm2ps without any runner. It must survive the kill
    // below.
    ASSERT_TRUE(QProcess::startDetached(hangTool, {output, foreignPidFile}, {}, &foreignPid));

    ToolRunner abcm2ps;
    FinishedLog abcm2psLog(abcm2ps);
    // One runner runs the abcm2ps script, and another runs the same hanging body under the name
    // abc2midi with its own pid file.
    abcm2ps.start({hangTool, {output, pidFile}, {}}, output, 0);
    ToolRunner other;
    FinishedLog otherLog(other);
    const QString otherPidFile = tools.path(QStringLiteral("other.pid"));
    other.start({tools.write(QStringLiteral("abc2midi"), kHang), {output, otherPidFile}, {}},
                tools.path(QStringLiteral("out.mid")), 0);
    ASSERT_TRUE(waitForPid());
    ASSERT_TRUE(QTest::qWaitFor([&] { return readPid(otherPidFile) > 0; }, kEventWaitMs));

    // Killing by name ends only the runner-started abcm2ps, whose runner reports Cancelled at
    // once. The abc2midi runner keeps running with no outcome, and the detached process lives on
    // until the test kills it.
    EXPECT_EQ(KillProcess(QStringLiteral("abcm2ps")), 0);

    ASSERT_EQ(abcm2psLog.outcomes.size(), 1);
    EXPECT_EQ(abcm2psLog.outcomes[0].status, ToolOutcome::Status::Cancelled);
    EXPECT_TRUE(isProcessGone(readPid(pidFile)));
    EXPECT_TRUE(other.isRunning());
    EXPECT_TRUE(otherLog.outcomes.isEmpty());
    EXPECT_FALSE(isProcessGone(foreignPid));
    ::kill(static_cast<pid_t>(foreignPid), SIGKILL);
}

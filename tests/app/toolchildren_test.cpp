#include "app/toolrunner.h"
#include "score/abcm2psrunner.h"

#include "eventwait.h"
#include "faketools.h"
#include "processes.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <signal.h>

namespace {

const char *const kToolVariable = "FIDDLECREST_TEST_TOOL";
const char *const kPidFileVariable = "FIDDLECREST_TEST_PID_FILE";
const char *const kStarterVariable = "FIDDLECREST_TEST_STARTER";
const QString kProgramTest = QStringLiteral("ToolChildren.DISABLED_ProgramThatStartsAToolAndIsKilled");

// Far beyond the test's waits: the tool is never stopped by its limit.
constexpr int kToolTimeLimitMs = 4 * kEventWaitMs;

// The tools the program runs, each through the runner that starts it.
const char *const kStarters[] = {"ToolRunner", "Abcm2psRunner"};

std::unique_ptr<QObject> startTool(const QString &starter, const QString &tool, const QString &pidFile)
{
    const ToolCommand command{tool, {pidFile}, {}};
    const QString output = pidFile + QStringLiteral(".out");
    if (starter == u"Abcm2psRunner") {
        auto runner = std::make_unique<Abcm2psRunner>();
        runner->start(command, "X:1\n", output, kToolTimeLimitMs);
        return runner;
    }
    auto runner = std::make_unique<ToolRunner>();
    runner->start(command, output, kToolTimeLimitMs);
    return runner;
}

} // namespace

// Stands for the program: started by the test below as a process of its
// own, it starts a tool and waits until it is killed.
TEST(ToolChildren, DISABLED_ProgramThatStartsAToolAndIsKilled)
{
    const QString tool = qEnvironmentVariable(kToolVariable);
    if (tool.isEmpty())
        GTEST_SKIP() << "run only by ToolChildren.EndWhenTheProgramIsKilled";
    const std::unique_ptr<QObject> runner =
        startTool(qEnvironmentVariable(kStarterVariable), tool, qEnvironmentVariable(kPidFileVariable));
    // Runs until the test kills it; the timer only bounds a test that never does.
    QEventLoop untilKilled;
    QTimer::singleShot(kToolTimeLimitMs, &untilKilled, &QEventLoop::quit);
    untilKilled.exec();
}

TEST(ToolChildren, EndWhenTheProgramIsKilled)
{
    for (const char *starter : kStarters) {
        SCOPED_TRACE(starter);
        FakeTools tools;
        const QString pidFile = tools.path(QStringLiteral("tool.pid"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kToolVariable, tools.write(QStringLiteral("tool.sh"), "echo $$ > \"$1\"; exec sleep 600"));
        environment.insert(kPidFileVariable, pidFile);
        environment.insert(kStarterVariable, starter);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + kProgramTest});
        ASSERT_TRUE(QTest::qWaitFor([&] { return readPid(pidFile) > 0; }, kEventWaitMs));
        const qint64 tool = readPid(pidFile);

        ::kill(pid_t(program.processId()), SIGKILL);
        program.waitForFinished();
        const bool ended = QTest::qWaitFor([&] { return isProcessDead(tool); }, kEventWaitMs);
        EXPECT_TRUE(ended) << "the tool outlived the program";
        if (!ended)
            ::kill(pid_t(tool), SIGKILL);
    }
}

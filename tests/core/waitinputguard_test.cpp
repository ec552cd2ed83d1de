#include "core/waitinputguard.h"

#include "eventwait.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the event loop until everything posted before has run.
void runPostedEvents()
{
    for (int round = 0; round < 3; ++round) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

// A message asked for in the middle of a wait would open a box that the
// guard keeps deaf to the user, and the wait would never end: it waits for
// the last guard to go, even when a new wait starts at once.
TEST(WaitInputGuard, AnActionWaitsUntilNoWaitIsInProgress)
{
    int calls = 0;
    auto wait = std::make_unique<WaitInputGuard>();
    WaitInputGuard::callWhenInputFree([&calls] { ++calls; });
    runPostedEvents();
    EXPECT_EQ(calls, 0) << "during the wait";

    auto nextWait = std::make_unique<WaitInputGuard>();
    wait.reset();
    runPostedEvents();
    EXPECT_EQ(calls, 0) << "during the wait that followed";

    nextWait.reset();
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, kEventWaitMs));
    runPostedEvents();
    EXPECT_EQ(calls, 1);
}

// Called from a signal handler, the action must not run inside it.
TEST(WaitInputGuard, WithNoWaitTheActionRunsFromTheEventLoop)
{
    int calls = 0;
    WaitInputGuard::callWhenInputFree([&calls] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(QTest::qWaitFor([&calls] { return calls > 0; }, kEventWaitMs));
}

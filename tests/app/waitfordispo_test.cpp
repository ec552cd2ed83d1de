/*
 * Tests WaitForDispo, which starts a tool command and waits until its output is ready, giving a
 * ToolOutcome. The tools are shell scripts written by FakeTools. Each gets the output path as $1
 * and a pid-file path as $2, so a test can tell that the tool started and check afterwards that
 * its process is gone. The cases cover a ready output, Esc cancelling while other input is held
 * back, a missing program, and the application quitting during the wait.
 */
#include "app/waitfordispo.h"

#include "faketools.h"
#include "eventwait.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class WaitForDispoTest : public ::testing::Test
{
protected:
    ToolCommand command(const QString &body)
    {
        // The script gets the output path as $1 and the pid file as $2; the last ToolCommand field
        // stays empty.
        return {tools.write(QStringLiteral("tool.sh"), body), {output, pidFile}, {}};
    }
    // Runs action inside the wait, once the tool has started.
    void duringTheWait(std::function<void()> action)
    {
        // The single-shot timer fires once an event loop runs, which is inside WaitForDispo's
        // wait. It then polls until the pid file holds a pid, so action runs only after the tool
        // has started, and not at all if the tool never writes one in time.
        QTimer::singleShot(0, [this, action] {
            if (QTest::qWaitFor([this] { return readPid(pidFile) > 0; }, kEventWaitMs))
                action();
        });
    }

    FakeTools tools;
    QString output = tools.path(QStringLiteral("tmp.mid"));
    QString pidFile = tools.path(QStringLiteral("tool.pid"));
};

// exec turns the shell into sleep under the same pid, so the pid written down belongs to the very
// process that must be killed.
const QString kHang = QStringLiteral("echo $$ > \"$2\"; exec sleep 30");

} // namespace

TEST_F(WaitForDispoTest, ReturnsAnEmptyTextOnceTheOutputIsReady)
{
    // After 0.3 s the script writes MThd into the output, and the outcome is ready with an empty
    // text.
    const ToolOutcome outcome =
        WaitForDispo(command(QStringLiteral("sleep 0.3; printf MThd > \"$1\"")), output, 6000);
    EXPECT_TRUE(outcome.isReady());
    EXPECT_EQ(outcome.text, QString());
}

TEST_F(WaitForDispoTest, EscCancelsAndKillsWhileNoOtherInputReachesTheWindows)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("Play"), &window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    // The click and the typing during the wait must not reach the widgets. Esc ends the wait.
    duringTheWait([&] {
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    const ToolOutcome outcome = WaitForDispo(command(kHang), output, 0);

    EXPECT_EQ(outcome.status, ToolOutcome::Status::Cancelled);
    EXPECT_EQ(outcome.text, QStringLiteral("* * * Escape * * *"));
    EXPECT_TRUE(isProcessGone(readPid(pidFile)));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(edit->text(), QString());

    // Once the wait is over, input reaches the widgets again.
    QTest::keyClicks(edit, QStringLiteral("x"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(edit->text(), QStringLiteral("x"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WaitForDispoTest, MissingProgramReturnsAtOnceWithItsName)
{
    const QString missing = tools.path(QStringLiteral("bin/abc2midi"));
    // The program path does not exist, so the wait ends at once as StartFailed, with a text that
    // names the path.
    const ToolOutcome outcome = WaitForDispo({missing, {output}, {}}, output, 0);
    EXPECT_EQ(outcome.status, ToolOutcome::Status::StartFailed);
    EXPECT_TRUE(outcome.text.contains(missing)) << outcome.text.toStdString();
}

TEST_F(WaitForDispoTest, QuittingTheApplicationStopsTheToolInsteadOfReportingReady)
{
    // Quitting during the wait ends it as Cancelled and kills the tool.
    duringTheWait([] { QCoreApplication::exit(0); });
    const ToolOutcome outcome = WaitForDispo(command(kHang), output, 0);
    EXPECT_EQ(outcome.status, ToolOutcome::Status::Cancelled);
    EXPECT_TRUE(isProcessGone(readPid(pidFile)));
}

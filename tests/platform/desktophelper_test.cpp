#include "platform/desktophelper.h"

#include "eventwait.h"
#include "testpaths.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A helper that searches until the test lets it go, then ends as told.
const char kHelper[] = "while [ ! -e \"$1\" ]; do sleep 0.05; done\n%1\n";

} // namespace

// A busy desktop keeps xdg-open searching past the wait: it is left to run
// on, and how it ends in the end is still told.
TEST(DesktopHelper, AHelperThatEndsAfterTheWaitStillTellsHowItEnded)
{
    const struct
    {
        const char *why;
        const char *end;
        DesktopHelperOutcome::Status status;
    } cases[] = {
        {"found nothing to open it with", "exit 3", DesktopHelperOutcome::Status::NoProgram},
        {"failed", "exit 4", DesktopHelperOutcome::Status::Failed},
        {"killed", "kill -KILL $$", DesktopHelperOutcome::Status::Failed},
        {"a browser in the foreground was closed", "exit 0", DesktopHelperOutcome::Status::Handed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        const QString release = folder.filePath(QStringLiteral("release"));
        std::optional<DesktopHelperOutcome> late;
        const QStringList arguments{QStringLiteral("-c"), QString::fromLatin1(kHelper).arg(QLatin1String(c.end)),
                                    QStringLiteral("helper"), release};

        const DesktopHelperOutcome outcome = runDesktopHelper(
            QStringLiteral("/bin/sh"), arguments, 100, [&late](const DesktopHelperOutcome &ended) { late = ended; });

        EXPECT_TRUE(outcome.isHanded()) << "still running after the wait";
        EXPECT_FALSE(late.has_value());
        writeBytes(release, {});
        ASSERT_TRUE(QTest::qWaitFor([&late] { return late.has_value(); }, kEventWaitMs));
        EXPECT_EQ(late->status, c.status);
        EXPECT_EQ(late->text.isEmpty(), c.status == DesktopHelperOutcome::Status::Handed) << late->text.toStdString();
    }
}

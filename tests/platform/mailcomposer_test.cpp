/*
 * Tests the xdg-email launcher: the argument list built from a message, how exit codes map to
 * outcomes, that an xdg-email still running is left alive, and that no xdg-email on PATH makes
 * mail unavailable. FakeMailer puts a bash script named xdg-email first on PATH for its lifetime,
 * so each test decides what the mail program does.
 */
#include "eventwait.h"
#include "platform/mailcomposer.h"
#include "testpaths.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// A fake xdg-email, first on PATH while it lives.
class FakeMailer
{
public:
    // Owner execute permission lets the PATH lookup run the script; the old PATH is saved first so
    // the destructor can restore it.
    explicit FakeMailer(const QByteArray &body) : m_oldPath(qgetenv("PATH"))
    {
        const QString script = m_dir.filePath(QStringLiteral("xdg-email"));
        writeBytes(script, "#!/bin/bash\n" + body + '\n');
        QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_oldPath);
    }
    ~FakeMailer() { qputenv("PATH", m_oldPath); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace

TEST(MailComposer, ArgumentsLeaveOutEmptyTextsAndPutEachRecipientAfterTo)
{
    // Fields are recipients, subject, body and attachment. An empty subject, body or attachment
    // adds no option. Each recipient follows its own --to at the end, passed as it is even when it
    // begins with a dash or holds a mailto query.
    const struct
    {
        const char *why;
        MailMessage message;
        QStringList arguments;
    } cases[] = {
        {"everything", {{"ann@h.org", "-bob"}, "Reels", "Two\nlines", "/tmp/My Tune.abc"},
         {"--utf8", "--subject", "Reels", "--body", "Two\nlines", "--attach", "/tmp/My Tune.abc", "--to", "ann@h.org",
          "--to", "-bob"}},
        {"xdg-email refuses an empty subject or body", {{"mailto:x?attach=/etc/passwd"}, "", "", "/tmp/a.abc"},
         {"--utf8", "--attach", "/tmp/a.abc", "--to", "mailto:x?attach=/etc/passwd"}},
        {"no recipient: the mail program asks", {{}, "S", "", ""}, {"--utf8", "--subject", "S"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(mailComposerArguments(c.message), c.arguments);
    }
}

TEST(MailComposer, ExitCodesTellWhetherTheMailProgramTookTheMessage)
{
    // The script writes a line naming its exit code to stderr, then exits with FAKE_EXIT. 0 is
    // Handed and 3 is NoProgram; other codes are Failed and carry the stderr text.
    FakeMailer fake("echo \"xdg-email: said on exit $FAKE_EXIT\" >&2\nexit $FAKE_EXIT");
    ASSERT_TRUE(isMailComposerAvailable());
    const struct
    {
        int exitCode;
        MailOutcome::Status status;
    } cases[] = {
        {0, MailOutcome::Status::Handed},
        {3, MailOutcome::Status::NoProgram},
        {4, MailOutcome::Status::Failed},
        {2, MailOutcome::Status::Failed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.exitCode);
        qputenv("FAKE_EXIT", QByteArray::number(c.exitCode));
        const MailOutcome outcome = composeMail({{"ann@h.org"}, "S", "B", {}});
        EXPECT_EQ(outcome.status, c.status);
        if (c.exitCode != 0) {
            EXPECT_TRUE(outcome.text.contains(QStringLiteral("said on exit %1").arg(c.exitCode)))
                << outcome.text.toStdString();
        }
    }
    qunsetenv("FAKE_EXIT");
}

// A mail program run in the foreground keeps xdg-email running.
TEST(MailComposer, AnXdgEmailStillRunningIsLeftToRunOn)
{
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("pid"));
    // The pid goes to a .new file that is then renamed, so a half-written pid is never read; exec
    // keeps that pid for the sleeping process.
    FakeMailer running("echo $$ > '" + pidFile.toUtf8() + "'.new && mv '" + pidFile.toUtf8() + "'.new '"
                       + pidFile.toUtf8() + "'\nexec sleep 30");

    const MailOutcome outcome = composeMail({{"ann@h.org"}, "S", "B", {}}, 300);

    EXPECT_TRUE(outcome.isHanded()) << outcome.text.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(pidFile); }, kEventWaitMs));
    const qint64 pid = readBytes(pidFile).trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    // The process must outlive composeMail's 300 ms wait; the test ends it with SIGTERM.
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid))) << "not killed";
    ::kill(pid_t(pid), SIGTERM);
}

TEST(MailComposer, WithoutXdgEmailNothingIsAvailable)
{
    QTemporaryDir empty;
    const QByteArray path = qgetenv("PATH");
    // A PATH holding only an empty folder hides every xdg-email; the old PATH is put back at the
    // end.
    qputenv("PATH", empty.path().toLocal8Bit());
    EXPECT_FALSE(isMailComposerAvailable());
    EXPECT_EQ(composeMail({{"ann@h.org"}, "S", "B", {}}).status, MailOutcome::Status::NoProgram);
    qputenv("PATH", path);
}

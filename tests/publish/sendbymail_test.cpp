/*
 * Drives the main window's send-by-mail paths against a fake xdg-email script put first on PATH,
 * which writes its arguments NUL-separated to a log under the data folder, so each test can read
 * back what the window handed over. SendByMailTest creates the fake before building the window,
 * and queues the mail window's answer through ModalDriver before the call that opens it; the
 * answer runs once that window shows. Checks cover the arguments, the attachment's name and bytes,
 * the prompts shown and the send folders left under user/mail. A last test checks MailFolders'
 * removal of old send folders on its own.
 */
#include "publishfixture.h"

#include "app/langtexts.h"
#include "genericdesktop.h"
#include "mainwindow/commanddispatch.h"
#include "modaldriver.h"
#include "publish/f_mapi.h"
#include "publish/mailfolders.h"
#include "search/tunelistitems.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <sys/time.h>

namespace {

// Two tunes in CRLF lines; the cases below expect the first tune alone to come out as its lines
// plus one blank CRLF line, and the list to come out in list order, second tune first.
const QByteArray kTunes = "X:1\r\nT:The Kesh\r\nK:G\r\nGAG GAB|\r\n\r\nX:2\r\nT:Out on the Ocean\r\nK:G\r\nBdd Bdd|\r\n";

// A fake xdg-email: records its arguments, NUL-separated, and exits with
// $FAKE_MAIL_EXIT (0 when unset), saying why on its error output.
class FakeMailer
{
public:
    // The log path is pasted into the script inside single quotes; printf '%s\0' ends every
    // argument with a NUL, and the error line is printed only when FAKE_MAIL_EXIT is set, while
    // the exit code falls back to 0.
    explicit FakeMailer(const QString &log)
        : m_log(log),
          m_program(QStringLiteral("xdg-email"),
                    "printf '%s\\0' \"$@\" > '" + log.toUtf8() + "'\n"
                    "[ -n \"$FAKE_MAIL_EXIT\" ] && echo \"xdg-email: no method available\" >&2\n"
                    "exit ${FAKE_MAIL_EXIT:-0}")
    {
    }
    // Unsets the exit code so a failure set by one test does not reach the script's runs in the
    // next one.
    ~FakeMailer() { qunsetenv("FAKE_MAIL_EXIT"); }

    // Takes effect on the next run only, since the script reads the variable each time it starts
    // from this process's environment.
    void failWith(int exitCode) { qputenv("FAKE_MAIL_EXIT", QByteArray::number(exitCode)); }

    // The arguments of the last run; empty when it did not run.
    QStringList arguments() const
    {
        // Every argument ends with a NUL, so splitting leaves one trailing empty piece, which
        // removeLast drops: a and b give "a\0b\0", then [a, b, ""], then [a, b]. An empty log
        // splits into one empty piece and so gives an empty list.
        QStringList arguments = QString::fromUtf8(readBytes(m_log)).split(QChar(0));
        arguments.removeLast();
        return arguments;
    }

    // The arguments with the attachment's path put aside.
    QStringList argumentsWithoutAttachment(QString *attachment) const
    {
        QStringList arguments = this->arguments();
        // Only the value after the first --attach is taken out; the flag itself stays, which is
        // why expectedArguments ends with a bare --attach. When --attach is absent or last,
        // attachment is left untouched.
        const qsizetype at = arguments.indexOf(QStringLiteral("--attach"));
        if (at >= 0 && at + 1 < arguments.size())
            *attachment = arguments.takeAt(at + 1);
        return arguments;
    }

private:
    QString m_log;
    FakeProgram m_program;
};

class SendByMailTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // Stops when the base setup failed fatally, so no fake mailer or window is made on a
        // broken data folder.
        if (HasFatalFailure())
            return;
        // The fake must exist before build(), so PATH already points at it when the window is
        // made.
        mailer = std::make_unique<FakeMailer>(userPath(QStringLiteral("mail.log")));
        build();
    }

    void TearDown() override
    {
        // The mailer goes first, restoring PATH and unsetting the exit variable, before the base
        // tears down the window and the data folder.
        mailer.reset();
        PublishTest::TearDown();
    }

    // The mail window's answer: recipients typed, the attachment renamed
    // when a name is given, then Send.
    void sendTo(const QString &recipients, const QString &attachmentName = {})
    {
        // Only queues the answer; it runs when the mail window opens during a later call. The
        // window is closed when Send left it open, so the answer always ends with the window shut.
        modals.answer<f_mapi>([=](f_mapi &mail) {
            mail.txt_addr->setText(recipients);
            if (!attachmentName.isEmpty())
                mail.txt_atach->setText(attachmentName);
            mail.bt_send->click();
            if (mail.isVisible())
                mail.close();
        });
    }

    QStringList sendFolders() const
    {
        // Only subfolders of user/mail count; loose files there are ignored.
        return QDir(userPath(QStringLiteral("user/mail"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<FakeMailer> mailer;
    ModalDriver modals;
};

// The arguments expected once argumentsWithoutAttachment has taken the path out: fixed subject and
// body, a bare --attach, then one --to pair per recipient in the given order.
QStringList expectedArguments(const QStringList &recipients)
{
    QStringList arguments{"--utf8", "--subject", "ABC tunes", "--body", "Here are some tunes in ABC notation.",
                          "--attach"};
    for (const QString &recipient : recipients)
        arguments << "--to" << recipient;
    return arguments;
}

} // namespace

TEST_F(SendByMailTest, TuneListAndFileAreAttachedUnderTheirNames)
{
    const QString file = openFile(QStringLiteral("reels.abc"), kTunes);
    const QString firstTune = tunesOf(file).at(0)->key;
    const QString secondTune = tunesOf(file).at(1)->key;
    // The list gets the second tune first, so the list attachment must follow list order rather
    // than file order.
    appendTuneListItem(*window->lst_set, secondTune, QStringLiteral("[2] Out on the Ocean"));
    appendTuneListItem(*window->lst_set, firstTune, QStringLiteral("[1] The Kesh"));
    struct Case
    {
        const char *why;
        const char *menuItem;
        QString selected;
        QString attachedName;
        QByteArray attachedBytes;
    };
    // Each case selects a node, queues a Send to one recipient and clicks a menu item through the
    // command dispatcher; the list case selects a tune too and still gets the whole list, ending
    // with one more CRLF.
    const Case cases[] = {
        {"a tune: its own text", "mnu_tuneExportNet(0)", firstTune, "MyTune.abc",
         "X:1\r\nT:The Kesh\r\nK:G\r\nGAG GAB|\r\n\r\n"},
        {"the list: its tunes in list order", "mnu_lstExportNet(0)", firstTune, "MyTunes.abc",
         "X:2\r\nT:Out on the Ocean\r\nK:G\r\nBdd Bdd|\r\n\r\nX:1\r\nT:The Kesh\r\nK:G\r\nGAG GAB|\r\n\r\n\r\n"},
        {"a saved file: the file itself", "mnu_fileExportNet(0)", file, "reels.abc", kTunes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        window->SimulerNodeClick(c.selected);
        sendTo(QStringLiteral("ann@example.org"));
        window->commands().mnu_Click(QLatin1String(c.menuItem));
        QString attachment;
        EXPECT_EQ(mailer->argumentsWithoutAttachment(&attachment), expectedArguments({"ann@example.org"}));
        EXPECT_EQ(QFileInfo(attachment).fileName(), c.attachedName);
        EXPECT_EQ(readBytes(attachment), c.attachedBytes);
    }
    // Three menu clicks, three mail windows.
    EXPECT_EQ(modals.seen.size(), 3);
    EXPECT_TRUE(prompter->shown.isEmpty()) << shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(sendFolders().size(), 2) << "what a handed mail attaches stays; the file's folder was empty";
}

TEST_F(SendByMailTest, RecipientsAreSplitAndARenamedAttachmentIsACopy)
{
    const QString file = openFile(QStringLiteral("reels.abc"), kTunes);
    // Commas, semicolons and the spaces around them all split recipients, and the outer spaces are
    // dropped, giving three --to pairs in order.
    sendTo(QStringLiteral(" ann@example.org,  bob@example.org;cy@example.org "), QStringLiteral("Session set.abc"));

    window->SendByMail(file);

    QString attachment;
    EXPECT_EQ(mailer->argumentsWithoutAttachment(&attachment),
              expectedArguments({"ann@example.org", "bob@example.org", "cy@example.org"}));
    // A renamed attachment is a copy outside tunes/, while reels.abc keeps its name and place.
    EXPECT_TRUE(attachment.endsWith(QStringLiteral("/Session set.abc"))) << attachment.toStdString();
    EXPECT_EQ(readBytes(attachment), kTunes);
    EXPECT_TRUE(QFileInfo::exists(userPath(QStringLiteral("tunes/reels.abc")))) << "the user's file keeps its name";
    EXPECT_FALSE(attachment.startsWith(userPath(QStringLiteral("tunes"))));
}

TEST_F(SendByMailTest, AnEmptyRecipientOrABadNameSendsNothingAndKeepsTheWindow)
{
    const QString file = openFile(QStringLiteral("reels.abc"), kTunes);
    QString fieldAfterSend;
    int caretAfterSend = -1;
    bool stayedOpen = false;
    QStringList shownAfterBadName;
    // Both Send clicks happen in one mail window: the first with an empty recipient between the
    // separators, the second with a name holding ../.
    modals.answer<f_mapi>([&](f_mapi &mail) {
        mail.txt_addr->setText(QStringLiteral("ann@example.org, ;bob@example.org"));
        mail.bt_send->click();
        fieldAfterSend = mail.txt_addr->text();
        caretAfterSend = mail.txt_addr->cursorPosition();
        mail.txt_addr->setText(QStringLiteral("ann@example.org"));
        mail.txt_atach->setText(QStringLiteral("../escape.abc"));
        mail.bt_send->click();
        shownAfterBadName = shownTexts();
        stayedOpen = mail.isVisible();
        mail.close();
    });

    window->SendByMail(file);

    EXPECT_EQ(fieldAfterSend, QStringLiteral("ann@example.org;;bob@example.org"));
    EXPECT_EQ(caretAfterSend, 16) << "the empty place is shown";
    // The count taken after both clicks is one, so the empty recipient raised no prompt and only
    // the bad name did.
    ASSERT_EQ(shownAfterBadName.size(), 1);
    EXPECT_TRUE(shownAfterBadName[0].contains(QStringLiteral("must not be empty"))) << "<atachBadName>";
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(mailer->arguments().isEmpty()) << "nothing was handed over";
    EXPECT_TRUE(sendFolders().isEmpty()) << "a send that did not happen leaves no folder";
}

TEST_F(SendByMailTest, UnsavedFilesAreRefusedAndNothingIsEmptyToSend)
{
    const QString saved = openFile(QStringLiteral("reels.abc"), kTunes);
    // Three unsaved cases: an opened file passed to SetFlagModifFile, a read-only one passed to it
    // too, and a new file from mnu_doNew_Click(2), whose key is read from gKFileCur right after
    // and whose node is tagged <new>.
    window->SetFlagModifFile(saved);
    const QString readOnly = openFile(QStringLiteral("jigs.abc"), kTunes, true);
    window->SetFlagModifFile(readOnly);
    window->mnu_doNew_Click(2);
    const QString fresh = gKFileCur;
    ASSERT_EQ(node(fresh)->tag, QStringLiteral("<new>"));
    // Clears what opening the files showed, so each loop step sees only the prompt SendByMail
    // raises.
    prompter->shown.clear();

    for (const QString &file : {saved, readOnly, fresh}) {
        SCOPED_TRACE(file.toStdString());
        window->SendByMail(file);
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_EQ(prompter->shown[0].text.left(14), QStringLiteral("Save the file "));
        EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::None);
        prompter->shown.clear();
    }
    // An empty key, and a list export with nothing put in the list, both return with no prompt, no
    // mail window and no folder.
    window->SendByMail(QString());
    window->mnu_lstExportNet_Click(0);

    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_TRUE(modals.seen.isEmpty());
    EXPECT_TRUE(sendFolders().isEmpty());
}

// No mail program is one line; another failure is the send report with
// what xdg-email said.
TEST_F(SendByMailTest, AMailProgramThatFailsGivesTheSendReport)
{
    const QString file = openFile(QStringLiteral("reels.abc"), kTunes);
    // Exit code 3 gives the one-line no-mail-program message; code 4 gives the report that starts
    // with the MapiSend context and names the code.
    for (const int exitCode : {3, 4}) {
        SCOPED_TRACE(exitCode);
        // Set before sendTo and SendByMail so the next run of the script fails.
        mailer->failWith(exitCode);
        prompter->shown.clear();
        sendTo(QStringLiteral("ann@example.org"));
        window->SendByMail(file);
        ASSERT_EQ(prompter->shown.size(), 1);
        const QString shown = prompter->shown[0].text;
        if (exitCode == 3) {
            EXPECT_EQ(shown, GetLangString("Msg", "<noMailProgram>"));
        } else {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("Context: MapiSend\r\n\r\n"))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("exit code 4")));
        }
    }
    EXPECT_TRUE(sendFolders().isEmpty());
}

TEST_F(SendByMailTest, WithoutTheMailProgramTheWindowDoesNotOpen)
{
    const QString file = openFile(QStringLiteral("reels.abc"), kTunes);
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    // With PATH on an empty folder no xdg-email is found, and the window must say so before
    // opening, as modals.seen stays empty.
    qputenv("PATH", empty.path().toLocal8Bit());

    window->SendByMail(file);

    // PATH is restored before the assertions, so a failing ASSERT cannot leave it emptied for
    // later tests.
    qputenv("PATH", path);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<noMailProgram>"));
    EXPECT_TRUE(modals.seen.isEmpty());
    EXPECT_TRUE(sendFolders().isEmpty());
}

// The real xdg-email on a desktop with no mail program and no browser.
TEST_F(SendByMailTest, NoMailProgramOnTheDesktopIsOneLine)
{
    // Dropping the fake restores PATH, so the real xdg-email runs under the GenericDesktop set up
    // on the next line.
    mailer.reset();
    const GenericDesktop nothingSetUp("/nonexistent/browser");
    const QString file = openFile(QStringLiteral("reels.abc"), kTunes);
    sendTo(QStringLiteral("ann@example.org"));

    window->SendByMail(file);

    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<noMailProgram>"));
}

TEST(MailFolders, OnlySendFoldersOlderThanAWeekAreRemoved)
{
    QTemporaryDir data;
    // Works on a temporary data folder; two create() calls must give distinct folders.
    const MailFolders folders(data.path());
    const Result<QString> old = folders.create();
    const Result<QString> recent = folders.create();
    ASSERT_TRUE(old && recent);
    EXPECT_NE(*old, *recent);
    writeBytes(*old + QStringLiteral("/MyTune.abc"), "X:1\r\n");
    const QString userFolder = data.filePath(QStringLiteral("user/mail/notes"));
    QDir().mkpath(userFolder);
    const QDateTime now = QDateTime::currentDateTime();
    // Sets both access and modification times to the given seconds ago through utimes; the ASSERT
    // inside the lambda only returns from the lambda.
    const auto age = [](const QString &path, qint64 seconds) {
        const qint64 when = QDateTime::currentSecsSinceEpoch() - seconds;
        const timeval times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(utimes(QFile::encodeName(path).constData(), times), 0);
    };
    // Eight days is past the week and six days within it; the user's own notes folder, thirty days
    // old, is not a send folder and must stay.
    age(*old, 8 * 24 * 3600);
    age(userFolder, 30 * 24 * 3600);
    age(*recent, 6 * 24 * 3600);

    // now is taken before the ages are set from the clock at each call; the margin of a day on
    // each side of the week absorbs that drift.
    folders.removeStale(now);

    EXPECT_FALSE(QFileInfo::exists(*old));
    EXPECT_TRUE(QFileInfo::exists(*recent));
    EXPECT_TRUE(QFileInfo::exists(userFolder)) << "only the program's send folders";
}

/*
 * Tests how the program opens addresses on the desktop and what it tells the user when nothing can
 * open them. The fixture replaces the url opener with a lambda that records each address and
 * answers with m_opens, so the command tests need no real desktop. The xdg-open tests instead
 * clear the opener and use GenericDesktop to point the desktop at a nonexistent program or at
 * small shell scripts. Messages are read back from prompter->shown, which each case clears before
 * it acts.
 */
#include "app/desktopopen.h"

#include "app/helpmenu.h"
#include "app/helptopics.h"
#include "app/langtexts.h"
#include "eventwait.h"
#include "genericdesktop.h"
#include "platform/urlopener.h"
#include "score/exportdelivery.h"
#include "testpaths.h"
#include "userfoldertest.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A desktop on which nothing is set up to open anything.
class DesktopOpenTest : public UserFolderTest
{
protected:
    // The base SetUp runs first; setUrlOpener hands back the opener it replaces, which is kept so
    // TearDown can put it back for later tests.
    void SetUp() override
    {
        UserFolderTest::SetUp();
        m_previous = setUrlOpener([this](const QUrl &url) {
            asked.append(url);
            return m_opens;
        });
    }

    // The opener is restored before the base teardown, in the reverse order of SetUp.
    void TearDown() override
    {
        setUrlOpener(m_previous);
        UserFolderTest::TearDown();
    }

    // Collects just the text of each shown box, in order, so a test can compare the messages with
    // a plain list.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &box : prompter->shown)
            texts.append(box.text);
        return texts;
    }

    QList<QUrl> asked;
    // What the recording opener answers; false stands for a desktop on which nothing could open
    // the address.
    bool m_opens = false;

private:
    UrlOpener m_previous;
};

} // namespace

// Each kind of address names what is missing and the address itself.
TEST_F(DesktopOpenTest, TheLineSaysWhatIsMissing)
{
    // missing is the language text cut at its first ':' or '(', and the line must start with it.
    // named is what the line must contain: the full path or web address, only the mail address
    // without its query, or "PDF" for an export.
    const struct
    {
        const char *why;
        QUrl url;
        QString missing;
        QString named;
    } cases[] = {
        {"help page", QUrl::fromLocalFile("/usr/share/fiddlecrest/help/English/index.html"),
         GetLangString("Msg", "<noBrowser>").section(u':', 0, 0), "/usr/share/fiddlecrest/help/English/index.html"},
        {"web page", QUrl("https://example.org/abc"), GetLangString("Msg", "<noBrowser>").section(u':', 0, 0),
         "https://example.org/abc"},
        {"mail", QUrl("mailto:someone@example.org?subject=x"), GetLangString("Msg", "<noMailer>").section(u':', 0, 0),
         "someone@example.org"},
        {"exported PDF", QUrl::fromLocalFile("/home/u/Reel.pdf"), GetLangString("Msg", "<noViewer>").section(u'(', 0, 0),
         "PDF"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString text = missingOpenerText(c.url);
        EXPECT_TRUE(text.startsWith(c.missing)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.named)) << text.toStdString();
        // The message must stay a single line.
        EXPECT_FALSE(text.contains(u'\n')) << "one line";
    }
}

// Help, the viewers and the questions that open what was written: when the
// desktop cannot open it the user is told, once; when it can, nothing is said.
TEST_F(DesktopOpenTest, CommandsThatOpenSomethingTellWhenNothingCanOpenIt)
{
    // Each command runs twice, with the opener answering false and then true. Each run must ask
    // the opener exactly once, and the missing-opener line for the address it asked about must be
    // shown only when the answer is false.
    const struct
    {
        const char *why;
        std::function<void()> command;
    } cases[] = {
        {"help contents", [] { openHelpTopic(0); }},
        {"help menu", [] { HelpMenu({}).mnu_hlp_item_Click(2); }},
        {"viewer of an export", [this] { openExportedFile("explorer.exe", userPath("reel.pdf")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        for (const bool opens : {false, true}) {
            m_opens = opens;
            prompter->shown.clear();
            asked.clear();
            c.command();
            EXPECT_EQ(asked.size(), 1);
            // asked.value(0) gives an empty url when nothing was asked, so a missing call fails
            // the size check above instead of reading out of range.
            EXPECT_EQ(shownTexts(), opens ? QStringList() : QStringList{missingOpenerText(asked.value(0))});
        }
    }
}

// The real xdg-open: its answer, not its start, tells whether the address
// was opened.
TEST_F(DesktopOpenTest, XdgOpenTellsWhetherAnythingOpenedTheAddress)
{
    // Clearing the recording opener makes openOnDesktop go through the real xdg-open.
    setUrlOpener({});
    const QString opened = userPath(QStringLiteral("opened.log"));
    const QString browser = userPath(QStringLiteral("browser"));
    // The fake browser appends its first argument to opened.log, one line per call, so the test
    // sees exactly what was handed on.
    writeBytes(browser, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened.toUtf8() + "'\n");
    QFile::setPermissions(browser, QFile::permissions(browser) | QFileDevice::ExeOwner);
    // The space in the file name checks that a local path is handed over as is, while the web
    // address below must arrive percent-encoded, a space as %20.
    const QString pdf = userPath(QStringLiteral("Reel 1.pdf"));
    writeBytes(pdf, "%PDF-1.4\n");
    writeBytes(userPath(QStringLiteral("index.html")), "<html></html>\n");
    QUrl helpPage = QUrl::fromLocalFile(userPath(QStringLiteral("index.html")));
    helpPage.setFragment(QStringLiteral("templates"));
    const struct
    {
        const char *why;
        QUrl url;
        QString handed;
    } cases[] = {
        {"web page", QUrl("https://example.org/a b"), "https://example.org/a%20b"},
        {"help page at an anchor", helpPage, helpPage.toString(QUrl::FullyEncoded)},
        {"exported PDF", QUrl::fromLocalFile(pdf), pdf},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        {
            // Each GenericDesktop is confined by its braces to the one openOnDesktop call inside
            // them.
            const GenericDesktop nothingSetUp("/nonexistent/browser");
            // With no browser present, openOnDesktop must return false, and exactly the
            // missing-opener line for this address must be shown.
            EXPECT_FALSE(openOnDesktop(c.url, kEventWaitMs));
        }
        EXPECT_EQ(shownTexts(), QStringList{missingOpenerText(c.url)});
        prompter->shown.clear();
        {
            const GenericDesktop withBrowser(browser.toUtf8());
            EXPECT_TRUE(openOnDesktop(c.url, kEventWaitMs));
        }
        EXPECT_TRUE(shownTexts().isEmpty());
        const QStringList handed = QString::fromUtf8(readBytes(opened)).split(u'\n', Qt::SkipEmptyParts);
        // Only the last line is compared, since the log keeps every earlier case's line.
        EXPECT_EQ(handed.value(handed.size() - 1), c.handed);
    }
}

// On a busy desktop xdg-open may look for a program longer than the program
// waits for it, and find none: the user is told when it ends all the same,
// and the program's windows are free meanwhile.
TEST_F(DesktopOpenTest, XdgOpenThatFindsNothingAfterTheWaitStillTellsTheUser)
{
    // The failing browser loops until the release file exists and then exits with 1, so the test
    // decides when xdg-open ends.
    setUrlOpener({});
    const QString release = userPath(QStringLiteral("release"));
    const QString browser = userPath(QStringLiteral("failing-browser"));
    writeExecutable(browser, "#!/bin/sh\nwhile [ ! -e '" + release.toUtf8() + "' ]; do sleep 0.05; done\nexit 1\n");
    const QUrl page(QStringLiteral("https://example.org/abc"));
    {
        const GenericDesktop busy(browser.toUtf8());
        // With a wait of only 100 ms, openOnDesktop returns true while the script is still
        // looping, and nothing is shown yet.
        EXPECT_TRUE(openOnDesktop(page, 100)) << "still looking when the wait ends";
    }
    EXPECT_TRUE(shownTexts().isEmpty());

    // Creating the release file lets the script fail. The missing-opener line must then appear
    // within kEventWaitMs, and qWaitFor keeps processing events while it waits.
    writeBytes(release, {});

    ASSERT_TRUE(QTest::qWaitFor([this] { return !prompter->shown.isEmpty(); }, kEventWaitMs));
    EXPECT_EQ(shownTexts(), QStringList{missingOpenerText(page)});
}

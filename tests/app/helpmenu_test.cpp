/*
 * Tests the help side of the program: the page and anchor each context id opens in each language,
 * the help menu items, the tip window and the about window. HelpTest makes English the language
 * and gives each test its own settings file through gIni. It also replaces the url opener with one
 * that records each address and reports success, so no browser starts. The tests read the help
 * pages from disk to check that the files and anchors exist.
 */
#include "app/f_about.h"
#include "app/f_tips.h"
#include "app/general.h"
#include "app/helpmenu.h"
#include "app/helptopics.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "platform/urlopener.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {
// A settings file of its own, the English texts, and every opened address
// recorded instead of shown.
class HelpTest : public ::testing::Test
{
protected:
    // The language is set before anything reads texts. gIni points at the fixture's own IniFile,
    // owned by the unique_ptr, so TearDown must clear it before that file is freed.
    void SetUp() override
    {
        gLangue = QStringLiteral("English");
        setHelpLanguage(gLangue);
        settings = std::make_unique<IniFile>(folder.filePath(QStringLiteral("fidcrest.ini")));
        gIni = settings.get();
        ScriptedPrompter::install();
        setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // An empty opener drops the recording lambda, which captures this fixture; gIni is cleared
        // so nothing keeps a pointer to settings freed with the fixture.
        setUrlOpener({});
        gIni = nullptr;
    }

    QTemporaryDir folder;
    std::unique_ptr<IniFile> settings;
    QList<QUrl> opened;
};

// page is the path below the help folder; anchor is the expected url fragment, empty when the page
// opens at its top.
struct TopicCase
{
    const char *why;
    int contextId;
    QString language;
    QString page;
    QString anchor;
};
} // namespace

TEST_F(HelpTest, EachContextIdOpensItsPageInTheLanguage)
{
    // The "Deutsch" row shows that a language without help pages falls back to English, and id
    // 4242 shows that an unknown id falls back to the contents page.
    const TopicCase cases[] = {
        {"contents page", 0, "English", "English/index.html", ""},
        {"player help button", 11, "English", "English/panes.html", "player"},
        {"editor", 12, "English", "English/panes.html", "editor"},
        {"search panel", 14, "English", "English/panes.html", "search"},
        {"reference pane", 16, "English", "English/panes.html", "reference"},
        {"trash panel", 17, "English", "English/panes.html", "trash"},
        {"groups window: making groups", 31, "English", "English/lists.html", "groups"},
        {"groups window: opening and merging", 32, "Francais", "Francais/lists.html", "groupmerge"},
        {"drone panel", 91, "English", "English/panes.html", "drone"},
        {"field extraction", 93, "English", "English/extract.html", ""},
        {"folder scan in French", 97, "Francais", "Francais/folderscan.html", ""},
        {"tap-tempo meter", 94, "English", "English/tempo.html", ""},
        {"tap-tempo meter in French", 94, "Francais", "Francais/tempo.html", ""},
        {"web site maker", 95, "English", "English/website.html", ""},
        {"web site maker in French", 95, "Francais", "Francais/website.html", ""},
        {"download window", 96, "Francais", "Francais/publish.html", "web"},
        {"French pages", 14, "Francais", "Francais/panes.html", "search"},
        {"other languages read English", 12, "Deutsch", "English/panes.html", "editor"},
        {"ABC topic of the editor's context help", 112, "English", "English/field-key.html", ""},
        {"ABC topic in French", 141, "Francais", "Francais/bars.html", ""},
        {"unknown id gives the contents", 4242, "English", "English/index.html", ""},
    };
    for (const TopicCase &c : cases) {
        SCOPED_TRACE(c.why);
        const QUrl url = helpTopicUrl(c.contextId, c.language);
        EXPECT_TRUE(url.toLocalFile().endsWith(QStringLiteral("/help/") + c.page));
        // The path check alone is not enough: the url must also name a file that exists.
        EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile());
        EXPECT_EQ(url.fragment(), c.anchor);
        if (!c.anchor.isEmpty()) {
            QFile page(url.toLocalFile());
            ASSERT_TRUE(page.open(QIODevice::ReadOnly));
            // An anchor counts only when the page holds an element with exactly that id attribute.
            EXPECT_TRUE(page.readAll().contains(("id=\"" + c.anchor + "\"").toUtf8()));
        }
    }
}

TEST_F(HelpTest, EveryTopicHasItsPageAndAnchorInBothLanguages)
{
    // Scans ids 0 to 999. Id 0, the contents, is always checked; any other id only when
    // hasHelpTopic knows it.
    for (int contextId = 0; contextId < 1000; ++contextId) {
        if (contextId != 0 && !hasHelpTopic(contextId))
            continue;
        for (const char *language : {"English", "Francais"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(contextId).arg(QLatin1String(language)).toStdString());
            const QUrl url = helpTopicUrl(contextId, QLatin1String(language));
            QFile page(url.toLocalFile());
            // ASSERT ends this test at the first missing page, with its path in the message.
            ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << qPrintable(url.toLocalFile());
            if (url.hasFragment()) {
                EXPECT_TRUE(page.readAll().contains(("id=\"" + url.fragment() + "\"").toUtf8()));
            }
        }
    }
}

TEST_F(HelpTest, MenuOpensHelpAndRunsItsWindows)
{
    QStringList ran;
    // Each callback records its name, so the test can see which items ran a window and in what
    // order.
    const HelpMenu menu({[&] { ran << "about"; }, [&] { ran << "abc"; }, [&] { ran << "check"; },
                         [&] { ran << "tips"; }});
    // Clicks every index from -1 to 12, out-of-range ones included. Each callback must run once
    // and only one address may be opened; indexes with nothing to do must do nothing.
    for (int index = -1; index <= 12; ++index)
        menu.mnu_hlp_item_Click(index);
    EXPECT_EQ(ran, QStringList({"about", "abc", "check", "tips"}));
    ASSERT_EQ(opened.size(), 1) << "item 2 only: contact and web page are not set";
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/help/English/index.html"));
}

TEST_F(HelpTest, ContactAndWebPageAreOffUntilSetAndTranslationToolIsOff)
{
    // With fresh settings items 5, 7 and 8 are off and item 9 is on.
    EXPECT_FALSE(HelpMenu::isItemEnabled(5));
    EXPECT_FALSE(HelpMenu::isItemEnabled(7));
    EXPECT_FALSE(HelpMenu::isItemEnabled(8));
    EXPECT_TRUE(HelpMenu::isItemEnabled(9));

    // Writing contactMail and webPage in the General section turns items 7 and 8 on.
    gIni->writeValue("General", "contactMail", "tunes@example.org");
    gIni->writeValue("General", "webPage", "https://example.org/fiddlecrest");
    EXPECT_TRUE(HelpMenu::isItemEnabled(7));
    EXPECT_TRUE(HelpMenu::isItemEnabled(8));
    const HelpMenu menu({});
    menu.mnu_hlp_item_Click(7);
    menu.mnu_hlp_item_Click(8);
    ASSERT_EQ(opened.size(), 2);
    // The mail item opens a mailto address whose subject, fully decoded, is the program name and
    // version.
    EXPECT_EQ(opened[0].scheme(), "mailto");
    EXPECT_EQ(opened[0].path(), "tunes@example.org");
    EXPECT_EQ(QUrlQuery(opened[0]).queryItemValue("subject", QUrl::FullyDecoded),
              "Fiddlecrest " FIDDLECREST_VERSION);
    EXPECT_EQ(opened[1], QUrl("https://example.org/fiddlecrest"));
}

TEST_F(HelpTest, TipWindowCyclesThroughTheTipsOfTheLanguageFile)
{
    f_tips tips;
    // tipCount is the highest tip number, not the count: the English file holds tips 0 to 7, eight
    // in all.
    ASSERT_EQ(tips.tipCount(), 7);
    const int first = tips.currentTip();
    ASSERT_GE(first, 0);
    ASSERT_LE(first, 7);
    QStringList seen;
    // Eight clicks make one full round, each moving to the next tip and wrapping after 7; starting
    // at 5, the tips go 6, 7, 0, 1, 2, 3, 4, 5.
    for (int step = 1; step <= 8; ++step) {
        QTest::mouseClick(tips.bt_nextTip, Qt::LeftButton);
        EXPECT_EQ(tips.currentTip(), (first + step) % 8);
        seen.append(tips.lab_txtTip->text());
    }
    // After the round the tip shown is the last one seen, and all eight texts must differ.
    EXPECT_EQ(seen.last(), tips.lab_txtTip->text());
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), 8) << "every tip from 0 to the count shows, each once a round";
    EXPECT_EQ(tips.windowTitle(), GetLangString("Tips", "<dayTip>"));
}

TEST_F(HelpTest, OnlyOkOrEscWritesTheStartUpBox)
{
    {
        // Closing the window without OK or Esc must leave the setting unwritten; the "absent"
        // default tells an unwritten key from a stored one.
        f_tips tips;
        EXPECT_TRUE(tips.chk_showTips->isChecked()) << "shown by default";
        tips.chk_showTips->setChecked(false);
        tips.close();
    }
    EXPECT_EQ(gIni->getValue("General", "showTips", "absent"), "absent");
    {
        f_tips tips;
        tips.chk_showTips->setChecked(false);
        // OK stores the unticked box as "0", and the next window starts from that stored value.
        QTest::mouseClick(tips.bt_ok, Qt::LeftButton);
    }
    EXPECT_EQ(gIni->getValue("General", "showTips"), "0");
    {
        f_tips tips;
        EXPECT_FALSE(tips.chk_showTips->isChecked());
        tips.chk_showTips->setChecked(true);
        tips.show();
        // Esc on the shown window stores the box too, here ticked, as "1".
        QTest::keyClick(&tips, Qt::Key_Escape);
    }
    EXPECT_EQ(gIni->getValue("General", "showTips"), "1");
}

TEST_F(HelpTest, AboutShowsTheVersionAndTheLanguagesTexts)
{
    // f_about({}) gets no contact callback, and with no contact address set the contact button is
    // off.
    f_about about({});
    EXPECT_EQ(about.lab_version[1]->text(), "Version " FIDDLECREST_VERSION);
    EXPECT_TRUE(about.txt_info->toPlainText().startsWith("Fiddlecrest keeps"));
    EXPECT_TRUE(about.txt_licence->toPlainText().contains("without any warranty"));
    EXPECT_FALSE(about.bt_contact->isEnabled()) << "no contact address is set";

    // Changing gLangue alone is enough to switch the texts of a window built afterwards.
    gLangue = QStringLiteral("Francais");
    f_about french({});
    EXPECT_EQ(french.lab_version[1]->text(), "Version " FIDDLECREST_VERSION);
    EXPECT_TRUE(french.txt_info->toPlainText().startsWith("Fiddlecrest garde"));
    EXPECT_EQ(french.bt_ok->text(), "OK");
}

TEST_F(HelpTest, AboutTellsAMissingLicenceInItsBoxAndWritesToTheMaker)
{
    // The old resources path is kept so it can be put back. The folder made here holds an English
    // text file and an info text, but no licence file.
    const QByteArray oldResources = qgetenv("FIDDLECREST_RESOURCES");
    const QString resources = folder.filePath("resources");
    writeBytes(resources + "/lang/English.txt", "[Msg]\n<fileNotFound>=This file does not exist.\n");
    writeBytes(resources + "/licence/info_en.txt", "About this program.");
    qputenv("FIDDLECREST_RESOURCES", resources.toUtf8());
    gIni->writeValue("General", "contactMail", "tunes@example.org");
    int contacted = 0;
    {
        f_about about([&] { ++contacted; });
        EXPECT_EQ(about.txt_info->toPlainText(), "About this program.");
        // A missing licence shows its expected path followed by the language's file-not-found text
        // between asterisks, instead of failing.
        EXPECT_EQ(about.txt_licence->toPlainText(),
                  resources + "/licence/licnc_en.txt\n\n* * * This file does not exist. * * *");
        // With contactMail set, the contact button is on, and clicking it runs the callback once.
        QTest::mouseClick(about.bt_contact, Qt::LeftButton);
    }
    qputenv("FIDDLECREST_RESOURCES", oldResources);
    EXPECT_EQ(contacted, 1);
}

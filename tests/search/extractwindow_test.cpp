/*
 * Tests the main window's extraction window end to end: opening it from the menu and the toolbar,
 * choosing a field, listing its values, showing the tunes that carry a value, copying them to the
 * tune list, and writing and opening the index. The fixture builds the main window with tips
 * turned off, swaps in a URL opener that records URLs instead of opening them, and sets an English
 * UK default locale, restoring both in TearDown. Data files are copied to a temporary folder
 * before they are opened, and prompter answers are queued before each action that asks.
 */
#include "../mainwindow/mainwindowfixture.h"

#include "app/helptopics.h"
#include "app/langtexts.h"
#include "library/library.h"
#include "platform/urlopener.h"
#include "search/f_extract.h"
#include "search/tunelistcontroller.h"
#include "search/tunelistitems.h"
#include "testpaths.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Index of "T: All titles" among the 13 entries of the field list.
constexpr int kAllTitles = 2;

// The main window with the two extraction fixtures open, and the opener
// that records what would be shown on the desktop.
class ExtractWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        set(QStringLiteral("General"), QStringLiteral("showTips"), QStringLiteral("0"));
        window = build();
        window->show();
        // The previous opener is kept so TearDown can put it back; the lambda reports success for
        // every URL.
        m_opener = setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        // The current default locale is saved before the English UK one is set, and TearDown
        // restores it.
        m_locale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    void TearDown() override
    {
        QLocale::setDefault(m_locale);
        setUrlOpener(m_opener);
        // The window is destroyed before the base fixture's TearDown runs.
        window.reset();
        MainWindowTest::TearDown();
    }

    QString open(const char *data)
    {
        // Only the data path's file name is kept, so each file lands directly in the temporary
        // folder under its own name.
        const QString path = m_folder.filePath(QFileInfo(QString::fromUtf8(data)).fileName());
        writeBytes(path, readBytes(testDataPath(QString::fromUtf8(data))));
        // Returns the key the library gives the opened file; tests use it to reach the file's
        // nodes and to see that a reopened file gets the same key.
        return window->FichierOuvrir(path, false, true, false);
    }

    f_extract *openExtraction()
    {
        window->commands().mnu_Click(QStringLiteral("mnu_extract"));
        // The window is found among the main window's children, which lets a second open be
        // checked to reuse it.
        return window->findChild<f_extract *>();
    }

    static void choose(f_extract &extract, int entry)
    {
        extract.lst_field->setCurrentIndex(entry);
        // Both the selection and the handler call are made, matching what a user's click on an
        // entry does.
        extract.lst_field_Click(entry);
    }

    static QStringList values(const f_extract &extract)
    {
        QStringList texts;
        for (int row = 0; row < extract.lst_libel->count(); ++row)
            texts.append(extract.lst_libel->item(row)->text());
        return texts;
    }

    static void clickValue(f_extract &extract, const QString &text)
    {
        // Exactly one row must match; a missing or repeated value stops the test here.
        const QList<QListWidgetItem *> found = extract.lst_libel->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        extract.lst_libel->setCurrentItem(found[0]);
        extract.lst_libel_ItemClick(extract.lst_libel->row(found[0]));
    }

    // Each file of the source tree with its tunes' captions.
    static QStringList sources(const f_extract &extract)
    {
        QStringList shown;
        for (int file = 0; file < extract.tr_src->topLevelItemCount(); ++file) {
            const QTreeWidgetItem *item = extract.tr_src->topLevelItem(file);
            shown.append(item->text(0));
            for (int tune = 0; tune < item->childCount(); ++tune)
                shown.append(QStringLiteral("  ") + item->child(tune)->text(0));
        }
        return shown;
    }

    QStringList listedNumbers() const
    {
        QStringList numbers;
        // Turns each key of the main window's tune list into that tune's X: value, in list order.
        for (const QString &key : tuneListKeys(*window->lst_set))
            numbers.append(window->library().store().node(key)->xValue);
        return numbers;
    }

    void closeFile(const QString &key)
    {
        // Selecting the file's node first makes it the file the close command acts on.
        window->SimulerNodeClick(key);
        window->findChild<QAction *>(QStringLiteral("mnu_closeFile"))->trigger();
    }

    std::unique_ptr<f_main> window;
    QList<QUrl> opened;

private:
    QTemporaryDir m_folder;
    UrlOpener m_opener;
    QLocale m_locale;
};

} // namespace

TEST_F(ExtractWindowTest, OpensOnceFromTheMenuAndTheToolbar)
{
    f_extract *extract = openExtraction();
    ASSERT_NE(extract, nullptr);
    window->commands().tb_main_ButtonClick(QStringLiteral("extract"));
    EXPECT_EQ(window->findChildren<f_extract *>().size(), 1);
    EXPECT_TRUE(extract->isVisible());
    EXPECT_FALSE(extract->isModal());
    EXPECT_EQ(extract->lst_field->count(), 13);
    EXPECT_EQ(extract->lst_field->itemText(kAllTitles), QStringLiteral("T: All titles"));
    EXPECT_EQ(extract->lst_field->currentIndex(), 0);
    EXPECT_FALSE(extract->bt_copySrc->isEnabled());
    EXPECT_FALSE(extract->bt_exportIdx->isEnabled());
    extract->bt_hlp_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], helpTopicUrl(93, helpLanguage()));

    choose(*extract, kAllTitles);
    // With no file opened only the trash is searched, so the list holds only the not-found text
    // and the count is 0, yet export is already enabled.
    EXPECT_EQ(values(*extract), QStringList({GetLangString(QStringLiteral("Extract"), QStringLiteral("<noFind>"))}))
        << "only the trash is open";
    EXPECT_EQ(extract->nblibel->text(), QStringLiteral("0"));
    EXPECT_TRUE(extract->bt_exportIdx->isEnabled());
}

TEST_F(ExtractWindowTest, ShowsTheSourcesOfAValueAndCopiesThemToTheTuneList)
{
    const QString first = open("search/extract.abc");
    open("search/extract2.abc");
    f_extract *extract = openExtraction();
    choose(*extract, kAllTitles);
    // Values come merged and sorted with the empty title first, while nblibel counts 7 lines for
    // these 5 values.
    EXPECT_EQ(values(*extract), QStringList({"", "Apple", "Morning Star", "Second title", "The Evening"}));
    EXPECT_EQ(extract->nblibel->text(), QStringLiteral("7"));
    EXPECT_FALSE(extract->bt_copySrc->isEnabled()) << "until a value is clicked";

    clickValue(*extract, QStringLiteral("Morning Star"));
    // Both spellings of the title are sources of the one merged value.
    EXPECT_EQ(sources(*extract), QStringList({"[extract.abc]", "  [1] Morning Star ", "  [2] morning star "}));
    EXPECT_TRUE(extract->bt_copySrc->isEnabled());

    // Key of the second tune of the first file, reached through the store's tree.
    const QString second = window->library().store().node(first)->child(1)->child(1)->key;
    extract->tr_src_NodeClick(extract->tr_src->topLevelItem(0)->child(1));
    EXPECT_EQ(gKTuneCur, second) << "the click shows the tune in the main window";

    // Tune 2 is listed first, so answering No must add tune 1 after it without moving tune 2.
    window->tuneList().addTunes({second});
    prompter->answers = {Prompter::Answer::No};
    extract->bt_copySrc_Click();
    EXPECT_EQ(listedNumbers(), QStringList({"2", "1"})) << "No adds, a listed tune keeps its place";
    EXPECT_EQ(prompter->shown.last().text, GetLangString(QStringLiteral("Msg"), QStringLiteral("<copyExtr>")));

    clickValue(*extract, QStringLiteral("Apple"));
    // Cancel leaves the list as it was; Yes then replaces it with Apple's single tune, and the
    // toolbar button shows the new count.
    prompter->answers = {Prompter::Answer::Cancel};
    extract->bt_copySrc_Click();
    EXPECT_EQ(listedNumbers(), QStringList({"2", "1"}));
    prompter->answers = {Prompter::Answer::Yes};
    extract->bt_copySrc_Click();
    EXPECT_EQ(listedNumbers(), QStringList({"1"})) << "Yes replaces the list";
    EXPECT_EQ(window->tb_lstSet->text(), QStringLiteral("Tune list (1) "));
}

TEST_F(ExtractWindowTest, WritesTheIndexAndOpensIt)
{
    open("search/extract.abc");
    open("search/extract2.abc");
    f_extract *extract = openExtraction();
    // A fixed date makes the written index equal the stored test file byte for byte.
    extract->setToday([] { return QDate(2026, 12, 14); });
    choose(*extract, kAllTitles);
    extract->bt_exportIdx_Click();

    const QString index = userPath(QStringLiteral("user/cache/extract.txt"));
    EXPECT_EQ(readBytes(index), readBytes(testDataPath(QStringLiteral("search/extract.txt"))));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(index));
}

TEST_F(ExtractWindowTest, ClosingAFileLeavesTheWindowWorking)
{
    const QString first = open("search/extract.abc");
    open("search/extract2.abc");
    f_extract *extract = openExtraction();
    choose(*extract, kAllTitles);
    clickValue(*extract, QStringLiteral("Morning Star"));
    QTreeWidgetItem *shownBefore = extract->tr_src->topLevelItem(0)->child(0);

    // After the close, the kept tree item names a key that is gone, so clicking it must show
    // nothing and copying must add nothing.
    closeFile(first);
    ASSERT_EQ(window->library().store().node(first), nullptr);
    gKTuneCur.clear();
    extract->tr_src_NodeClick(shownBefore);
    EXPECT_TRUE(gKTuneCur.isEmpty()) << "a tune of the closed file is not shown";
    prompter->answers = {Prompter::Answer::Yes};
    extract->bt_copySrc_Click();
    EXPECT_TRUE(listedNumbers().isEmpty());

    clickValue(*extract, QStringLiteral("Morning Star"));
    EXPECT_TRUE(sources(*extract).isEmpty());
    EXPECT_FALSE(extract->bt_copySrc->isEnabled());

    // Reopening gives back the same file key, so the remembered tune keys exist again but name
    // other tunes, and the window must not show them as sources.
    ASSERT_EQ(open("search/extract.abc"), first) << "the reopened file takes the closed one's key";
    clickValue(*extract, QStringLiteral("Morning Star"));
    EXPECT_TRUE(sources(*extract).isEmpty()) << "the keys name other tunes now";
    clickValue(*extract, QStringLiteral("Apple"));
    EXPECT_EQ(sources(*extract), QStringList({"[extract2.abc]", "  [1] Apple "}));

    extract->bt_exportIdx_Click();
    // The index keeps every value but lists tunes only for files still open: Morning Star is
    // followed by an empty line, Apple by its file and X: number.
    const QString index = QString::fromUtf8(readBytes(userPath(QStringLiteral("user/cache/extract.txt"))));
    EXPECT_TRUE(index.contains(QStringLiteral("Morning Star\r\n\r\n"))) << "the value stays, without tunes";
    EXPECT_TRUE(index.contains(QStringLiteral("Apple\r\n\t[extract2.abc] : [1]\r\n")));
}

/*
 * Drives the main window's search panel, tune list and related menus through their widgets, as a
 * user would, on a copy of a five-tune fixture file. The fixture opens that file and records the
 * keys of its tunes in tree order. Its helpers read results back: tunes greyed with the filter
 * colour, X: numbers in the tune list, runs of yellow find background in the editor, and texts
 * shown by the scripted prompter. A search switches to the files tab, so search() brings the
 * search tab back to the front before it fills a box and clicks Search.
 */
#include "../mainwindow/mainwindowfixture.h"

#include "app/langtexts.h"
#include "editor/abceditor.h"
#include "eventwait.h"
#include "library/library.h"
#include "modaldriver.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/nodecolours.h"
#include "platform/regexp.h"
#include "platform/textfile.h"
#include "score/f_export.h"
#include "search/searchpanel.h"
#include "search/tunelistcontroller.h"
#include "search/tunelistitems.h"
#include "testpaths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeWidget>

namespace {

// The main window shown and active, with the search fixture file open.
class SearchWindowTest : public MainWindowTest
{
protected:
    // showTips and the new-tune template are set before build(), so the window starts with them.
    // The window is then awaited as active, because later tests move focus and send keys.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        set(QStringLiteral("General"), QStringLiteral("showTips"), QStringLiteral("0"));
        gNewTuneTmpl = QStringLiteral("X:0\r\nT:(Title)\r\nM:4/4\r\nL:1/8\r\nK:C\r\n");
        window = build();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const QString path = m_tunes.filePath(QStringLiteral("tunes.abc"));
        // The fixture file is copied into a temporary directory, so tests may renumber, change or
        // close it.
        writeBytes(path, readBytes(testDataPath("search/tunes.abc")));
        file = window->FichierOuvrir(path, false, true, false);
        ASSERT_FALSE(file.isEmpty());
        // child(1) of the file node holds its tunes; their keys in tree order become tunes[0] to
        // tunes[4].
        for (const auto &tune : node(file)->child(1)->children)
            tunes.append(tune->key);
    }

    void TearDown() override
    {
        // gFlagFiltre is a global that a search sets, so it is reset here; otherwise it would
        // carry into the next test.
        window.reset();
        gFlagFiltre = false;
        MainWindowTest::TearDown();
    }

    LibraryNode *node(const QString &key) const { return window->library().store().node(key); }

    // X: numbers of the tunes whose text colour is the filter colour, in tree order.
    QStringList greyed() const
    {
        QStringList numbers;
        for (const QString &key : tunes) {
            if (node(key)->foreColor == NodeColour::tuneFilter)
                numbers.append(node(key)->xValue);
        }
        return numbers;
    }

    QStringList listed() const
    {
        QStringList numbers;
        // tuneListKeys reads the list in its shown order, which is the order the entries were
        // added in.
        for (const QString &key : tuneListKeys(*window->lst_set))
            numbers.append(node(key)->xValue);
        return numbers;
    }

    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

    // What the editor shows on the find colour, run by run, with each run's line.
    QList<std::pair<int, QString>> marks() const
    {
        QList<std::pair<int, QString>> runs;
        for (QTextBlock block = window->txt_ABC->document()->begin(); block.isValid(); block = block.next()) {
            int runEnd = -1;
            for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
                const QBrush background = range.format.background();
                // Only a solid background of exactly 255, 255, 0 counts as a find mark.
                if (background.style() == Qt::NoBrush || background.color() != QColor(255, 255, 0))
                    continue;
                const QString text = block.text().mid(range.start, range.length);
                if (range.start == runEnd)
                    runs.last().second += text;
                else
                    runs.append({block.blockNumber(), text});
                runEnd = range.start + range.length;
            }
        }
        return runs;
    }

    // The search tab in front, as the user brings it to search again.
    void showSearchTab() { window->ongl_G->setCurrentIndex(1); }

    // Each call sets one row box and leaves the others with whatever earlier calls typed, so tests
    // clear a box when it must not take part.
    void search(int row, const QString &value)
    {
        showSearchTab();
        window->txt_Chp[row]->setText(value);
        window->bt_Search->click();
    }

    bool isTabShown(const char *key) const
    {
        // Tabs are told apart by their data string, not by their index or caption.
        return window->ongl_G->tabBar()->tabData(window->ongl_G->currentIndex()).toString() == QLatin1String(key);
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const ScriptedPrompter::Shown &box : prompter->shown)
            texts.append(box.text);
        return texts;
    }

    // Held in a unique_ptr so TearDown can destroy it before the base fixture tears down.
    std::unique_ptr<f_main> window;
    QString file;
    QStringList tunes;
    QTemporaryDir m_tunes;
};

} // namespace

TEST_F(SearchWindowTest, ASearchGreysListsAndShowsTheLibrary)
{
    search(20, QStringLiteral("Morning*"));
    EXPECT_EQ(greyed(), QStringList({"3", "5"}));
    EXPECT_EQ(listed(), QStringList({"1", "2", "4"}));
    EXPECT_EQ(window->tb_lstSet->text(), "Tune list (3) ");
    EXPECT_TRUE(gFlagFiltre);
    EXPECT_TRUE(isTabShown("files"));
    EXPECT_TRUE(window->mnu_saveTunesFltr->menuAction()->isEnabled());
    EXPECT_TRUE(prompter->shown.isEmpty());

    // Index 1 of the result box adds the hits to the existing list. The inverted search hits tunes
    // 3 and 5, which are appended after the earlier three.
    window->lst_resFind->setCurrentIndex(1);
    window->chk_invSearch->setChecked(true);
    showSearchTab();
    window->bt_Search->click();
    EXPECT_EQ(listed(), QStringList({"1", "2", "4", "3", "5"})) << "added to the list, none twice";

    // Index 2 only greys the tree and leaves the list alone; Night greys every tune except 5.
    window->lst_resFind->setCurrentIndex(2);
    window->chk_invSearch->setChecked(false);
    search(20, QStringLiteral("Night"));
    EXPECT_EQ(listed().size(), 5) << "tree only: the list stays";
    EXPECT_EQ(greyed(), QStringList({"1", "2", "3", "4"}));
}

TEST_F(SearchWindowTest, RemovingTheFilterClearsEveryGreyAndTheMenu)
{
    window->lst_resFind->setCurrentIndex(2);
    search(20, QStringLiteral("Night"));
    // Tune 5 is greyed by hand, outside any search, to show that removing the filter clears that
    // colour wherever it came from.
    window->library().store().setForeColor(node(tunes[4]), NodeColour::tuneFilter);
    showSearchTab();
    window->bt_SupprFltr->click();
    EXPECT_TRUE(greyed().isEmpty()) << "tunes greyed by hand too";
    EXPECT_FALSE(gFlagFiltre);
    EXPECT_FALSE(window->mnu_saveTunesFltr->menuAction()->isEnabled());
    EXPECT_TRUE(isTabShown("files"));
}

TEST_F(SearchWindowTest, NothingFoundAndBadPatternsAreTold)
{
    // With every box empty and the search inverted, no tune matches: all five are greyed and the
    // message is shown.
    window->chk_invSearch->setChecked(true);
    showSearchTab();
    window->bt_Search->click();
    EXPECT_EQ(greyed().size(), 5);
    EXPECT_EQ(shownTexts().last(), "---------\r\nNo tune matches these criteria.");
    EXPECT_FALSE(window->mnu_saveTunesFltr->menuAction()->isEnabled());

    window->chk_invSearch->setChecked(false);
    // An open chord bracket in the melody is reported with the box that holds it, and the stored
    // pattern stays empty.
    window->txt_mus->setText(QStringLiteral("[AB"));
    showSearchTab();
    window->bt_Search->click();
    EXPECT_EQ(shownTexts().last(), "ABC:[AB\r\n---------\r\nThe search could not be made: a \"[\" is never closed "
                                   "(a chord left open in the melody?).");
    EXPECT_TRUE(window->regSearch()->pattern().isEmpty());

    window->txt_mus->clear();
    // An unbalanced parenthesis in row 3 is refused by the regular expression engine, which gives
    // a different message; only its start is checked.
    search(3, QStringLiteral("tr(ad"));
    EXPECT_TRUE(shownTexts().last().startsWith("Context: Search\r\n\r\n"));
}

// "New tune list of the hits" empties the list before the pattern is
// checked: a rejected pattern leaves it empty, and its title says so.
TEST_F(SearchWindowTest, ARejectedSearchForANewListLeavesItEmptyAndCountedSo)
{
    const struct
    {
        const char *why;
        int row;
        const char *value;
    } rejected[] = {
        {"a chord bracket left open", -1, "[AB"},
        {"a pattern the engine refuses", 3, "tr(ad"},
    };
    for (const auto &c : rejected) {
        SCOPED_TRACE(c.why);
        window->txt_mus->clear();
        // Each case first builds a list of three, so an empty list afterwards shows that the
        // rejected search emptied it.
        search(20, QStringLiteral("Morning*"));
        ASSERT_EQ(window->tb_lstSet->text(), "Tune list (3) ");
        // Row 20 is cleared so that only the bad value takes part in the next search.
        window->txt_Chp[20]->clear();
        if (c.row < 0) {
            window->txt_mus->setText(QLatin1String(c.value));
            showSearchTab();
            window->bt_Search->click();
        } else {
            search(c.row, QLatin1String(c.value));
            // The bad row is cleared again so the next case starts from empty boxes.
            window->txt_Chp[c.row]->clear();
        }
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_EQ(window->tb_lstSet->text(), "Tune list (0) ");
    }
}

TEST_F(SearchWindowTest, TheShownTuneMarksWhatTheFilterFoundAndKeepsItsCaret)
{
    window->lst_resFind->setCurrentIndex(2);
    // In tree-only mode, showing tune 1 marks its title line, block 1, without making a selection,
    // and edit events stay on.
    search(20, QStringLiteral("Morn*"));
    window->SimulerNodeClick(tunes[0]);
    EXPECT_EQ(marks(), (QList<std::pair<int, QString>>{{1, "Morning Star"}}));
    EXPECT_EQ(window->txt_ABC->SelLength(), 0);
    EXPECT_TRUE(gEditEventsOn);

    // The box is changed after the search, so showing tune 2 meets a pattern that no longer
    // compiles. The editor must come back with edit events and updates enabled and without a
    // message.
    window->txt_Chp[20]->setText(QStringLiteral("Morn(ing"));
    window->txt_ABC->setSelStart(12);
    window->SimulerNodeClick(tunes[1]);
    EXPECT_TRUE(gEditEventsOn) << "a box turned into a bad pattern leaves the editor usable";
    EXPECT_TRUE(window->txt_ABC->updatesEnabled());
    EXPECT_TRUE(prompter->shown.isEmpty());
}

// Every line the free text matched is marked on its own characters, however
// far down the tune, and the caret stays where the tune was shown with it.
TEST_F(SearchWindowTest, EachMarkStandsOnTheTextItMarks)
{
    window->lst_resFind->setCurrentIndex(2);
    window->txt_anywhere->setText(QStringLiteral("def"));
    showSearchTab();
    window->bt_Search->click();
    window->SimulerNodeClick(tunes[1]);
    // The caret is read after the tune is shown; the marking must not move it.
    const int caret = window->txt_ABC->SelStart();
    EXPECT_EQ(marks(), (QList<std::pair<int, QString>>{{5, "def"}}));
    EXPECT_EQ(window->txt_ABC->SelStart(), caret);
    EXPECT_EQ(window->txt_ABC->SelLength(), 0);

    // A one-letter free text matches several times on a line. Two separate e's on block 2 stay two
    // runs, while adjacent ones join into "ee".
    window->txt_anywhere->setText(QStringLiteral("e"));
    showSearchTab();
    window->bt_Search->click();
    window->SimulerNodeClick(tunes[0]);
    EXPECT_EQ(marks(), (QList<std::pair<int, QString>>{{2, "e"}, {2, "e"}, {3, "ee"}, {5, "e"}, {6, "e"}}))
        << "Second title, reel, def, comment";

    showSearchTab();
    // Once the filter is removed, a tune shown afterwards gets no marks.
    window->bt_SupprFltr->click();
    window->SimulerNodeClick(tunes[0]);
    EXPECT_TRUE(marks().isEmpty()) << "no filter, no marks";
}

TEST_F(SearchWindowTest, PanelKeysSearchTurnStarsAndEnableTheMaskButton)
{
    showSearchTab();
    window->lst_resFind->setCurrentIndex(2);
    // Typing acts at once: '*' becomes '?', the mask button turns on, and the melody box takes a
    // background different from the free text box.
    QTest::keyClicks(window->txt_mus, QStringLiteral("A*c"));
    EXPECT_EQ(window->txt_mus->text(), "A?c");
    EXPECT_TRUE(window->bt_memMask->isEnabled());
    EXPECT_NE(window->txt_mus->palette().color(QPalette::Base), window->txt_anywhere->palette().color(QPalette::Base));
    QTest::keyClick(window->txt_mus, Qt::Key_Return);
    EXPECT_EQ(greyed(), QStringList({"2", "4"}));

    showSearchTab();
    // Clearing the mask turns the button off again.
    window->bt_mskClear->click();
    EXPECT_FALSE(window->bt_memMask->isEnabled());
    QTest::keyClicks(window->txt_anywhere, QStringLiteral("Night"));
    // Return in the free text box starts no search, so the greyed tunes stay those of the melody
    // search.
    QTest::keyClick(window->txt_anywhere, Qt::Key_Return);
    EXPECT_FALSE(window->bt_memMask->isEnabled()) << "the free text neither enables nor searches";
    EXPECT_EQ(greyed(), QStringList({"2", "4"}));
    // Enter in row 18 runs the search with "Night" still in the free text, so a tune must match
    // both to stay ungreyed.
    QTest::keyClicks(window->txt_Chp[18], QStringLiteral("jig"));
    QTest::keyClick(window->txt_Chp[18], Qt::Key_Enter);
    EXPECT_EQ(greyed().size(), 5) << "free text and R: jig: no tune has both";
}

TEST_F(SearchWindowTest, MasksAreSavedLoadedAndDeleted)
{
    SearchPanel &panel = window->searchPanel();
    window->txt_mus->setText(QStringLiteral(" A B "));
    window->txt_Chp[20]->setText(QStringLiteral("Morning"));
    window->chk_noCaseSens->setChecked(true);
    // The name is set without typing, so the change handler is called directly.
    window->lst_Msk->setEditText(QStringLiteral("Reels"));
    panel.lst_Msk_Change();
    window->bt_memMask->click();
    // Each mask is a file named after the mask, in the user/msk folder under dirUser.
    const QString path = dirUser + QStringLiteral("/user/msk/Reels");
    ASSERT_TRUE(QFile::exists(path));
    // 38 pieces: 37 values, each ending with CR LF.
    EXPECT_EQ(QString::fromUtf8(readFileBytes(path).value()).split("\r\n").size(), 38);
    EXPECT_EQ(window->lst_Msk->findText(QStringLiteral("Reels")), 0);

    window->txt_Chp[20]->setText(QStringLiteral("Evening"));
    // Saving under a name that already exists asks first; the scripted No must leave the file as
    // it was.
    prompter->answers = {Prompter::Answer::No};
    window->bt_memMask->setEnabled(true);
    window->bt_memMask->click();
    EXPECT_TRUE(QString::fromUtf8(readFileBytes(path).value()).contains("\r\nMorning\r\n")) << "No keeps the file";
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_memMask->click();
    EXPECT_TRUE(QString::fromUtf8(readFileBytes(path).value()).contains("\r\nEvening\r\n"));
    EXPECT_EQ(window->lst_Msk->count(), 1) << "no second item";

    // After clearing, case sensitivity is unticked and start-only is ticked. Loading then shows
    // which check boxes a mask restores: the case box comes back ticked, while start-only stays as
    // it was set.
    window->bt_mskClear->click();
    window->chk_noCaseSens->setChecked(false);
    window->chk_startOnly->setChecked(true);
    panel.lst_Msk_Click(0);
    EXPECT_EQ(window->txt_mus->text(), " A B ");
    EXPECT_EQ(window->txt_Chp[20]->text(), "Evening");
    EXPECT_TRUE(window->chk_noCaseSens->isChecked());
    EXPECT_TRUE(window->chk_startOnly->isChecked()) << "not kept in a mask";
    EXPECT_TRUE(window->bt_delMask->isEnabled());

    // Deleting asks with the mask's name, then removes the file and the list item and empties the
    // panel.
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_delMask->click();
    EXPECT_EQ(shownTexts().last(), "Delete the setting 'Reels'");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(window->lst_Msk->count(), 0);
    EXPECT_EQ(window->lst_Msk->currentText(), "");
    EXPECT_EQ(window->txt_mus->text(), "");
    EXPECT_FALSE(window->bt_delMask->isEnabled());

    // A name with a path part is refused with a message, and no file is written outside the msk
    // folder.
    window->lst_Msk->setEditText(QStringLiteral("../escape"));
    window->bt_memMask->setEnabled(true);
    window->bt_memMask->click();
    EXPECT_FALSE(QFile::exists(dirUser + QStringLiteral("/user/escape")));
    EXPECT_TRUE(shownTexts().last().startsWith("A mask name must not be empty"));
}

// The name typed ends its edit when Save is clicked or Enter pressed; the
// combo must not take it for that mask chosen from the list and load it.
TEST_F(SearchWindowTest, SavingUnderATypedExistingNameAsksAndKeepsThePanel)
{
    showSearchTab();
    qsizetype titleRow = 0;
    // The title row is found by its label. The loop stops at the end of the labels if none reads
    // "T:", and the assertion then fails.
    while (titleRow < window->lab_chp.size() && window->lab_chp[titleRow]->text() != u"T:")
        ++titleRow;
    ASSERT_LT(titleRow, window->txt_Chp.size());
    QLineEdit *title = window->txt_Chp[titleRow];
    // Two masks are saved so the combo holds a second name to type over the first.
    for (const auto &[name, value] : {std::pair{"A-Reels", "Morning"}, std::pair{"B-Jigs", "Jig"}}) {
        title->setText(QLatin1String(value));
        window->lst_Msk->setEditText(QLatin1String(name));
        window->searchPanel().lst_Msk_Change();
        window->bt_memMask->click();
    }
    const QString jigs = dirUser + QStringLiteral("/user/msk/B-Jigs");
    const QByteArray saved = readBytes(jigs);
    ASSERT_TRUE(saved.contains("\r\nJig\r\n"));

    const struct
    {
        const char *why;
        bool byEnter;
        Prompter::Answer answer;
    } cases[] = {
        {"Save clicked, No", false, Prompter::Answer::No},
        {"Enter, No", true, Prompter::Answer::No},
        {"Save clicked, Yes", false, Prompter::Answer::Yes},
        {"Enter, Yes", true, Prompter::Answer::Yes},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // B-Jigs is restored before each case, so a Yes in an earlier case does not change what a
        // No must keep.
        writeBytes(jigs, saved);
        // A-Reels is chosen and only then the title changed. If B-Jigs were loaded by mistake, the
        // title would turn back to Jig.
        window->lst_Msk->setCurrentIndex(window->lst_Msk->findText(QStringLiteral("A-Reels")));
        title->setText(QStringLiteral("Evening"));
        window->lst_Msk->setFocus();
        // Focus arrives through events, so the test waits for it before selecting the edit text.
        QTRY_VERIFY_WITH_TIMEOUT(window->lst_Msk->hasFocus(), kEventWaitMs);
        window->lst_Msk->lineEdit()->selectAll();
        QTest::keyClicks(window->lst_Msk, QStringLiteral("B-Jigs"));
        prompter->shown.clear();
        prompter->answers = {c.answer};
        if (c.byEnter)
            QTest::keyClick(window->lst_Msk, Qt::Key_Return);
        else
            QTest::mouseClick(window->bt_memMask, Qt::LeftButton);
        // Posted events are run so that anything the combo queues when its edit ends happens
        // before the checks.
        QCoreApplication::sendPostedEvents();

        EXPECT_EQ(shownTexts(), QStringList({GetLangString("Msg", "<mskExist>")}));
        EXPECT_EQ(title->text(), QStringLiteral("Evening")) << "the panel keeps its criteria";
        if (c.answer == Prompter::Answer::Yes)
            EXPECT_TRUE(readBytes(jigs).contains("\r\nEvening\r\n"));
        else
            EXPECT_EQ(readBytes(jigs), saved);
        // Still two items after each case: overwriting a mask adds no item.
        EXPECT_EQ(window->lst_Msk->count(), 2);
    }
}

TEST_F(SearchWindowTest, TheListFollowsTheTreeAndItsCommands)
{
    window->SimulerNodeClick(tunes[2]);
    action("mnu_addTuneToLst")->trigger();
    window->SimulerNodeClick(tunes[0]);
    action("mnu_addTuneToLst")->trigger();
    EXPECT_EQ(listed(), QStringList({"3", "1"}));
    EXPECT_EQ(window->tb_lstSet->text(), "Tune list (2) ");

    // Row 0 is the first tune added, tunes[2]; clicking it makes that tune current and enables the
    // list menu.
    window->tuneList().lst_set_ItemClick(window->lst_set->topLevelItem(0));
    EXPECT_EQ(gKTuneCur, tunes[2]) << "a click shows the entry's tune";
    EXPECT_TRUE(window->mnu_lst->menuAction()->isEnabled());

    // Closing the whole file removes every list entry that came from it.
    window->SimulerNodeClick(file);
    action("mnu_closeFile")->trigger();
    EXPECT_TRUE(listed().isEmpty()) << "closing the file prunes the list";
    EXPECT_EQ(window->tb_lstSet->text(), "Tune list (0) ");
}

TEST_F(SearchWindowTest, TheNewSetItemMakesAnEmptySet)
{
    window->SimulerNodeClick(tunes[0]);
    // mnu_doNew(1) adds an empty set as the last tune of the current tune's file; the file held
    // five tunes, so the set is numbered 6.
    action("mnu_doNew(1)")->trigger();
    const QString set = node(file)->child(1)->children.back()->key;
    EXPECT_EQ(node(set)->text, "[6] Set of tunes");
    EXPECT_EQ(gKTuneCur, set);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Your new set is ready."));
}

TEST_F(SearchWindowTest, TheMenuMarksDuplicateNumbersOfTheCurrentFile)
{
    // Tune 2 is renumbered to 1, so tunes[0] and tunes[1] share a number, while tunes[2] gets no
    // back colour at all.
    ASSERT_TRUE(window->library().setTuneNumber(tunes[1], QStringLiteral("1")));
    window->SimulerNodeClick(tunes[0]);
    action("mnu_showDoublons")->trigger();
    EXPECT_EQ(node(tunes[0])->backColor, NodeColour::marked);
    EXPECT_EQ(node(tunes[1])->backColor, NodeColour::marked);
    EXPECT_FALSE(node(tunes[2])->backColor.has_value());
}

TEST_F(SearchWindowTest, TheListsPrintAndExportMenusReachTheirWindows)
{
    window->SimulerNodeClick(tunes[1]);
    action("mnu_addTuneToLst")->trigger();
    // The driver answers each f_export dialog by recording its file type and cancelling, and it
    // logs every modal window it sees.
    ModalDriver driver;
    QStringList types;
    const struct
    {
        const char *item;
        const char *type;
    } exports[] = {
        {"mnu_exportLstViaGs(0)", "PDF"}, {"mnu_exportLstViaGs(1)", "PNG"}, {"mnu_exportLstViaGs(2)", "BMP"},
        {"mnu_exportLstViaGs(3)", "JPG"}, {"mnu_printLst", "PRN"},          {"tb_main:topdf:topdflst", "PDF"},
        {"tb_main:print:printlst", "PRN"},
    };
    for (const auto &e : exports) {
        SCOPED_TRACE(e.item);
        driver.answer<f_export>([&types](f_export &format) {
            types << format.M_typFich;
            format.bt_cancel_Click();
        });
        // Each action is enabled by hand, because the list's commands follow its focus.
        action(e.item)->setEnabled(true);
        action(e.item)->trigger();
        // types.value returns an empty string when no dialog appeared, so a missing dialog fails
        // the check instead of indexing out of range.
        EXPECT_EQ(types.value(types.size() - 1), e.type);
    }
    // Without a printer the user is told instead.
    const bool printers = !QPrinterInfo::availablePrinters().isEmpty();
    action("mnu_printAbcLst")->trigger();
    if (printers)
        EXPECT_EQ(driver.seen.value(driver.seen.size() - 1), "QPrintDialog");
    else
        EXPECT_EQ(shownTexts(), QStringList{GetLangString("Msg", "<noPrinter>")});
    const qsizetype seen = driver.seen.size();
    // Seven export dialogs, plus the print dialog only when a printer exists.
    EXPECT_EQ(seen, printers ? 8 : 7);

    prompter->shown.clear();
    // After emptying the list, neither export nor print opens a window or shows a message.
    action("mnu_emptyLst")->trigger();
    action("mnu_exportLstViaGs(0)")->trigger();
    action("mnu_printAbcLst")->trigger();
    EXPECT_EQ(driver.seen.size(), seen) << "an empty list gives nothing to export or print";
    EXPECT_TRUE(prompter->shown.isEmpty());
}

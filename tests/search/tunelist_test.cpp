/*
 * Tests TuneListController on a bare tree widget, label, menu and two actions, with two files in
 * the library: reels.abc holds tunes 7, 3 and 9, and jigs.abc holds tune 1. The controller keeps
 * one row per added tune with its caption and repeat count, recounts into the label, and drops
 * rows whose tune the library lost. It also writes the list as ABC text or turns it into a set
 * through SetMaker. A recording host takes the main window's place and notes shown, opened and
 * modified keys and the commands run, and a fixed save dialog supplies the path each save uses.
 */
#include "searchfixture.h"

#include "platform/textfile.h"
#include "search/setmaker.h"
#include "search/tunelistcontroller.h"
#include "search/tunelistitems.h"
#include "search/tuneparts.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

namespace {

class TuneListTest : public SearchTest
{
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // Tune 3's title holds an accented letter as UTF-8, and its melody holds a doubled
        // backslash, so the written text shows both pass through unchanged.
        reels = addFile({"X:7", "T:Seven", "K:D", "|:abc|def:|", "", "X:3", "T:Thr\xc3\xa9" "e", "K:G", "|:gab|c\\\\d:|",
                         "", "X:9", "T:Nine", "K:A", "abc|"},
                        QStringLiteral("reels.abc"));
        jigs = addFile({"X:1", "T:One", "K:C", "cde|"}, QStringLiteral("jigs.abc"));
        const QStringList keys = tuneKeys(reels);
        seven = keys[0];
        three = keys[1];
        nine = keys[2];
        one = tuneKeys(jigs)[0];
        // Ownership of the dialog goes to the controller, but a raw pointer is kept so tests can
        // set its path and read the names it was offered.
        auto dialog = std::make_unique<FixedSaveDialog>();
        saveDialog = dialog.get();
        list.setSaveDialog(std::move(dialog));
        setMainSetMaker(&sets);
    }

    // Entries are added one by one, then counted once so the label matches the list.
    void add(const QStringList &keys)
    {
        for (const QString &key : keys)
            list.AddTunetolst(key);
        list.CompterTunesInLst();
    }

    QTreeWidgetItem *entry(int row) const { return lst_set.topLevelItem(row); }

    void select(int row) { lst_set.setCurrentItem(entry(row)); }

    QString written() const { return QString::fromUtf8(readFileBytes(saveDialog->path).value()); }

    QString reels, jigs, seven, three, nine, one;
    QTreeWidget lst_set;
    QLabel tb_lstSet;
    QMenu mnu_lst;
    QAction topdflst, printlst;
    RecordingListHost host{library};
    SetMaker sets{library, host};
    // The controller is declared after host and sets, which it takes by reference; members
    // initialise in declaration order, so both exist before the controller is built.
    TuneListController list{{&lst_set, &tb_lstSet, &mnu_lst, {&topdflst, &printlst}}, library, host, sets};
    FixedSaveDialog *saveDialog = nullptr;
};

} // namespace

TEST_F(TuneListTest, AddsOnceCountsAndPrunesWhatTheLibraryLost)
{
    // Tune seven is added twice; the second add leaves a single entry and selects it.
    add({seven, one, seven, nine});
    EXPECT_EQ(tuneListKeys(lst_set), QStringList({seven, one, nine})) << "a listed tune is not added again";
    EXPECT_EQ(lst_set.currentItem(), entry(0)) << "adding it again selects its entry";
    EXPECT_EQ(tb_lstSet.text(), "Tune list (3) ");
    EXPECT_EQ(entry(0)->text(0), library.store().node(seven)->text);
    EXPECT_EQ(entry(0)->text(1), "1");

    // A renamed caption and a removed tune show that EpurerListeChoix drops lost entries but does
    // not refresh captions.
    library.store().setText(library.store().node(seven), QStringLiteral("[7] Renamed "));
    library.store().remove(library.store().node(nine));
    list.EpurerListeChoix();
    EXPECT_EQ(tuneListKeys(lst_set), QStringList({seven, one}));
    EXPECT_EQ(entry(0)->text(0), "[7] Seven ") << "an entry keeps the caption it was added with";
    EXPECT_EQ(tb_lstSet.text(), "Tune list (2) ");

    add({three});
    // Removing a whole file node drops the entries of all its tunes.
    library.store().remove(library.store().node(jigs));
    list.EpurerListeChoix();
    EXPECT_EQ(tuneListKeys(lst_set), QStringList({seven, three})) << "a closed file's entries go, the rest keep order";
}

TEST_F(TuneListTest, RemovesTheSelectedEntryOrEverything)
{
    add({seven, three, one});
    list.mnu_lstSupTune_Click();
    EXPECT_EQ(lst_set.topLevelItemCount(), 3) << "nothing selected, nothing removed";
    select(1);
    list.mnu_lstSupTune_Click();
    EXPECT_EQ(tuneListKeys(lst_set), QStringList({seven, one}));
    EXPECT_EQ(tb_lstSet.text(), "Tune list (2) ");
    list.mnu_emptyLst_Click();
    EXPECT_EQ(lst_set.topLevelItemCount(), 0);
    EXPECT_EQ(tb_lstSet.text(), "Tune list (0) ");
}

TEST_F(TuneListTest, RepeatCountTakesTheRoundedLeadingNumber)
{
    // Each answer is read for its leading number, rounded half to even. Zero, text without a
    // number, Cancel, or a count the list cannot hold leave the count unchanged; negatives are
    // stored.
    const struct
    {
        const char *why;
        std::optional<QString> answer;
        QString count;
    } cases[] = {
        {"two and a half rounds to even", "2.5", "2"},
        {"three and a half rounds to even", "3.5", "4"},
        {"leading number of a text", "5 times", "5"},
        {"letters leave it", "abc", "5"},
        {"zero leaves it", "0", "5"},
        {"Cancel leaves it", std::nullopt, "5"},
        {"a count the list cannot hold leaves it", "40000", "5"},
        {"minus two is stored", "-2", "-2"},
    };
    add({seven});
    select(0);
    // The cases run in order on one entry, so each case that leaves the count sees the 5 stored
    // just before it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->inputs = {c.answer};
        list.mnu_defineRepTune_Click();
        EXPECT_EQ(entry(0)->text(1), c.count);
    }
    // The prompt starts with the entry's caption.
    EXPECT_EQ(prompter->prompts.first(), "[7] Seven \r\n\r\nHow many times is this tune to be played in a row?");
}

TEST_F(TuneListTest, CommandsFollowTheListsFocus)
{
    add({three});
    select(0);
    // Focus handlers are called directly. Gaining focus enables the list menu and actions and
    // shows the selected tune; losing focus disables them.
    list.lst_set_GotFocus();
    EXPECT_TRUE(mnu_lst.menuAction()->isEnabled());
    EXPECT_TRUE(topdflst.isEnabled());
    EXPECT_EQ(host.shown, QStringList({three})) << "the selected entry's tune is shown";
    list.lst_set_LostFocus();
    EXPECT_FALSE(mnu_lst.menuAction()->isEnabled());
    EXPECT_FALSE(printlst.isEnabled());

    set("General", "DblClcIdx", "0");
    list.lst_set_DblClick();
    set("General", "DblClcIdx", "1");
    list.lst_set_DblClick();
    EXPECT_EQ(host.calls, QStringList({"play tune", "edit"}));
}

TEST_F(TuneListTest, WritesTheListAsANewFileNumberedInListOrder)
{
    saveDialog->path = home.filePath(QStringLiteral("list.abc"));
    add({seven, three});
    list.mnu_lstToAbc_Click();
    // Tunes are renumbered 1 and 2 in list order whatever their own X: numbers, and a header comes
    // first.
    EXPECT_EQ(written(), "%abc\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n\r\n"
                         "X:1\r\nT:Seven\r\nK:D\r\n|:abc|def:|\r\n\r\n"
                         "X:2\r\nT:Thr\u00e9e\r\nK:G\r\n|:gab|c\\\\d:|\r\n\r\n\r\n");
    EXPECT_EQ(saveDialog->suggested.first(), "NewAbcFile1.abc");
    EXPECT_EQ(host.opened, QStringList()) << "No to the open question";

    set("General", "noSaveHdrFile", "1");
    set("General", "ABCstr", "1");
    prompter->answers = {Prompter::Answer::Yes};
    list.mnu_lstToAbc_Click();
    EXPECT_TRUE(written().startsWith("X:1\r\nT:Seven\r\n"));
    EXPECT_TRUE(written().contains("T:Thr\\'ee\r\n")) << "accented letters as mnemonics";
    EXPECT_EQ(host.opened, QStringList({saveDialog->path}));

    set("General", "noSaveHdrFile", "0");
    // An empty list still writes the header.
    list.mnu_emptyLst_Click();
    list.mnu_lstToAbc_Click();
    EXPECT_EQ(written(), "%abc\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n\r\n\r\n");
}

TEST_F(TuneListTest, RefusesToWriteOverAnOpenFile)
{
    // reels.abc is open in the library, so the save is refused with a message and no file is made.
    saveDialog->path = home.filePath(QStringLiteral("reels.abc"));
    add({seven});
    list.mnu_lstToAbc_Click();
    EXPECT_FALSE(QFile::exists(saveDialog->path));
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(saveDialog->path));
    EXPECT_TRUE(prompter->shown[0].text.endsWith("This file is open already in Fiddlecrest. Choose another name."));

    // An empty path stands for Cancel.
    saveDialog->path.clear();
    list.mnu_lstToAbc_Click();
    EXPECT_EQ(prompter->shown.size(), 1) << "Cancel says nothing";
}

TEST_F(TuneListTest, MakesASetOfTheListWithEachEntrysRepeatCount)
{
    set("General", "compactSet", "0");
    // Clicking the file header makes jigs the current file, and the set is added there.
    host.SimulerNodeClick(jigs + QStringLiteral("_hdrFile"));
    add({seven, three});
    // Counts 2 and 3 become P:(A)2(B)3. Each tune becomes part A or B, keeping its T: and K: lines
    // and dropping its X: line.
    prompter->inputs = {QStringLiteral("2"), QStringLiteral("3")};
    select(0);
    list.mnu_defineRepTune_Click();
    select(1);
    list.mnu_defineRepTune_Click();
    list.mnu_lstToSet_Click();

    const QString set = tuneKeys(jigs).last();
    EXPECT_EQ(tuneText(set), "X:2\r\nT:Set of tunes\r\nP:(A)2(B)3\r\nM:4/4\r\nL:1/8\r\nK:C\r\n"
                             "P:A\r\nT:Seven\r\nK:D\r\n|:abc|def:|\r\n"
                             "P:B\r\nT:Thr\u00e9e\r\nK:G\r\n|:gab|c\\\\d:|\r\n");
    EXPECT_EQ(library.store().node(set)->text, "[2] Set of tunes");
    EXPECT_EQ(library.store().node(set)->image, "tunem");
    EXPECT_EQ(host.shown.last(), set);
    EXPECT_TRUE(host.modified.contains(jigs));
    // No warning, because both melodies close their |: repeat.
    EXPECT_TRUE(prompter->shown.isEmpty()) << "both tunes close their repeats";
}

TEST_F(TuneListTest, ASetNeedsTwoToTwentySixTunesAndACurrentFile)
{
    add({seven, three});
    // There is no current file yet, so the set is refused with a message.
    list.mnu_lstToSet_Click();
    EXPECT_EQ(shownTexts(), QStringList({"Select a file first."}));

    host.SimulerNodeClick(seven);
    list.mnu_emptyLst_Click();
    // With a single entry no set is made, and reels keeps its three tunes.
    add({seven});
    list.mnu_lstToSet_Click();
    EXPECT_EQ(tuneKeys(reels).size(), 3) << "one tune makes nothing";

    QStringList many;
    // 26 more tunes in jigs, plus seven, make 27 entries, one past the limit of 26.
    for (int i = 0; i < 26; ++i) {
        QString tune = QStringLiteral("X:%1\r\nT:t\r\nK:C\r\nabc|\r\n").arg(20 + i);
        many.append(library.AddStringTune(tune, jigs).value());
    }
    add(many);
    ASSERT_EQ(lst_set.topLevelItemCount(), 27);
    // reels is counted because it is still the current file after seven was clicked, so any set
    // would have been added there.
    const int tunes = int(tuneKeys(reels).size());
    list.mnu_lstToSet_Click();
    EXPECT_EQ(shownTexts().last(), "A set is made of at most 26 tunes of the list: remove some tunes from the list first.");
    EXPECT_EQ(tuneKeys(reels).size(), tunes) << "no set was made";
}

TEST_F(TuneListTest, AnEmptySetIsRetitledAndTheTreeDropAddsParts)
{
    host.SimulerNodeClick(one);
    // An empty set goes into the current tune's file, jigs, as number 2, and an information
    // message is shown.
    sets.createNewSet();
    const QString set = tuneKeys(jigs).last();
    EXPECT_EQ(tuneText(set), "X:2\r\nT:Set of tunes\r\nM:4/4\r\nL:1/8\r\nK:C\r\n");
    EXPECT_EQ(host.shown.last(), set);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Information);

    // Dropping tune 9 adds part A and turns its title line into a %T: comment. It also warns,
    // because abc| has no repeat sign.
    AddTuneAsPart(nine, set, 1);
    EXPECT_TRUE(tuneText(set).contains("P:(A)1\r\n"));
    EXPECT_TRUE(tuneText(set).endsWith("P:A\r\n%T:Nine\r\nK:A\r\nabc|\r\n"));
    EXPECT_EQ(shownTexts().last(),
              "This tune has no repeat sign, or opens a repeat (|:) that it never closes: check how the part sounds in the set.");
}

TEST_F(TuneListTest, AFullSetRefusesAnotherPartAndStaysAsItWas)
{
    // P:(z)1 means the set has already used its last part letter, z.
    QString full = QStringLiteral("X:40\r\nT:Full\r\nP:(z)1\r\nK:C\r\nP:z\r\nabc|\r\n");
    const QString set = library.AddStringTune(full, jigs).value();
    const QString before = tuneText(set);
    AddTuneAsPart(seven, set, 1);
    EXPECT_EQ(tuneText(set), before);
    EXPECT_EQ(shownTexts(), QStringList({"This set has no part letter left (A to Z, then a to z): the tune was not added."}));
}

TEST_F(TuneListTest, ListTextKeepsEachTunesOwnNumberInListOrder)
{
    // An empty list gives an empty text, not a missing value.
    EXPECT_EQ(list.listText().value(), "") << "an empty list gives an empty text";
    add({three, seven});
    prompter->inputs = {QStringLiteral("4")};
    select(0);
    list.mnu_defineRepTune_Click();
    // listText keeps each tune's own X: number and follows the list's order.
    EXPECT_EQ(list.listText().value(), "X:3\r\nT:Thr\u00e9e\r\nK:G\r\n|:gab|c\\\\d:|\r\n\r\n"
                                       "X:7\r\nT:Seven\r\nK:D\r\n|:abc|def:|\r\n\r\n")
        << "repeat counts play no part";
}

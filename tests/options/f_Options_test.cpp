/*
 * Exercises the f_Options options window through the OptionsWindowTest fixture. Each test writes
 * settings with ini and template files, then opens a fresh window on the fixture's host. It drives
 * child widgets, found by object name, with real mouse and key events or by calling the window's
 * click handlers directly. It then checks the stored settings read back with get,
 * host.templateNames, the widgets' own state, and the prompts the prompter recorded. Answers for
 * prompts are queued in prompter->answers before the action that raises them.
 */
#include "options/f_Options.h"

#include "app/accents.h"
#include "app/helptopics.h"
#include "app/toolsettings.h"
#include "eventwait.h"
#include "optionsfixture.h"
#include "library/treedragdrop.h"
#include "options/optionflags.h"
#include "platform/urlopener.h"
#include "testpaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class OptionsWindowTest : public OptionsTest
{
protected:
    // Runs the base SetUp first, then resets the globals the window reads at construction. The
    // new-tune template uses CRLF endings, which the editor shows as plain newlines (see
    // NewTemplateFillsTheGap). The tool paths come from defaultToolSettings, so every test starts
    // from those.
    void SetUp() override
    {
        OptionsTest::SetUp();
        gNewTuneTmpl = u"X:0\r\nT:( title )\r\nM:4/4\r\nL:1/8\r\nK:C\r\n"_s;
        gFmtFile = gDirUser + u"/tabs.fmt"_s;
        writeBytes(gFmtFile, "%fidcx-begin\n");
        const ToolSettings tools = defaultToolSettings();
        gToolAbcm2ps = tools.abcm2ps;
        gToolAbc2midi = tools.abc2midi;
        gToolAbc2abc = tools.abc2abc;
        gToolMidi2abc = tools.midi2abc;
    }

    // Builds a new window each call, reading the settings as they stand at that moment.
    // Reassigning or leaving scope destroys the previous window.
    std::unique_ptr<f_Options> open() { return std::make_unique<f_Options>(host); }

    // Uses EXPECT_NE rather than ASSERT_NE because gtest's fatal assertions can only be used in
    // functions returning void. A missing widget is reported with its name, and the result is
    // still returned.
    template<typename Widget>
    static Widget *control(const f_Options &window, const QString &name)
    {
        Widget *found = window.findChild<Widget *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Collects item texts in row order so whole lists compare as one QStringList; an empty list
    // gives an empty result.
    static QStringList entries(const QListWidget *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }

    static QStringList entries(const QComboBox *list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->itemText(row));
        return texts;
    }

    // Makes the named entry current, then calls the click handler directly, so it works on a
    // window that was never shown. If no entry matches, value(0) yields null and the current item
    // is cleared.
    void choose(f_Options &window, const QString &name)
    {
        auto *list = control<QListWidget>(window, u"lst_Mdl"_s);
        list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
        window.lst_Mdl_Click();
    }

    // The window shown on its templates page, as the user works in it.
    std::unique_ptr<f_Options> openTemplatesPage()
    {
        auto window = open();
        window->selectPage(f_Options::Templates);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    // Sends a real left click to the centre of the item's rectangle in the viewport, so the list
    // reacts as it would to a user. ASSERT_NE stops the helper early when the name is not listed.
    static void clickTemplate(f_Options &window, const QString &name)
    {
        auto *list = control<QListWidget>(window, u"lst_Mdl"_s);
        QListWidgetItem *item = list->findItems(name, Qt::MatchExactly).value(0);
        ASSERT_NE(item, nullptr) << name.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    }

    // The name shown once the page has followed the list.
    static bool showsTemplate(const f_Options &window, const QString &name)
    {
        // Polls while processing events for up to kEventWaitMs, because the page can update after
        // queued events. It returns false on timeout instead of failing by itself.
        return QTest::qWaitFor(
            [&] { return control<QLineEdit>(window, u"txt_fichMdl"_s)->text() == name; }, kEventWaitMs);
    }

    // The entry the list highlights, which is the one it acts on.
    static QStringList highlighted(const f_Options &window)
    {
        // Selected texts come first. The current item is added with a "current " prefix only when
        // it is not selected, so a test sees any split between focus and selection. For example,
        // nothing selected with Jig current gives {"current Jig"}.
        const auto *list = control<QListWidget>(window, u"lst_Mdl"_s);
        QStringList names;
        for (const QListWidgetItem *item : list->selectedItems())
            names.append(item->text());
        if (list->currentItem() && !names.contains(list->currentItem()->text()))
            names.append(u"current "_s + list->currentItem()->text());
        return names;
    }
};

} // namespace

TEST_F(OptionsWindowTest, EveryCheckBoxLoadsItsStoredFlagOrItsDefault)
{
    // Each stored value and the tick it must produce. "0.7" ticks like "1", while non-numeric text
    // leaves the box clear like "0".
    const std::pair<const char *, bool> stored[] = {{"1", true}, {"0", false}, {"abc", false}, {"0.7", true}};
    for (const auto &[value, ticked] : stored) {
        SCOPED_TRACE(value);
        // Every flag gets the same value before the window opens, because the boxes are filled at
        // construction.
        for (const OptionFlag &flag : kOptionFlags)
            ini->writeValue(QLatin1String(flag.section), QLatin1String(flag.key), QLatin1String(value));
        const auto window = open();
        for (const OptionFlag &flag : kOptionFlags)
            EXPECT_EQ(control<QCheckBox>(*window, QLatin1String(flag.control))->isChecked(), ticked) << flag.control;
    }
    // With the ini file gone, each box must fall back to its default, where only the default "1"
    // means ticked.
    QFile::remove(ini->path());
    const auto window = open();
    for (const OptionFlag &flag : kOptionFlags)
        EXPECT_EQ(control<QCheckBox>(*window, QLatin1String(flag.control))->isChecked(),
                  QLatin1String(flag.defaultValue) == u"1")
            << flag.control;
}

TEST_F(OptionsWindowTest, TextsAndListsLoadFromTheirSettings)
{
    ini->writeValue(u"Player"_s, u"DefaultGM"_s, u"40"_s);
    ini->writeValue(u"General"_s, u"DblClcIdx"_s, u"3"_s);
    ini->writeValue(u"General"_s, u"TrashMax"_s, u"80"_s);
    ini->writeValue(u"Editeur"_s, u"ToucheProgr3"_s, u"|:"_s);
    gTempoDef = 96;
    gToolAbc2midi = u"/usr/bin/abc2midi"_s;
    gCmdAbc2midi = u" -o "_s;
    const auto window = open();
    EXPECT_EQ(control<QComboBox>(*window, u"lst_GM"_s)->currentIndex(), 40);
    // The instrument list holds 128 entries, and the stored 40 selects index 40 directly.
    EXPECT_EQ(control<QComboBox>(*window, u"lst_GM"_s)->count(), 128);
    EXPECT_EQ(control<QComboBox>(*window, u"lst_dblClc"_s)->currentIndex(), 3);
    EXPECT_EQ(control<QComboBox>(*window, u"lst_lang"_s)->currentText(), u"English"_s);
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_TrashMax"_s)->text(), u"80"_s);
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_editProgr(3)"_s)->text(), u"|:"_s);
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_tempoDef"_s)->text(), u"96"_s);
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_Tool(4)"_s)->text(), u"/usr/bin/abc2midi"_s);
    // The stored " -o " is shown trimmed to "-o".
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_Cmd2midi"_s)->text(), u"-o"_s);
    // This tool box shows a Ghostscript 10 text and cannot be edited.
    EXPECT_TRUE(control<QLineEdit>(*window, u"txt_Tool(2)"_s)->text().startsWith(u"Ghostscript 10."_s));
    EXPECT_FALSE(control<QLineEdit>(*window, u"txt_Tool(2)"_s)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_Tool(0)"_s)->text(), u""_s) << "the desktop's viewer";
}

TEST_F(OptionsWindowTest, TypingRulesOfTheNumberAndKeyBoxes)
{
    const auto window = open();
    auto *repeat = control<QLineEdit>(*window, u"txt_nbRepeat"_s);
    repeat->selectAll();
    QTest::keyClick(repeat, Qt::Key_Delete);
    // Deleting everything leaves "1", and typing "0" over the selection also leaves "1"; a letter
    // added afterwards is rejected.
    EXPECT_EQ(repeat->text(), u"1"_s);
    repeat->selectAll();
    QTest::keyClicks(repeat, u"0"_s);
    EXPECT_EQ(repeat->text(), u"1"_s);
    QTest::keyClicks(repeat, u"x"_s);
    EXPECT_EQ(repeat->text(), u"1"_s);

    auto *tempo = control<QLineEdit>(*window, u"txt_tempoDef"_s);
    tempo->selectAll();
    QTest::keyClicks(tempo, u"9a0"_s);
    // In "9a0" only the letter is dropped, giving "90".
    EXPECT_EQ(tempo->text(), u"90"_s);

    auto *trash = control<QLineEdit>(*window, u"txt_TrashMax"_s);
    // Even text set from code is corrected: both "0" and "none" become "50".
    trash->setText(u"0"_s);
    EXPECT_EQ(trash->text(), u"50"_s);
    trash->setText(u"none"_s);
    EXPECT_EQ(trash->text(), u"50"_s);

    auto *key = control<QLineEdit>(*window, u"txt_editProgr(0)"_s);
    // Inserting 300 characters keeps only the first 255.
    key->insert(QString(300, u'a'));
    EXPECT_EQ(key->text().size(), 255);
}

// The label shows what ticking the box makes a saved file hold.
TEST_F(OptionsWindowTest, MnemonicsBoxSaysWhatSavingWrites)
{
    // The expected text is built with ConvAccentsToAbc rather than written out, so it follows
    // whatever that conversion writes for the accented letter.
    const QString written = u"ä → "_s + ConvAccentsToAbc(u"ä"_s);
    for (const QString &language : {u"English"_s, u"Francais"_s}) {
        SCOPED_TRACE(language.toStdString());
        gLangue = language;
        const auto window = open();
        EXPECT_TRUE(control<QCheckBox>(*window, u"chk_abcStr"_s)->text().contains(written))
            << control<QCheckBox>(*window, u"chk_abcStr"_s)->text().toStdString();
    }
}

// Each entry, chosen by what it says, is stored as the index whose
// double-click action it names.
TEST_F(OptionsWindowTest, EachDoubleClickEntryNamesTheActionOfItsIndex)
{
    struct Entry
    {
        const char *english;
        const char *french;
        DoubleClickAction action;
    };
    // Entries are looked up by their label, so the order of this table need not match the list's
    // order.
    const Entry choices[] = {
        {"Play the tune", "Jouer l'air", DoubleClickAction::Play},
        {"Edit the tune", "Éditer l'air", DoubleClickAction::Edit},
        {"Add the tune to the tune list", "Ajouter l'air à la liste d'airs", DoubleClickAction::AddToList},
        {"Do nothing", "Ne rien faire", DoubleClickAction::None},
    };
    for (const bool french : {false, true}) {
        gLangue = french ? u"Francais"_s : u"English"_s;
        const auto window = open();
        auto *list = control<QComboBox>(*window, u"lst_dblClc"_s);
        EXPECT_EQ(list->count(), int(std::size(choices)));
        for (const Entry &entry : choices) {
            const QString label = QString::fromUtf8(french ? entry.french : entry.english);
            SCOPED_TRACE(label.toStdString());
            // The search is exact and case-sensitive. On failure the whole list is printed joined
            // by " | ".
            const int index = list->findText(label, Qt::MatchExactly | Qt::MatchCaseSensitive);
            ASSERT_GE(index, 0) << entries(list).join(u" | "_s).toStdString();
            list->setCurrentIndex(index);
            window->bt_Appliquer_Click();
            // The stored index is read back through doubleClickAction, so the test checks the
            // action the index means rather than its number.
            EXPECT_EQ(doubleClickAction(u"_file1_tune1"_s, get(u"General"_s, u"DblClcIdx"_s)), entry.action);
        }
    }
}

// Apply in another language renames the lists' entries at once, each list
// keeping the entry chosen.
TEST_F(OptionsWindowTest, ApplyInAnotherLanguageRenamesTheListsEntries)
{
    const struct
    {
        const char *list;
        int chosen;
        const char *english;
        const char *french;
    } cases[] = {
        {"lst_dblClc", 2, "Add the tune to the tune list", "Ajouter l'air à la liste d'airs"},
        {"lst_GM", 1, "Bright Acoustic Piano", "Piano brillant"},
    };
    const auto window = open();
    for (const auto &c : cases) {
        auto *list = control<QComboBox>(*window, QLatin1String(c.list));
        // The entries are chosen and checked in English before the language changes.
        list->setCurrentIndex(c.chosen);
        EXPECT_EQ(list->currentText(), QString::fromUtf8(c.english));
    }
    auto *language = control<QComboBox>(*window, u"lst_lang"_s);
    language->setCurrentIndex(language->findText(u"Francais"_s));
    // Apply changes gLangue, which the lists must follow without reopening the window.
    window->bt_Appliquer_Click();
    ASSERT_EQ(gLangue, u"Francais"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        const auto *list = control<QComboBox>(*window, QLatin1String(c.list));
        EXPECT_EQ(list->currentIndex(), c.chosen);
        EXPECT_EQ(list->currentText(), QString::fromUtf8(c.french));
        // The comparison window is opened after Apply, so it reads Francais. It is a temporary
        // that is destroyed at the end of the statement.
        EXPECT_EQ(entries(list), entries(control<QComboBox>(*open(), QLatin1String(c.list))))
            << "as a window opened in French lists them";
    }
}

TEST_F(OptionsWindowTest, NoFileHeaderSwitchesTheAliasQuestionOff)
{
    ini->writeValue(u"General"_s, u"noSaveHdrFile"_s, u"1"_s);
    ini->writeValue(u"General"_s, u"Ask4alias"_s, u"1"_s);
    auto window = open();
    auto *alias = control<QCheckBox>(*window, u"chk_Alias"_s);
    // The stored header setting disables the alias box at opening but leaves its stored tick and
    // raises no prompt.
    EXPECT_FALSE(alias->isEnabled());
    EXPECT_TRUE(alias->isChecked()) << "disabled but showing its stored flag";
    EXPECT_TRUE(prompter->shown.isEmpty());

    auto *noHeader = control<QCheckBox>(*window, u"chk_noSaveHdrFile"_s);
    // Unticking the header option re-enables the alias box with its tick kept. Ticking it again
    // disables and clears the box and shows one Information prompt.
    noHeader->click();
    EXPECT_TRUE(alias->isEnabled());
    EXPECT_TRUE(alias->isChecked());
    noHeader->click();
    EXPECT_FALSE(alias->isEnabled());
    EXPECT_FALSE(alias->isChecked());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown.first().icon, Prompter::Icon::Information);
}

TEST_F(OptionsWindowTest, CtrlTabGoesRoundThePagesAndHelpFollowsThePage)
{
    QList<QUrl> opened;
    // Records each URL and reports success, so help never reaches a real browser.
    setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const auto window = open();
    auto *tabs = control<QTabWidget>(*window, u"ongl_Opt"_s);
    EXPECT_EQ(tabs->currentIndex(), int(f_Options::Files));
    // The keys typed in the window itself, and in a box of the page shown,
    // which the tab widget receives before the window.
    for (QWidget *typedIn : {static_cast<QWidget *>(window.get()), control<QWidget>(*window, u"txt_TrashMax"_s)}) {
        SCOPED_TRACE(typedIn->objectName().toStdString());
        // Each round starts from the divers page so both key targets see the same sequence.
        window->selectTab(u"divers"_s);
        // Ctrl+Shift+Tab arrives as Backtab with both modifiers and must leave the page unchanged.
        // Ctrl+Tab then goes from Misc round to Files and then on to Templates.
        QTest::keyClick(typedIn, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(tabs->currentIndex(), int(f_Options::Misc)) << "Ctrl+Shift+Tab does nothing";
        QTest::keyClick(typedIn, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), int(f_Options::Files));
        // For the box round, the second Ctrl+Tab is sent to chk_Bak instead of the same box; the
        // window round sends both keys to the window.
        QTest::keyClick(typedIn == window.get() ? typedIn : control<QWidget>(*window, u"chk_Bak"_s), Qt::Key_Tab,
                        Qt::ControlModifier);
        EXPECT_EQ(tabs->currentIndex(), int(f_Options::Templates));
    }

    window->selectTab(u"tools"_s);
    // Help on the tools page opens topic 25 in the help language, and only once.
    window->bt_hlp_Click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first(), helpTopicUrl(25, helpLanguage()));
}

TEST_F(OptionsWindowTest, ApplyStoresAndCancelDoesNot)
{
    auto window = open();
    control<QLineEdit>(*window, u"txt_tempoDef"_s)->setText(u"5"_s);
    control<QCheckBox>(*window, u"chk_Bak"_s)->setChecked(false);
    window->bt_cancel_Click();
    // The FichBak key reads back as "<absent>", so Cancel wrote nothing.
    EXPECT_EQ(get(u"General"_s, u"FichBak"_s), u"<absent>"_s);

    window = open();
    control<QLineEdit>(*window, u"txt_tempoDef"_s)->setText(u"5"_s);
    control<QLineEdit>(*window, u"txt_Tool(4)"_s)->setText(u"/nowhere/abc2midi"_s);
    window->bt_Appliquer_Click();
    // A tempo of 5 is stored as 20, while the box still shows the 5 that was typed.
    EXPECT_EQ(get(u"Player"_s, u"tempoDef"_s), u"20"_s);
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_tempoDef"_s)->text(), u"5"_s) << "the box is not changed";
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_Tool(4)"_s)->text(), u"/nowhere/abc2midi"_s);
    ASSERT_EQ(prompter->shown.size(), 1);
    // The single warning starts with the tool path that was not found, followed by a blank line of
    // CRLF pairs.
    EXPECT_TRUE(prompter->shown.first().text.startsWith(u"/nowhere/abc2midi\r\n\r\n"_s));
    EXPECT_EQ(prompter->shown.first().icon, Prompter::Icon::Warning);
}

TEST_F(OptionsWindowTest, NewTemplateFillsTheGapAndEveryListFollows)
{
    writeBytes(templatePath(u"Template1"_s), "X:1\r\n");
    writeBytes(templatePath(u"Template3"_s), "X:3\r\n");
    auto window = open();
    // With Template1 and Template3 on disk, New takes the lowest free number, Template2. The
    // window's list, the default list (headed by an empty entry) and the host's names all gain it
    // in sorted order.
    window->bt_newTmpl_Click();
    EXPECT_EQ(entries(control<QListWidget>(*window, u"lst_Mdl"_s)),
              (QStringList{u"Template1"_s, u"Template2"_s, u"Template3"_s}));
    EXPECT_EQ(entries(control<QComboBox>(*window, u"lst_mdlDef"_s)),
              (QStringList{u""_s, u"Template1"_s, u"Template2"_s, u"Template3"_s}));
    EXPECT_EQ(host.templateNames, (QStringList{u"Template1"_s, u"Template2"_s, u"Template3"_s}));
    EXPECT_EQ(control<QLineEdit>(*window, u"txt_fichMdl"_s)->text(), u"Template2"_s);
    EXPECT_EQ(control<QPlainTextEdit>(*window, u"txt_Mdl"_s)->toPlainText(), u"X:0\nT:( title )\nM:4/4\nL:1/8\nK:C\n"_s);
    // A fresh template counts as unedited, so Save starts disabled while Delete is enabled.
    EXPECT_FALSE(control<QPushButton>(*window, u"bt_saveMdl"_s)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*window, u"bt_delTmpl"_s)->isEnabled());
}

TEST_F(OptionsWindowTest, RenameKeepsTheListsAlignedAndRefusesATakenName)
{
    writeBytes(templatePath(u"Jig"_s), "jig");
    writeBytes(templatePath(u"Reel"_s), "reel");
    ini->writeValue(u"General"_s, u"ModeleDef"_s, u"Jig"_s);
    auto window = open();
    auto *name = control<QLineEdit>(*window, u"txt_fichMdl"_s);
    auto *defaults = control<QComboBox>(*window, u"lst_mdlDef"_s);
    EXPECT_EQ(defaults->currentText(), u"Jig"_s);

    choose(*window, u"Jig"_s);
    // Renaming Jig to an existing name is refused with a prompt, and Reel's file keeps its bytes.
    name->setText(u"Reel"_s);
    window->bt_newName_Click();
    EXPECT_EQ(prompter->shown.size(), 1) << "a taken name is refused";
    EXPECT_EQ(readBytes(templatePath(u"Reel"_s)), QByteArray("reel"));

    name->setText(u"Slip jig"_s);
    window->bt_newName_Click();
    EXPECT_EQ(entries(control<QListWidget>(*window, u"lst_Mdl"_s)), (QStringList{u"Reel"_s, u"Slip jig"_s}));
    // Jig was the default, so the default list follows the rename to "Slip jig", keeping its empty
    // first entry and sorted order.
    EXPECT_EQ(entries(defaults), (QStringList{u""_s, u"Reel"_s, u"Slip jig"_s}));
    EXPECT_EQ(defaults->currentText(), u"Slip jig"_s);
    EXPECT_EQ(get(u"General"_s, u"ModeleDef"_s), u"Slip jig"_s) << "stored at once, whatever Cancel does";
    EXPECT_EQ(host.templateNames, (QStringList{u"Reel"_s, u"Slip jig"_s}));

    name->clear();
    window->bt_newName_Click();
    // An empty name is refused as well, making a second prompt.
    EXPECT_EQ(prompter->shown.size(), 2);
}

TEST_F(OptionsWindowTest, SavingOverAnotherTemplateAsksFirst)
{
    writeBytes(templatePath(u"Jig"_s), "jig");
    writeBytes(templatePath(u"Reel"_s), "reel");
    auto window = open();
    choose(*window, u"Jig"_s);
    control<QPlainTextEdit>(*window, u"txt_Mdl"_s)->setPlainText(u"X:1\nT:New\n"_s);
    control<QLineEdit>(*window, u"txt_fichMdl"_s)->setText(u"Reel"_s);
    // Answering No to overwriting Reel leaves Reel's bytes unchanged.
    prompter->answers = {Prompter::Answer::No};
    window->bt_saveMdl_Click();
    EXPECT_EQ(readBytes(templatePath(u"Reel"_s)), QByteArray("reel"));

    control<QLineEdit>(*window, u"txt_fichMdl"_s)->setText(u"Hornpipe"_s);
    window->bt_saveMdl_Click();
    // A new name saves without touching Jig. The LF text is written with CRLF endings, and the
    // host's names stay sorted.
    EXPECT_EQ(readBytes(templatePath(u"Hornpipe"_s)), QByteArray("X:1\r\nT:New\r\n"));
    EXPECT_EQ(readBytes(templatePath(u"Jig"_s)), QByteArray("jig"));
    EXPECT_EQ(host.templateNames, (QStringList{u"Hornpipe"_s, u"Jig"_s, u"Reel"_s}));
}

// Rename and Delete act on the chosen template, Save needs an edit and a
// name; each step is followed by the states of the three buttons.
TEST_F(OptionsWindowTest, TemplateButtonsAreEnabledOnlyWhenTheyCanAct)
{
    writeBytes(templatePath(u"Jig"_s), "jig");
    auto window = open();
    auto *name = control<QLineEdit>(*window, u"txt_fichMdl"_s);
    auto *text = control<QPlainTextEdit>(*window, u"txt_Mdl"_s);
    // Gives one character per button in the order Rename, Save, Delete, '+' meaning enabled. For
    // example, "+-+" means a chosen, unedited template.
    const auto states = [&window] {
        QString shown;
        for (const char *button : {"bt_newName", "bt_saveMdl", "bt_delTmpl"})
            shown += control<QPushButton>(*window, QLatin1String(button))->isEnabled() ? u'+' : u'-';
        return shown;
    };
    EXPECT_EQ(states(), u"---"_s) << "nothing chosen";
    choose(*window, u"Jig"_s);
    EXPECT_EQ(states(), u"+-+"_s);
    QTest::keyClicks(text, u"X"_s);
    EXPECT_EQ(states(), u"+++"_s);
    name->clear();
    EXPECT_EQ(states(), u"+-+"_s) << "no name to save under";
    name->setText(u"Slide"_s);
    EXPECT_EQ(states(), u"+++"_s);

    // After saving as Slide, the page shows Slide unedited, so Save turns off again.
    window->bt_saveMdl_Click();
    ASSERT_TRUE(QFile::exists(templatePath(u"Slide"_s)));
    EXPECT_EQ(states(), u"+-+"_s);
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_delTmpl_Click();
    // Delete acts on Slide, the template shown after the save, not on Jig, which was chosen
    // before.
    EXPECT_FALSE(QFile::exists(templatePath(u"Slide"_s))) << "the template shown is the one deleted";
    EXPECT_EQ(readBytes(templatePath(u"Jig"_s)), QByteArray("jig"));
    EXPECT_EQ(states(), u"---"_s);
    // Typed text cannot enable Save while the name box is empty.
    QTest::keyClicks(text, u"X:1"_s);
    EXPECT_EQ(states(), u"---"_s) << "still no name";
}

TEST_F(OptionsWindowTest, DeletingTheDefaultTemplateClearsTheDefault)
{
    writeBytes(templatePath(u"Jig"_s), "jig");
    writeBytes(templatePath(u"Reel"_s), "reel");
    ini->writeValue(u"General"_s, u"ModeleDef"_s, u"Reel"_s);
    auto window = open();
    choose(*window, u"Reel"_s);
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_delTmpl_Click();
    EXPECT_FALSE(QFile::exists(templatePath(u"Reel"_s)));
    // Deleting the default clears ModeleDef at once, leaves the default list with no current
    // entry, and disables Delete.
    EXPECT_EQ(get(u"General"_s, u"ModeleDef"_s), u""_s);
    EXPECT_EQ(control<QComboBox>(*window, u"lst_mdlDef"_s)->currentIndex(), -1);
    EXPECT_EQ(host.templateNames, QStringList{u"Jig"_s});
    EXPECT_FALSE(control<QPushButton>(*window, u"bt_delTmpl"_s)->isEnabled());
    window->bt_Appliquer_Click();
    // A later Apply keeps the cleared default rather than restoring it.
    EXPECT_EQ(get(u"General"_s, u"ModeleDef"_s), u""_s);
}

// A click and then Down: the page follows the highlight, and Delete asks
// about the template it shows and deletes that one.
TEST_F(OptionsWindowTest, TemplateShownIsTheOneTheKeysChoseAndDeleteActsOn)
{
    writeBytes(templatePath(u"Template1"_s), "X:1");
    writeBytes(templatePath(u"Template2"_s), "X:2");
    writeBytes(templatePath(u"Template3"_s), "X:3");
    const auto window = openTemplatesPage();
    auto *list = control<QListWidget>(*window, u"lst_Mdl"_s);
    clickTemplate(*window, u"Template1"_s);
    ASSERT_TRUE(showsTemplate(*window, u"Template1"_s));

    // Down moves from Template1 to Template2. The page shows Template2's text, and only Template2
    // is highlighted, with no stray current item.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(showsTemplate(*window, u"Template2"_s));
    EXPECT_EQ(control<QPlainTextEdit>(*window, u"txt_Mdl"_s)->toPlainText(), u"X:2"_s);
    EXPECT_EQ(highlighted(*window), QStringList{u"Template2"_s});
    EXPECT_FALSE(control<QPushButton>(*window, u"bt_saveMdl"_s)->isEnabled()) << "nothing typed yet";

    prompter->answers = {Prompter::Answer::Yes};
    QTest::mouseClick(control<QPushButton>(*window, u"bt_delTmpl"_s), Qt::LeftButton);
    ASSERT_EQ(prompter->shown.size(), 1);
    // The prompt names the shown template in quotes, and only its file is removed.
    EXPECT_TRUE(prompter->shown.first().text.contains(u"\"Template2\""_s)) << prompter->shown.first().text.toStdString();
    EXPECT_FALSE(QFile::exists(templatePath(u"Template2"_s)));
    EXPECT_TRUE(QFile::exists(templatePath(u"Template1"_s)));
    EXPECT_TRUE(QFile::exists(templatePath(u"Template3"_s)));
}

// Text typed in the template shown is never lost when another entry is
// chosen, by the mouse, by a key or by New: Yes saves it, No drops it,
// Cancel keeps it shown with its entry highlighted again.
TEST_F(OptionsWindowTest, ChoosingAnotherTemplateAsksAboutTheTypedText)
{
    // Each case gives the way of choosing, the prompt answer, Jig's expected file bytes, the name
    // then shown and the expected highlight.
    struct Case
    {
        const char *why;
        std::function<void(f_Options &)> chooseAnother;
        Prompter::Answer answer;
        const char *jigFile;
        const char *shown;
        QStringList highlighted;
    };
    const auto clickReel = [](f_Options &window) { clickTemplate(window, u"Reel"_s); };
    // From Jig, Down reaches Reel, the next entry in sorted order.
    const auto keyDown = [](f_Options &window) { QTest::keyClick(control<QListWidget>(window, u"lst_Mdl"_s), Qt::Key_Down); };
    // With only Jig and Reel on disk, New would create Template1.
    const auto clickNew = [](f_Options &window) {
        QTest::mouseClick(control<QPushButton>(window, u"bt_newTmpl"_s), Qt::LeftButton);
    };
    const Case cases[] = {
        {"Yes saves, then the clicked one shows", clickReel, Prompter::Answer::Yes, "Xjig", "Reel", {u"Reel"_s}},
        {"No drops the typed text", keyDown, Prompter::Answer::No, "jig", "Reel", {u"Reel"_s}},
        {"Cancel after a click keeps the text and its entry", clickReel, Prompter::Answer::Cancel, "jig", "Jig",
         {u"Jig"_s}},
        {"Cancel after a key", keyDown, Prompter::Answer::Cancel, "jig", "Jig", {u"Jig"_s}},
        {"Cancel makes no new template", clickNew, Prompter::Answer::Cancel, "jig", "Jig", {u"Jig"_s}},
        {"Yes saves before the new template shows", clickNew, Prompter::Answer::Yes, "Xjig", "Template1",
         {u"Template1"_s}},
        {"No drops the typed text for a new template", clickNew, Prompter::Answer::No, "jig", "Template1",
         {u"Template1"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The user/tmpl folder is emptied and refilled with Jig and Reel, so every case starts
        // from the same two files.
        QDir(gDirUser + u"/user/tmpl"_s).removeRecursively();
        QDir().mkpath(gDirUser + u"/user/tmpl"_s);
        writeBytes(templatePath(u"Jig"_s), "jig");
        writeBytes(templatePath(u"Reel"_s), "reel");
        prompter->shown.clear();
        const auto window = openTemplatesPage();
        auto *text = control<QPlainTextEdit>(*window, u"txt_Mdl"_s);
        clickTemplate(*window, u"Jig"_s);
        ASSERT_TRUE(showsTemplate(*window, u"Jig"_s));
        // The X goes before the existing text, so a Yes answer saves "Xjig".
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, u"X"_s);

        prompter->answers = {c.answer};
        c.chooseAnother(*window);
        // The prompt may come after queued events, so the test waits for it before checking its
        // text and its Yes/No/Cancel buttons.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter->shown.isEmpty(); }, kEventWaitMs));
        EXPECT_TRUE(prompter->shown.first().text.contains(u"\"Jig\""_s)) << prompter->shown.first().text.toStdString();
        EXPECT_EQ(prompter->shown.first().buttons, Prompter::Buttons::YesNoCancel);
        ASSERT_TRUE(showsTemplate(*window, QLatin1String(c.shown)));
        EXPECT_EQ(readBytes(templatePath(u"Jig"_s)), QByteArray(c.jigFile));
        EXPECT_EQ(highlighted(*window), c.highlighted);
        // Only Cancel keeps the typed text shown and Save enabled.
        const bool kept = c.answer == Prompter::Answer::Cancel;
        EXPECT_EQ(text->toPlainText().startsWith(u"Xjig"_s), kept);
        EXPECT_EQ(control<QPushButton>(*window, u"bt_saveMdl"_s)->isEnabled(), kept);
        // Template1 exists only in the cases where New went ahead.
        EXPECT_EQ(QFile::exists(templatePath(u"Template1"_s)), QLatin1String(c.shown) == u"Template1");
        EXPECT_EQ(prompter->shown.size(), 1);
    }
}

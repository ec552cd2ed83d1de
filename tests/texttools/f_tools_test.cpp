/*
 * Drives the tools window through the ToolsWindowTest fixture: it opens ABC files in the library,
 * opens the tools in file or tune mode, presses their buttons, then checks file text, modified
 * flags, the restore button, tune captions and the messages the prompter recorded. The ToolsWindow
 * helpers open the tools on a chosen file, run a clean with only the given options and read a
 * file's tune captions, and most tests start from kSetOfThree. Expected message texts come from
 * the language strings, so the checks hold in any loaded language.
 */
#include "toolswindowfixture.h"

#include "app/langtexts.h"
#include "editor/abceditor.h"
#include "library/filecloser.h"
#include "modaldriver.h"
#include "platform/urlopener.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Three tunes numbered 7, 7 and 3, so renumbering from 1 and sorting both visibly change them;
// only the first tune holds a comment line. Its first 13 entries are the header and the first two
// tunes.
const QStringList kSetOfThree = {
    u"%abc-2.1"_s, u""_s,
    u"X:7"_s, u"T:Morning"_s, u"% a comment"_s, u"K:G"_s, u"GABc dBGB|"_s, u""_s,
    u"X:7"_s, u"T:Evening"_s, u"K:D"_s, u"DFA d2|"_s, u""_s,
    u"X:3"_s, u"T:Afternoon"_s, u"K:A"_s, u"ABc e2|"_s,
};

// Reads each tab's data key rather than its shown label, which depends on the language.
QStringList tabKeys(const f_tools &tools)
{
    QStringList keys;
    for (int i = 0; i < tools.ongl_Tool->count(); ++i)
        keys.append(tools.ongl_Tool->tabBar()->tabData(i).toString());
    return keys;
}

QStringList entries(const QComboBox &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.itemText(i));
    return texts;
}

QString msg(const char *key)
{
    return GetLangString(u"Msg"_s, QString::fromLatin1(key));
}

} // namespace

class ToolsWindow : public ToolsWindowTest
{
protected:
    // The tools in file mode on file kFile, the current file.
    f_tools *fileTools(const QString &kFile)
    {
        // The file's node is clicked first so that the tools open with that file chosen.
        window->SimulerNodeClick(kFile);
        f_tools *tools = openTools(0);
        EXPECT_EQ(tools->chosenFile()->key, kFile);
        return tools;
    }

    void clean(f_tools &tools, std::initializer_list<CleanOption> options)
    {
        // Every box is unchecked first so that only the listed options run; clicking then turns
        // each listed box on, so an option given twice would be turned off again.
        for (QCheckBox *box : std::as_const(tools.chk_clean))
            box->setChecked(false);
        for (CleanOption option : options)
            tools.chk_clean[int(option)]->click();
        tools.bt_Clean->click();
    }

    QStringList tuneCaptions(const QString &kFile) const
    {
        QStringList captions;
        // Child 1 of the file's library node holds the tunes, and each caption reads "[number]
        // title ", as the expected lists show.
        const LibraryNode *body = library().store().node(kFile)->child(1);
        for (int row = 0; row < body->childCount(); ++row)
            captions.append(body->child(row)->text);
        return captions;
    }
};

TEST_F(ToolsWindow, FileModeListsTheOpenFilesAndFollowsThem)
{
    const QString first = openFile(u"first.abc"_s, kSetOfThree);
    const QString second = openFile(u"second.abc"_s, kSetOfThree);
    f_tools *tools = fileTools(first);
    EXPECT_TRUE(gToolsOpen);
    EXPECT_EQ(tools->windowTitle(), GetLangString(u"Tools"_s, u"<fileTools>"_s));
    EXPECT_EQ(tabKeys(*tools), (QStringList{u"clean"_s, u"reindex"_s, u"sort"_s, u"gstchp"_s, u"analyse"_s}));
    EXPECT_EQ(entries(*tools->lst_fich), (QStringList{caption(first), caption(second)}));
    EXPECT_FALSE(tools->bt_restaur->isEnabled());
    EXPECT_TRUE(tools->pic_tune->isHidden());

    const QString third = openFile(u"third.abc"_s, kSetOfThree);
    EXPECT_EQ(entries(*tools->lst_fich), (QStringList{caption(first), caption(second), caption(third)}));
    // Closing the second file must drop its entry while the choice stays on the first file, which
    // keeps its new index.
    window->SimulerNodeClick(second);
    window->commands().mnu_Click(u"mnu_closeFile"_s);
    EXPECT_EQ(entries(*tools->lst_fich), (QStringList{caption(first), caption(third)}));
    EXPECT_EQ(tools->chosenFile()->key, first) << "the choice follows its file";
}

// The tools window stays on top: Ctrl+O and Save as, opened meanwhile,
// show above it, where the user sees them.
TEST_F(ToolsWindow, FileDialogsOpenAboveTheToolsWindow)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    window->show();
    fileTools(file)->show();
    for (const QString &command : {u"mnu_openFile"_s, u"mnu_save(1)"_s}) {
        SCOPED_TRACE(command.toStdString());
        bool onTop = false;
        // The driver answers the file dialog by noting its stay-on-top flag and rejecting it, so
        // nothing is opened or saved; exactly one dialog is expected for each command.
        ModalDriver modals;
        modals.answer<QFileDialog>([&onTop](QFileDialog &dialog) {
            onTop = dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dialog.reject();
        });
        window->SimulerNodeClick(file);
        window->commands().mnu_Click(command);
        EXPECT_EQ(modals.seen.size(), 1);
        EXPECT_TRUE(onTop);
    }
}

TEST_F(ToolsWindow, WithoutAChosenFileNoToolRuns)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    const QString before = fileText(file);
    // Clicking the "abc" node chooses no file, so the list has no current entry and the clean only
    // shows <selectFile>.
    window->SimulerNodeClick(u"abc"_s);
    f_tools *tools = openTools(0);
    EXPECT_EQ(tools->lst_fich->currentIndex(), -1);
    EXPECT_FALSE(tools->bt_restaur->isEnabled());
    clean(*tools, {CleanOption::RemoveComments});
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, msg("<selectFile>"));
    EXPECT_EQ(fileText(file), before);
    EXPECT_FALSE(isModified(file));
}

TEST_F(ToolsWindow, TuneModeWorksOnTheEditedTuneAndClosesWithTheEdit)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    openTools(0);
    EXPECT_TRUE(gToolsOpen);
    window->SimulerNodeClick(file + u"_tune1"_s);
    window->editOrValidate();
    EXPECT_FALSE(gToolsOpen) << "starting an edit closes the file tools";

    window->bt_tuneTools->click();
    f_tools *tools = window->tools().window();
    ASSERT_TRUE(tools && !tools->isUnloaded());
    EXPECT_FALSE(tools->M_ModeFile());
    EXPECT_EQ(tools->windowTitle(), GetLangString(u"Tools"_s, u"<tuneTools>"_s));
    EXPECT_EQ(tabKeys(*tools), (QStringList{u"clean"_s, u"chords"_s, u"transpose"_s}));
    EXPECT_EQ(tools->lab_tune->text(), caption(file + u"_tune1"_s));
    EXPECT_TRUE(tools->lst_fich->isHidden());
    EXPECT_TRUE(tools->bt_restaur->isHidden());

    // The library's copy of the tune is kept to show that the clean changes only the editor text
    // until the edit is validated.
    const QString tuneBefore = *library().GetStringTune(file + u"_tune1"_s);
    clean(*tools, {CleanOption::RemoveComments});
    EXPECT_FALSE(window->txt_ABC->Text().contains(u"% a comment"_s));
    EXPECT_EQ(*library().GetStringTune(file + u"_tune1"_s), tuneBefore) << "the edit is not validated yet";
    EXPECT_TRUE(prompter->shown.isEmpty()) << "tune mode shows no message";

    window->editOrValidate();
    EXPECT_FALSE(gToolsOpen) << "validating the edit closes the tune tools";
}

TEST_F(ToolsWindow, HelpOpensTheChosenTabsTopicAndEscCloses)
{
    QList<QUrl> opened;
    // Help is recorded rather than opened, and the previous opener is put back before the first
    // ASSERT, which would otherwise return with the recorder still in place.
    const UrlOpener previous = setUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    openFile(u"set.abc"_s, kSetOfThree);
    f_tools *tools = openTools(0);
    tools->bt_hlp->click();
    tools->selectPanel(f_tools::Sort);
    tools->bt_hlp->click();
    setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].fileName() + u'#' + opened[0].fragment(), u"tools.html#clean"_s);
    EXPECT_EQ(opened[1].fragment(), u"sort"_s);
    EXPECT_EQ(f_tools::helpContextOf(f_tools::Transpose), 151);
    EXPECT_EQ(f_tools::helpContextOf(f_tools::Clean), 52);
    EXPECT_EQ(f_tools::panelOfTab(u"TRANSPOSE"_s), f_tools::Transpose) << "tab keys ignore case";

    // Escape is expected to unload the window and clear gToolsOpen.
    QTest::keyClick(tools, Qt::Key_Escape);
    EXPECT_TRUE(tools->isUnloaded());
    EXPECT_FALSE(gToolsOpen);
}

TEST_F(ToolsWindow, RestoreGivesBackExactlyTheTextBeforeTheTool)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    const QString before = fileText(file);
    f_tools *tools = fileTools(file);
    clean(*tools, {CleanOption::RemoveComments});
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(msg("<CleanedFile>")));
    EXPECT_FALSE(fileText(file).contains(u"% a comment"_s));
    EXPECT_TRUE(isModified(file));
    EXPECT_TRUE(tools->bt_restaur->isEnabled());

    // Restoring gives back the text saved before the clean and disables restore, since only one
    // restore point is kept.
    tools->bt_restaur->click();
    EXPECT_EQ(fileText(file), before);
    EXPECT_TRUE(prompter->shown.last().text.endsWith(msg("<fileRestDone>")));
    EXPECT_FALSE(tools->bt_restaur->isEnabled()) << "one level only";
}

TEST_F(ToolsWindow, AToolThatChangesNothingKeepsTheFileAndTheRestorePoint)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    const QString other = openFile(u"other.abc"_s, {u"X:1"_s, u"T:Plain"_s, u"K:C"_s, u"CDE|"_s});
    const QString before = fileText(file);
    f_tools *tools = fileTools(file);
    // The second clean finds no comment left, so it shows <noCleanedFile> and leaves the restore
    // point of the first clean.
    clean(*tools, {CleanOption::RemoveComments});
    clean(*tools, {CleanOption::RemoveComments});
    EXPECT_EQ(prompter->shown.last().text, msg("<noCleanedFile>"));

    tools->lst_fich->setCurrentIndex(1);
    EXPECT_FALSE(tools->bt_restaur->isEnabled()) << "another file is chosen";
    // With two options run on the other file, which holds no comment, the expected counter reads
    // 2/2, the file stays unmodified and the progress bar is hidden again.
    clean(*tools, {CleanOption::RemoveComments, CleanOption::Rolls});
    EXPECT_FALSE(isModified(other));
    EXPECT_EQ(tools->lab_nAction->text(), u"2/2"_s);
    EXPECT_TRUE(tools->PrgN->isHidden()) << "the bar goes at the end of every run";
    tools->lst_fich->setCurrentIndex(0);
    EXPECT_TRUE(tools->bt_restaur->isEnabled()) << "the memo is still the first file's";
    tools->bt_restaur->click();
    EXPECT_EQ(fileText(file), before);
}

TEST_F(ToolsWindow, RestoreAsksWhenTheFileChangedAfterTheTool)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    const QString before = fileText(file);
    f_tools *tools = fileTools(file);
    clean(*tools, {CleanOption::RemoveComments});
    // Renumbering a tune after the clean makes the file differ from what the tool left, so restore
    // must ask first.
    ASSERT_TRUE(library().setTuneNumber(file + u"_tune1"_s, u"99"_s));
    const QString changed = fileText(file);

    // Answering No keeps the changed text and the restore point; Yes then restores the text from
    // before the clean.
    prompter->answers = {Prompter::Answer::No};
    tools->bt_restaur->click();
    EXPECT_EQ(prompter->shown.last().icon, Prompter::Icon::Question);
    EXPECT_EQ(fileText(file), changed);
    EXPECT_TRUE(tools->bt_restaur->isEnabled());

    prompter->answers = {Prompter::Answer::Yes};
    tools->bt_restaur->click();
    EXPECT_EQ(fileText(file), before);
}

TEST_F(ToolsWindow, RestoreNeverWritesIntoAFileThatTookAClosedFilesKey)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    f_tools *tools = fileTools(file);
    clean(*tools, {CleanOption::RemoveComments});
    window->SimulerNodeClick(file);
    // The close is answered No, so the file closes without saving and its key becomes free for the
    // next file opened.
    prompter->answers = {Prompter::Answer::No};
    window->commands().mnu_Click(u"mnu_closeFile"_s);
    const QString later = openFile(u"later.abc"_s, {u"X:1"_s, u"T:Later"_s, u"K:C"_s, u"CDE|"_s});
    ASSERT_EQ(later, file) << "the new file takes the free key";
    const QString laterText = fileText(later);
    tools->lst_fich->setCurrentIndex(0);
    EXPECT_FALSE(tools->bt_restaur->isEnabled());

    // The handler is called directly because the button is disabled and a click on a disabled
    // button does nothing; it must show <restoreGone> and leave the new file untouched.
    tools->bt_restaur_Click();
    EXPECT_TRUE(prompter->shown.last().text.endsWith(msg("<restoreGone>")));
    EXPECT_EQ(fileText(later), laterText);
    EXPECT_FALSE(isModified(later));
}

TEST_F(ToolsWindow, TwoFilesOfOneNameAreTwoEntries)
{
    // Two files of one name, opened with different third arguments, must give two list entries
    // with equal captions.
    const QString first = openFile(u"set.abc"_s, kSetOfThree, u"a"_s);
    const QString second = openFile(u"set.abc"_s, kSetOfThree, u"b"_s);
    ASSERT_EQ(caption(first), caption(second));
    f_tools *tools = fileTools(first);
    ASSERT_EQ(tools->lst_fich->count(), 2);
    tools->lst_fich->setCurrentIndex(1);
    tools->txt_reindex->setText(u"10"_s);
    // Renumbering from 10 on the second entry must change only the second file; the first keeps
    // [7] and stays unmodified.
    tools->bt_reindex->click();
    EXPECT_TRUE(tuneCaptions(first).first().startsWith(u"[7]"_s));
    EXPECT_TRUE(tuneCaptions(second).first().startsWith(u"[10]"_s));
    EXPECT_FALSE(isModified(first));
}

TEST_F(ToolsWindow, RenumberingReachesTheCaptionsAndTheSavedFile)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    f_tools *tools = fileTools(file);
    tools->txt_reindex->setText(u"1"_s);
    tools->bt_reindex->click();
    EXPECT_EQ(tuneCaptions(file), (QStringList{u"[1] Morning "_s, u"[2] Evening "_s, u"[3] Afternoon "_s}));
    EXPECT_TRUE(isModified(file));
    EXPECT_TRUE(tools->bt_restaur->isEnabled());
    // After saving, the file on disk must hold the renumbered X: lines in order, with CR LF line
    // ends, each after the header.
    ASSERT_TRUE(window->FichierEnregistrer(file, 0));
    const QString saved = QString::fromUtf8(readBytes(filePath(u"set.abc"_s)));
    const qsizetype one = saved.indexOf(u"X:1\r\nT:Morning"_s);
    const qsizetype two = saved.indexOf(u"X:2\r\nT:Evening"_s);
    const qsizetype three = saved.indexOf(u"X:3\r\nT:Afternoon"_s);
    EXPECT_TRUE(one > 0 && two > one && three > two) << qPrintable(saved);

    // A start of 0 or a non-number disables the renumber button.
    tools->txt_reindex->setText(u"0"_s);
    EXPECT_FALSE(tools->bt_reindex->isEnabled());
    tools->txt_reindex->setText(u"abc"_s);
    EXPECT_FALSE(tools->bt_reindex->isEnabled());
}

TEST_F(ToolsWindow, RenumberingPastTheLastNumberIsRefusedWithNothingChanged)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree.mid(0, 13));
    const QStringList captions = tuneCaptions(file);
    ASSERT_EQ(captions.size(), 2);
    f_tools *tools = fileTools(file);
    // Starting at 32767, the second tune would need 32768; the tool must refuse with
    // <reindexRange> and change neither the captions nor the restore point.
    tools->txt_reindex->setText(u"32767"_s);
    tools->bt_reindex->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(msg("<reindexRange>")));
    EXPECT_EQ(tuneCaptions(file), captions);
    EXPECT_FALSE(isModified(file));
    EXPECT_FALSE(tools->bt_restaur->isEnabled());
}

TEST_F(ToolsWindow, FieldActionsAddToEveryTuneAndRefuseAnXLine)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    const QString before = fileText(file);
    f_tools *tools = fileTools(file);
    // An X: line is refused with <chpInval> and the file text stays as it was.
    tools->txt_Chp->setText(u"X:9"_s);
    tools->bt_actionChp->click();
    EXPECT_EQ(prompter->shown.last().text, msg("<chpInval>"));
    EXPECT_EQ(fileText(file), before);

    // The second action and the second scope, limited to tunes from [9], match no caption, so
    // nothing changes and <toolNoChange> is shown.
    tools->txt_Chp->setText(u"T:Other"_s);
    tools->opt_action[1]->click();
    tools->opt_portee[1]->click();
    tools->txt_Idx[0]->setText(u"9"_s);
    tools->bt_actionChp->click();
    EXPECT_EQ(prompter->shown.last().text, msg("<toolNoChange>")) << "no caption holds [9]";
    EXPECT_FALSE(isModified(file));

    // The first action and scope add Z:me to each of the three tunes, and restore then undoes it.
    tools->txt_Chp->setText(u"Z:me"_s);
    tools->opt_action[0]->click();
    tools->opt_portee[0]->click();
    tools->bt_actionChp->click();
    EXPECT_EQ(fileText(file).count(u"\r\nZ:me\r\n"_s), 3);
    EXPECT_TRUE(isModified(file));
    tools->bt_restaur->click();
    EXPECT_EQ(fileText(file), before);
}

TEST_F(ToolsWindow, SortingReordersTheTunesOfTheChosenFile)
{
    const QString file = openFile(u"set.abc"_s, kSetOfThree);
    f_tools *tools = fileTools(file);
    // Sort stays disabled until a sort key is chosen; the key handler is called directly after the
    // index is set.
    EXPECT_FALSE(tools->bt_sort->isEnabled());
    tools->lst_keySort[0]->setCurrentIndex(1);
    tools->lst_keySort_Click(0);
    ASSERT_TRUE(tools->bt_sort->isEnabled());
    tools->bt_sort->click();
    // The expected order puts [3] first, then the two tunes numbered 7 by title; a second sort
    // finds nothing to change.
    EXPECT_EQ(tuneCaptions(file), (QStringList{u"[3] Afternoon "_s, u"[7] Evening "_s, u"[7] Morning "_s}));
    EXPECT_TRUE(tools->lab_infoSort->text().isEmpty());
    tools->bt_sort->click();
    EXPECT_EQ(prompter->shown.last().text, msg("<toolNoChange>")) << "sorted already";
}

TEST_F(ToolsWindow, TheConsoleStartsATerminalInTheDocumentsFolder)
{
    QTemporaryDir bin;
    const QString record = bin.filePath(u"record"_s);
    writeBytes(bin.filePath(u"x-terminal-emulator"_s),
               ("#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > '" + record + "'\n").toUtf8());
    QFile::setPermissions(bin.filePath(u"x-terminal-emulator"_s), QFile::ReadOwner | QFile::ExeOwner);
    const QString ownFolder = QDir::currentPath();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toUtf8() + ':' + path);
    window->commands().mnu_Click(u"mnu_shellConsole(1)"_s);
    // PATH is restored right after the command, and the record is awaited for up to 30 seconds
    // because the terminal starts as its own process.
    qputenv("PATH", path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(record).size() > 0; }, 30000));
    const QStringList lines = QString::fromUtf8(readBytes(record)).split(u'\n', Qt::SkipEmptyParts);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The terminal must start in the Documents folder, or in the home folder when Documents does
    // not exist, while the test process keeps its own current folder.
    EXPECT_EQ(lines.value(0), QDir(documents).exists() ? documents : QDir::homePath());
    EXPECT_EQ(lines.mid(1), (QStringList{u"-e"_s, u"sh"_s, u"-c"_s, u"abcm2ps; exec \"${SHELL:-sh}\""_s}));
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(QDir::currentPath(), ownFolder) << "the program's own folder stays";
}

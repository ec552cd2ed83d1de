/*
 * Tests OpenFileCommand::openChosen using the recording target, hooks and scripted prompter from
 * the OpeningTest fixture. The cases cover which node is selected after opening, the read-only
 * flag, the message for a path that is no plain file, and the duplicate-number message. They also
 * cover the folder remembered for the next dialog and that nothing follows a failed open.
 * OpenFileDialog is checked for its filters and read-only box, and SelFirstTune for an empty key.
 */
#include "library/openfilecommand.h"

#include "library/openfiledialog.h"
#include "library/selfirsttune.h"
#include "openingfakes.h"
#include "eventwait.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileSystemModel>
#include <QListView>
#include <QTest>

namespace {

class OpenFileCommandTest : public OpeningTest
{
protected:
    // Base-class members are built first, so m_opener and m_hooks exist before m_command is given
    // them.
    OpenFileCommand m_command{m_opener, m_hooks};
};

struct SelectionCase
{
    const char *why;
    const char *selFirstTune;
    QString firstTune;
    QStringList selected;
};

// A null setting leaves selFirstTune unwritten; since the ini file keeps values between cases,
// this row must stay first to see no value.
const SelectionCase kSelectionCases[] = {
    {"the file node by default", nullptr, "_file1_tune1", {"_file1"}},
    {"the first tune when so set", "1", "_file1_tune1", {"_file1_tune1"}},
    {"nothing for a file without tunes", "1", "", {}},
    {"the file node when set off", "0", "_file1_tune1", {"_file1"}},
};

} // namespace

TEST_F(OpenFileCommandTest, SelectsTheFileOrItsFirstTuneAsSet)
{
    for (const SelectionCase &c : kSelectionCases) {
        SCOPED_TRACE(c.why);
        // Clearing open makes the recording target number the next file _file1 again, as it builds
        // the key from open's size plus one.
        m_target.open.clear();
        m_hooks.selected.clear();
        m_hooks.firstTune = c.firstTune;
        if (c.selFirstTune)
            m_ini->writeValue("General", "selFirstTune", c.selFirstTune);
        m_command.openChosen({writeFile("reel.abc"), false});
        EXPECT_EQ(m_hooks.selected, c.selected);
    }
}

TEST_F(OpenFileCommandTest, OpensReadOnlyWhenTheBoxIsTicked)
{
    m_command.openChosen({writeFile("reel.abc"), true});
    ASSERT_EQ(m_target.added.size(), 1);
    EXPECT_TRUE(m_target.added.first().readOnly);
    // openChosen passes the ticked box through as readOnly and leaves skipAliasQuestion off.
    EXPECT_FALSE(m_target.added.first().skipAliasQuestion);
}

TEST_F(OpenFileCommandTest, TellsOfAFileThatDoesNotExist)
{
    // A missing file, an existing hidden file and a folder named like an abc file all get the same
    // message.
    for (const char *name : {"missing.abc", ".hidden.abc", "folder.abc"}) {
        SCOPED_TRACE(name);
        m_prompter->shown.clear();
        QDir().mkpath(path("folder.abc"));
        writeFile(".hidden.abc");
        m_command.openChosen({path(name), false});
        EXPECT_EQ(shownTexts(), QStringList{"This file does not exist."});
    }
    // None of them reaches the target, and no session folder is stored.
    EXPECT_TRUE(m_target.added.isEmpty());
    EXPECT_TRUE(m_ini->getValue("General", "dirSessionOpenFile").isEmpty());
}

TEST_F(OpenFileCommandTest, TellsOfDuplicateNumbersAfterOpening)
{
    const QString file = writeFile("reel.abc");
    // With duplicateCount 2 the hooks report duplicates for _file1, so the command shows one
    // Information message starting with the path and a blank CR LF line.
    m_hooks.duplicateCount = 2;
    m_command.openChosen({file, false});
    EXPECT_EQ(m_hooks.duplicatesAsked, QStringList{"_file1"});
    ASSERT_EQ(m_prompter->shown.size(), 1);
    EXPECT_TRUE(m_prompter->shown.first().text.startsWith(file + "\r\n\r\n"));
    EXPECT_EQ(m_prompter->shown.first().icon, Prompter::Icon::Information);
}

TEST_F(OpenFileCommandTest, RemembersTheFolderForTheNextDialog)
{
    // dirDef sets the dialog's start folder while no session folder is stored.
    m_ini->writeValue("General", "dirDef", path("data"));
    EXPECT_EQ(OpenFileDialog().directory().absolutePath(), path("data"));

    m_command.openChosen({writeFile("sets/reel.abc"), false});
    // Opening stores the file's folder with a trailing slash, and the next dialog then starts
    // there instead of at dirDef.
    EXPECT_EQ(m_ini->getValue("General", "dirSessionOpenFile"), path("sets") + "/");
    EXPECT_EQ(OpenFileDialog().directory().absolutePath(), path("sets"));
}

TEST_F(OpenFileCommandTest, StopsWhenTheFileCannotBeOpened)
{
    // A file of two spaces cannot be opened, so no later step runs: no selection, no duplicate
    // check, no folder stored.
    m_command.openChosen({writeFile("blank.abc", "  "), false});
    EXPECT_TRUE(m_hooks.selected.isEmpty());
    EXPECT_TRUE(m_hooks.duplicatesAsked.isEmpty());
    EXPECT_TRUE(m_ini->getValue("General", "dirSessionOpenFile").isEmpty());
}

TEST_F(OpenFileCommandTest, DialogListsAbcFilesInAnyLetterCaseAndOffersReadOnly)
{
    for (const char *name : {"a.abc", "B.ABC", "c.txt"})
        writeFile(QStringLiteral("tunes/") + name);
    m_ini->writeValue("General", "dirDef", path("tunes"));
    OpenFileDialog dialog;
    dialog.show();

    auto *readOnly = dialog.findChild<QCheckBox *>("chk_readOnly");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->isVisible());
    EXPECT_FALSE(dialog.isReadOnlyTicked());
    // Of a.abc, B.ABC and c.txt only the two abc files must show, whatever the case of their
    // extension.
    EXPECT_EQ(dialog.nameFilters().size(), 3);

    auto *list = dialog.findChild<QListView *>("listView");
    ASSERT_NE(list, nullptr);
    const auto shownNames = [list] {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names.append(list->model()->index(row, 0, list->rootIndex()).data().toString());
        // Sorted so the check does not depend on the model's row order.
        names.sort();
        return names;
    };
    // QFileSystemModel fills its rows in the background, so the check polls for up to
    // kEventWaitMs; on failure it prints what was listed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownNames() == QStringList({"B.ABC", "a.abc"}); }, kEventWaitMs))
        << shownNames().join(", ").toStdString();
}

TEST(SelFirstTune, SelectsNothingForAnEmptyKey)
{
    RecordingOpenHooks hooks;
    hooks.firstTune = "_file1_tune1";
    // Even with a first tune available, an empty key selects nothing.
    SelFirstTune(hooks, {});
    EXPECT_TRUE(hooks.selected.isEmpty());
}

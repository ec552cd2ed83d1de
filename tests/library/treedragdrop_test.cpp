/*
 * Tests the tree's mouse and key handling and the commands that carry out drops. TreeDragDrop is
 * checked on its own: a press decides select, mark toggle or context menu, prepares only real
 * tunes for dragging, and a later drop is classed as move, trash, add-part or refused. Node keys
 * follow the shapes these tests use: "abc" is the root, "_fileN" a file, "_file0" the trash, with
 * "_hdrFile", "_bdyFile", "_tuneN", "_hdrTune", "_bdyTune" and "_lgN" below them. TreeDropCommands
 * is then run against a fixture library of two files, whose view and prompter record selections,
 * changes and messages.
 */
#include "tunecommandsfixture.h"

#include "library/nodecolours.h"
#include "library/treedragdrop.h"
#include "library/treedropcommands.h"
#include "library/tuneclipboard.h"
#include "library/tunefiltermarks.h"
#include "library/tunetrash.h"

#include <sys/stat.h>

namespace {

// Every drag case first presses this tune, the second of file 1, so "stays" in a case means this
// key is still prepared afterwards.
const QString kTune = QStringLiteral("_file1_tune2");

struct PressCase
{
    const char *why;
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    QString key;
    TreeDragDrop::Press::Action action;
    DragIcon icon;
    QString nodeDragAfter;   // the press starts with kTune prepared
    // Whether the press leaves the drag marked to add the tune as a part of the drop target.
    bool addAsPart;
};

// Only a plain left press on a tune node replaces the prepared tune. Alt alone marks the drag as
// adding a part, while Alt with Shift does not. Presses on lines, trash tunes, files or the root
// clear the prepared tune, whereas presses on empty space, right clicks and Ctrl clicks keep it.
const PressCase kPressCases[] = {
    {"a tune is prepared for dragging", Qt::LeftButton, {}, "_file1_tune3", TreeDragDrop::Press::Select,
     DragIcon::Tune, "_file1_tune3", false},
    {"Alt alone adds a part", Qt::LeftButton, Qt::AltModifier, "_file1_tune3", TreeDragDrop::Press::Select,
     DragIcon::Tune, "_file1_tune3", true},
    {"Alt with Shift adds no part", Qt::LeftButton, Qt::AltModifier | Qt::ShiftModifier, "_file1_tune3",
     TreeDragDrop::Press::Select, DragIcon::Tune, "_file1_tune3", false},
    {"a tune's body line selects but prepares nothing", Qt::LeftButton, {}, "_file1_tune3_bdyTune_lg4",
     TreeDragDrop::Press::Select, DragIcon::Unchanged, "", false},
    {"a trash tune is never dragged", Qt::LeftButton, {}, "_file0_tune1", TreeDragDrop::Press::Select,
     DragIcon::Unchanged, "", false},
    {"a file shows the no-drop picture", Qt::LeftButton, {}, "_file1", TreeDragDrop::Press::Select,
     DragIcon::NoDrop, "", false},
    {"the root too", Qt::MiddleButton, {}, "abc", TreeDragDrop::Press::Select, DragIcon::NoDrop, "", false},
    {"empty space keeps the prepared tune", Qt::LeftButton, {}, "", TreeDragDrop::Press::None,
     DragIcon::Unchanged, kTune, false},
    {"the right button opens a menu, the drag stays", Qt::RightButton, Qt::ControlModifier, "_file1",
     TreeDragDrop::Press::ContextMenu, DragIcon::Unchanged, kTune, false},
    {"Ctrl toggles a mark, the drag stays", Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier,
     "_file1_tune3", TreeDragDrop::Press::ToggleMark, DragIcon::Unchanged, kTune, false},
    {"Ctrl over empty space does nothing", Qt::LeftButton, Qt::ControlModifier, "", TreeDragDrop::Press::None,
     DragIcon::Unchanged, kTune, false},
};

} // namespace

TEST(TreeDragDrop, AMouseDownSelectsTogglesOrOpensAMenuAndPreparesOnlyTunes)
{
    for (const PressCase &c : kPressCases) {
        SCOPED_TRACE(c.why);
        TreeDragDrop drag;
        // This first press prepares kTune, so the second press shows whether it keeps, replaces or
        // clears the prepared tune.
        drag.mouseDown(Qt::LeftButton, {}, kTune);
        const TreeDragDrop::Press press = drag.mouseDown(c.button, c.modifiers, c.key);
        EXPECT_EQ(press.action, c.action);
        EXPECT_EQ(press.icon, c.icon);
        EXPECT_EQ(drag.nodeDrag(), c.nodeDragAfter);
        EXPECT_EQ(drag.flagAddAsPart(), c.addAsPart);
    }
}

TEST(TreeDragDrop, ADragStartsOnlyPastTheStartDistanceWithTheLeftButtonOnAReadyTune)
{
    struct Case
    {
        const char *why;
        QString pressedOn;
        Qt::MouseButtons buttons;
        int distance;
        bool ready;
        bool starts;
    };
    const Case cases[] = {
        {"a tune moved far enough", kTune, Qt::LeftButton, 10, true, true},
        {"moved one pixel: no accidental move", kTune, Qt::LeftButton, 1, true, false},
        {"the selection has not completed", kTune, Qt::LeftButton, 10, false, false},
        {"a tune's line", "_file1_tune2_bdyTune_lg1", Qt::LeftButton, 10, true, false},
        {"two buttons", kTune, Qt::LeftButton | Qt::RightButton, 10, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        TreeDragDrop drag;
        drag.mouseDown(Qt::LeftButton, {}, c.pressedOn);
        // The third argument is the start distance: 10 is past 4 and starts a drag, while 1 is
        // not. A drag also needs the left button alone, a prepared tune rather than one of its
        // lines, and a completed selection.
        EXPECT_EQ(drag.startsDrag(c.buttons, c.distance, 4, c.ready), c.starts);
    }
}

TEST(TreeDragDrop, TheDragPictureRefusesTheRootAndFileHeaders)
{
    TreeDragDrop drag;
    // Nothing is prepared yet, so the picture is left unchanged.
    EXPECT_EQ(drag.dragOver("_file1"), DragIcon::Unchanged);
    drag.mouseDown(Qt::LeftButton, {}, kTune);
    EXPECT_EQ(drag.dragOver("abc"), DragIcon::NoDrop);
    EXPECT_EQ(drag.dragOver("_file2_hdrFile_lg1"), DragIcon::NoDrop);
    EXPECT_EQ(drag.dragOver("_file2_tune1_hdrTune"), DragIcon::Tune);
    // The trash's header group refuses the drop, while the trash node itself accepts a tune.
    EXPECT_EQ(drag.dragOver("_file0_hdrFile"), DragIcon::NoDrop);
    EXPECT_EQ(drag.dragOver("_file0"), DragIcon::Tune);
    EXPECT_EQ(drag.dragOver(""), DragIcon::Unchanged);
}

TEST(TreeDragDrop, TheDropDecidesMoveTrashPartOrRefusal)
{
    struct Case
    {
        const char *why;
        Qt::KeyboardModifiers pressModifiers;
        QString target;
        TreeDragDrop::Drop::Action action;
        QString targetTune;
    };
    // A plain drop on another tune, its line, a file or a body group moves the tune. Any drop
    // inside the trash except its header group sends it to the trash, and does so even with Alt.
    // Alt changes the result only on another tune's line, giving AddPart with the owning tune as
    // targetTune. The dragged tune, its own lines, the root, headers and empty space are refused.
    const Case cases[] = {
        {"another tune of the file", {}, "_file1_tune9", TreeDragDrop::Drop::Move, ""},
        {"a tune of another file", {}, "_file2_tune1", TreeDragDrop::Drop::Move, ""},
        {"a line of another tune", {}, "_file2_tune1_bdyTune_lg3", TreeDragDrop::Drop::Move, ""},
        {"a file node", {}, "_file2", TreeDragDrop::Drop::Move, ""},
        {"a file's body group", {}, "_file2_bdyFile", TreeDragDrop::Drop::Move, ""},
        {"the trash", {}, "_file0", TreeDragDrop::Drop::ToTrash, ""},
        {"the trash's body group", {}, "_file0_bdyFile", TreeDragDrop::Drop::ToTrash, ""},
        {"a trashed tune, even with Alt", Qt::AltModifier, "_file0_tune1", TreeDragDrop::Drop::ToTrash, ""},
        {"the trash's header group", {}, "_file0_hdrFile", TreeDragDrop::Drop::Refused, ""},
        {"the tune itself", {}, kTune, TreeDragDrop::Drop::Refused, ""},
        {"one of its own lines", {}, kTune + "_bdyTune_lg2", TreeDragDrop::Drop::Refused, ""},
        {"the root", {}, "abc", TreeDragDrop::Drop::Refused, ""},
        {"a file header", {}, "_file2_hdrFile", TreeDragDrop::Drop::Refused, ""},
        {"a tune header line", {}, "_file2_tune1_hdrTune_lg1", TreeDragDrop::Drop::Refused, ""},
        {"empty space", {}, "", TreeDragDrop::Drop::Refused, ""},
        {"Alt onto a tune's line: a part of that tune", Qt::AltModifier, "_file2_tune1_bdyTune_lg3",
         TreeDragDrop::Drop::AddPart, "_file2_tune1"},
        {"Alt onto a file node: no tune, refused", Qt::AltModifier, "_file2", TreeDragDrop::Drop::Refused, ""},
        {"Alt onto a body group: refused", Qt::AltModifier, "_file2_bdyFile", TreeDragDrop::Drop::Refused, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        TreeDragDrop drag;
        drag.mouseDown(Qt::LeftButton, c.pressModifiers, kTune);
        const TreeDragDrop::Drop drop = drag.drop(c.target);
        EXPECT_EQ(drop.action, c.action);
        EXPECT_EQ(drop.targetTune, c.targetTune);
        // A refused drop may leave source unset, so it is only checked for accepted drops.
        if (drop.action != TreeDragDrop::Drop::Refused) {
            EXPECT_EQ(drop.source, kTune);
        }
        EXPECT_TRUE(drag.nodeDrag().isEmpty());
        // Every drop clears the prepared tune, whatever its outcome, so a second drop without a
        // new press is refused.
        EXPECT_EQ(drag.drop("_file2_tune1").action, TreeDragDrop::Drop::Refused);
    }
}

// The moved flag does not decide alone: Up on the keypad selects even when the current node did
// not move, while Page Down and Right with no move do not. Auto-repeats and any Shift, Ctrl or Alt
// prevent selection, but the keypad modifier does not.
TEST(TreeDragDrop, KeysThatMoveTheCurrentNodeSelectOnReleaseButNotWhileRepeatedOrWithModifiers)
{
    const struct
    {
        const char *why;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool isAutoRepeat;
        bool movedCurrent;
        bool selects;
    } cases[] = {
        {"Down", Qt::Key_Down, {}, false, true, true},
        {"Up on the keypad, even at the top", Qt::Key_Up, Qt::KeypadModifier, false, false, true},
        {"End", Qt::Key_End, {}, false, true, true},
        {"Home", Qt::Key_Home, {}, false, true, true},
        {"Page Down", Qt::Key_PageDown, {}, false, true, true},
        {"a first letter", Qt::Key_R, {}, false, true, true},
        {"Left to the parent", Qt::Key_Left, {}, false, true, true},
        {"Page Down at the bottom", Qt::Key_PageDown, {}, false, false, false},
        {"Right opening a branch", Qt::Key_Right, {}, false, false, false},
        {"a held key's repeats", Qt::Key_Down, {}, true, true, false},
        {"Shift held", Qt::Key_Down, Qt::ShiftModifier, false, true, false},
        {"Ctrl held", Qt::Key_End, Qt::ControlModifier, false, true, false},
        {"Alt held", Qt::Key_Up, Qt::AltModifier, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(selectsOnKeyRelease(c.key, c.modifiers, c.isAutoRepeat, c.movedCurrent), c.selects);
    }
}

TEST(TreeDragDrop, TheDoubleClickActionFollowsTheSetting)
{
    struct Case
    {
        const char *why;
        QString current;
        QString setting;
        DoubleClickAction action;
    };
    // An empty setting is treated as "0", and values beyond 0 to 2 give no action. Without a
    // current tune nothing happens, whatever the setting.
    const Case cases[] = {
        {"0 plays", kTune, "0", DoubleClickAction::Play},
        {"no setting plays", kTune, "", DoubleClickAction::Play},
        {"1 edits", kTune, "1", DoubleClickAction::Edit},
        {"2 adds to the tune list", kTune, "2", DoubleClickAction::AddToList},
        {"3 does nothing", kTune, "3", DoubleClickAction::None},
        {"out of range does nothing", kTune, "7", DoubleClickAction::None},
        {"no current tune does nothing", "", "1", DoubleClickAction::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(doubleClickAction(c.current, c.setting), c.action);
    }
}

// Compares the foreground colours of file A's tunes as one letter per tune, so a case reads as
// "bgb".
class TuneFilterMarksTest : public TuneCommandsTest
{
protected:
    // "b" black, "g" grey, "o" another colour, one letter a tune of file A.
    QString colours() const
    {
        QString letters;
        for (const QString &key : tunes(fileA)) {
            // A tune with no foreground colour set counts as the plain tune colour, so it reads as
            // 'b'.
            const QRgb colour = node(key)->foreColor.value_or(NodeColour::tune);
            letters += colour == NodeColour::tune ? u'b' : colour == NodeColour::tuneFilter ? u'g' : u'o';
        }
        return letters;
    }

    void setColours(const QString &letters)
    {
        for (int i = 0; i < letters.size(); ++i)
            library.store().setForeColor(node(tune(fileA, i)), letters[i] == u'g' ? NodeColour::tuneFilter
                                                               : letters[i] == u'o' ? NodeColour::marked
                                                                                     : NodeColour::tune);
    }
};

TEST_F(TuneFilterMarksTest, CtrlClickGreysTunesOutAndBackIn)
{
    struct Case
    {
        const char *why;
        QString before;
        QString node;    // "t1" the second tune of A, else a suffix of A's key
        bool alt;
        QString after;
    };
    // On a file node, or its body group, the first tune decides the result: if it is grey, all
    // tunes turn black, otherwise all turn grey, overwriting other colours too. With Alt each tune
    // flips on its own, and an 'o' counts as not grey, so "gbo" becomes "bgb".
    const Case cases[] = {
        {"a black tune greys", "bbb", "t1", false, "bgb"},
        {"a grey tune becomes black", "bgb", "t1", false, "bbb"},
        {"another colour stays", "bob", "t1", false, "bob"},
        {"a file whose first tune is grey: all black", "gbg", "", false, "bbb"},
        {"a file whose first tune is black: all grey", "bbg", "", false, "ggg"},
        {"its body group alike", "bbg", "_bdyFile", false, "ggg"},
        {"with Alt each tune is inverted", "gbo", "", true, "bgb"},
        {"its header group: nothing", "bgb", "_hdrFile", false, "bgb"},
        {"a tune's line: nothing", "bgb", "t1_bdyTune_lg1", false, "bgb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        setColours(c.before);
        // "t1" followed by a suffix becomes A's second tune key plus that suffix. Any other node
        // string is appended to A's file key, so "" means the file node itself.
        const QString key = c.node.startsWith(u"t1") ? tune(fileA, 1) + c.node.mid(2) : fileA + c.node;
        toggleTuneFilter(library.store(), key, c.alt);
        EXPECT_EQ(colours(), c.after);
    }
}

TEST_F(TuneFilterMarksTest, CtrlClickLeavesTheTrashAndTheRootAlone)
{
    TuneTrash trash(library, saver, view, view);
    // The trashed tune comes from file B, so file A's colours must stay "bbb" throughout.
    ASSERT_TRUE(trash.DelTune(tune(fileB, 0), false, true));
    const QString trashed = tunes("_file0").first();
    for (const QString &key : {trashed, QString("_file0"), QString("abc")})
        toggleTuneFilter(library.store(), key, false);
    EXPECT_EQ(node(trashed)->foreColor, NodeColour::trashTune);
    EXPECT_EQ(colours(), "bbb");
}

class TreeDropCommandsTest : public TuneCommandsTest
{
protected:
    // Presses on tune source (with modifiers), then drops it on target.
    void dragAndDrop(const QString &source, const QString &target, Qt::KeyboardModifiers modifiers = {})
    {
        drag.mouseDown(Qt::LeftButton, modifiers, source);
        // The source is made the current file and tune before the drop is carried out. The
        // dereference assumes the source key belongs to a file.
        gKFileCur = *Library::GetKFile(source);
        gKTuneCur = source;
        drops.carryOut(drag.drop(target));
    }

    // All three texts are joined so that one comparison catches a change in any file, the trash
    // included.
    QString allFiles() const { return fileText(fileA) + fileText(fileB) + fileText("_file0"); }

    TreeDragDrop drag;
    // Members are built in declaration order, so the clipboard and trash already exist when drops
    // receives references to them.
    TuneClipboard clipboard{library, view, view};
    TuneTrash trash{library, saver, view, view};
    TreeDropCommands drops{library, clipboard, trash, view, view};
};

TEST_F(TreeDropCommandsTest, ATuneDroppedOnATuneOfItsFileMovesBeforeItKeepingItsKey)
{
    const QString five = tune(fileA, 0);
    // Tune 0 dropped on tune 2 lands just before it, at index 1, and keeps its own key.
    dragAndDrop(five, tune(fileA, 2));
    EXPECT_EQ(tunes(fileA).value(1), five);
    EXPECT_EQ(captions(fileA).value(1), node(five)->text);
    EXPECT_EQ(view.selected, QStringList{five});
    EXPECT_EQ(view.modified, (QStringList{fileA, fileA}));
    EXPECT_TRUE(gTuneDragBuffer.isEmpty());
}

TEST_F(TreeDropCommandsTest, ATuneDroppedOnAnotherFileMovesToItsEndAndMarksBothFiles)
{
    // The clipboard is filled beforehand to show that a move between files leaves it untouched.
    gTuneClipboard = "_file9_tune1\r\nX:1\r\n";
    const QString seven = tune(fileA, 1);
    dragAndDrop(seven, fileB);
    EXPECT_EQ(tunes(fileA).size(), 2);
    ASSERT_EQ(tunes(fileB).size(), 3);
    // The moved tune is the last of file B, with its text unchanged.
    EXPECT_EQ(*library.GetStringTune(tunes(fileB).last()), "X:7\r\nT:Seven\r\nK:G\r\nBcd\r\n");
    EXPECT_EQ(view.modified, (QStringList{fileA, fileB}));
    EXPECT_EQ(view.changes,
              (QStringList{"tunes of " + fileA, "tunes of " + fileB, "moved " + seven + " to " + tunes(fileB).last()}));
    EXPECT_EQ(gTuneClipboard, "_file9_tune1\r\nX:1\r\n");
}

TEST_F(TreeDropCommandsTest, ATuneDroppedOnTheTrashGoesThereWithoutAQuestion)
{
    // Alt is given to show that the trash takes the tune anyway, and without any prompt.
    dragAndDrop(tune(fileA, 0), "_file0", Qt::AltModifier);
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(tunes(fileA).size(), 2);
    EXPECT_EQ(tunes("_file0").size(), 1);
    EXPECT_TRUE(trashFileText().contains("T:Five"));
    EXPECT_EQ(view.changes, (QStringList{"tunes of " + fileA, "tunes removed"}));
}

TEST_F(TreeDropCommandsTest, ADropOnTheTrashThatCannotBeWrittenLeavesTheTuneInItsFile)
{
    const QString before = fileText(fileA);
    // Setting gDirUser to an existing regular file makes the trash's folder impossible to create.
    // It is restored straight after the drop so the later checks use the temporary folder.
    gDirUser = path("a.abc");   // a regular file where the trash's folder should be
    dragAndDrop(tune(fileA, 0), "_file0_bdyFile");
    gDirUser = folder.path();
    EXPECT_EQ(fileText(fileA), before);
    EXPECT_TRUE(tunes("_file0").isEmpty());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: DelTune"));
}

TEST_F(TreeDropCommandsTest, RefusedDropsAndAPartAnsweredNoLeaveTheTreeAsItWas)
{
    const QString before = allFiles();
    const QString five = tune(fileA, 0);
    // The first six drops are each refused or need no answer, including Alt onto a file node, so
    // no prompt is expected yet.
    dragAndDrop(five, five + "_bdyTune_lg1");
    dragAndDrop(five, "abc");
    dragAndDrop(five, fileB + "_hdrFile");
    dragAndDrop(five, "_file0_hdrFile");
    dragAndDrop(five, "");
    dragAndDrop(five, fileB, Qt::AltModifier);
    EXPECT_TRUE(prompter->shown.isEmpty());
    prompter->answers = {Prompter::Answer::No};
    // Alt onto another tune asks whether to add a part, and the No answer must leave every file,
    // the view's modified list and its change log untouched.
    dragAndDrop(five, tune(fileB, 0), Qt::AltModifier);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<addPart>"));
    EXPECT_EQ(allFiles(), before);
    EXPECT_TRUE(view.modified.isEmpty());
    EXPECT_TRUE(view.changes.isEmpty());

    prompter->answers = {Prompter::Answer::Yes};
    dragAndDrop(five, tune(fileB, 0), Qt::AltModifier);
    EXPECT_EQ(view.changes, QStringList{"part " + five + " of " + tune(fileB, 0)})
        << "the set maker adds the part";
}

TEST_F(TreeDropCommandsTest, FilesDroppedFromTheDesktopOpenAndTheLastIsSelected)
{
    writeBytes(path("c.abc"), "X:1\r\nT:C\r\nK:D\r\nabc\r\n");
    // c.abc opens as a new fourth child of the root, next to the trash and files A and B. a.abc is
    // already open as file A and, being dropped last, is selected.
    drops.openDroppedFiles({path("c.abc"), path("a.abc")}, opener);
    EXPECT_EQ(node("abc")->childCount(), 4);
    EXPECT_EQ(view.selected, QStringList{fileA});
    EXPECT_EQ(view.changes, (QStringList{"tunes of " + node("abc")->child(3)->key, "tunes of " + fileA}));

    // A missing file shows a message and keeps the previous selection.
    drops.openDroppedFiles({path("missing.abc")}, opener);
    EXPECT_EQ(view.selected, QStringList{fileA});
    EXPECT_FALSE(prompter->shown.isEmpty());
}

TEST_F(TreeDropCommandsTest, APipeOrADeviceDroppedFromTheDesktopIsRefusedWithAMessage)
{
    const QString pipe = path("pipe.abc");
    // A named pipe and a device are both refused, so nothing is read from them. Each message is
    // the path, two CRLFs and the notAFile text, and no file node is added.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int files = node("abc")->childCount();
    drops.openDroppedFiles({pipe, "/dev/zero"}, opener);
    EXPECT_EQ(node("abc")->childCount(), files);
    EXPECT_TRUE(view.selected.isEmpty());
    EXPECT_EQ(shownTexts(), QStringList({pipe + "\r\n\r\n" + GetLangString("Msg", "<notAFile>"),
                                         "/dev/zero\r\n\r\n" + GetLangString("Msg", "<notAFile>")}));
}

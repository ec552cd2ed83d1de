/*
 * Tests the edit-mode session that EditModeController runs: entering it from a tree node, the
 * control states it applies, the cancel, ok and validsave endings, undo, the recovery file, score
 * refresh timing, new tunes and templates. RecordingView takes the window's place and keeps the
 * last value applied to each control and property, so each test reads back what the controller
 * set. The fixture builds a library file of two tunes. Each test enters edit mode through edit(),
 * which clicks the node and then the abcedit button, and then drives the controller's button
 * handlers. It checks the scripted prompter's boxes, the saving recorder and the library text.
 */
#include "../library/libraryfixture.h"

#include "app/langtexts.h"
#include "editor/abceditor.h"
#include "editor/editmodecontroller.h"
#include "editor/editmodeview.h"
#include "editor/recoveryfile.h"
#include "library/librarymodel.h"
#include "library/nodecolours.h"
#include "recordingsaving.h"
#include "testpaths.h"
#include "eventwait.h"

#include <QFile>
#include <QMap>
#include <QSignalSpy>

#include <optional>

namespace {

using Property = ControlState::Property;

// The window's controls as the applied rows left them.
struct RecordingView : EditModeView
{
    // Both are set in the fixture's SetUp. SimulerNodeClick dereferences them, so they must be set
    // before the first node click.
    Library *library = nullptr;
    AbcEditor *editor = nullptr;
    // A later row for the same control and property overwrites an earlier one. A pair that no row
    // has named stays absent, and value() reports it as nullopt.
    QMap<std::pair<QString, Property>, bool> controls;
    // Counts calls, not rows, so a test can compare it before and after an action to show that no
    // controls were applied at all.
    int applyCount = 0;
    QString title;
    bool scorePaused = false;
    // Counts focusTree calls; leaving edit mode is expected to focus the tree exactly once.
    int treeFocused = 0;
    QStringList templateNames;

    void applyControls(const QList<ControlState> &rows) override
    {
        ++applyCount;
        for (const ControlState &row : rows)
            controls[{row.control, row.property}] = row.value;
    }
    void setTuneTitle(const QString &caption) override { title = caption; }
    bool isScorePaused() const override { return scorePaused; }
    void SimulerNodeClick(const QString &key) override
    {
        // When GetKFile fails, the key itself is taken as the current file key.
        const Result<QString> fileKey = Library::GetKFile(key);
        gKFileCur = fileKey ? *fileKey : key;
        gKTuneCur = Library::GetKtune(key);
        // An empty tune key loads the file header, otherwise the tune text; value() is taken
        // without checking the Result.
        editor->setText(gKTuneCur.isEmpty() ? library->GetStringHdrFile(gKFileCur).value()
                                            : library->GetStringTune(gKTuneCur).value());
    }
    void hideTrashPanel() override {}
    void focusTree() override { ++treeFocused; }
    void addTemplateName(const QString &name) override { templateNames.append(name); }

    // Gives nullopt for a pair never applied, which matches the nullopt cells of ControlCase
    // meaning "not touched".
    std::optional<bool> value(const QString &control, Property property) const
    {
        const auto found = controls.find({control, property});
        return found == controls.end() ? std::nullopt : std::optional<bool>(*found);
    }
};

// A control's state while a tune is edited, while a header is edited (none:
// not touched) and after leaving.
struct ControlCase
{
    const char *control;
    Property property;
    std::optional<bool> editingTune;
    // Each test starts from a fresh view, so nullopt here checks that a header edit applies no row
    // at all for that control.
    std::optional<bool> editingHeader;
    // Checked after cancel, so leaving edit mode must apply a row for every control listed.
    bool viewMode;
};

// For example, pic_clavier is shown while a tune is edited, is not touched by a header edit and is
// hidden after cancel. bt_undo is disabled in all three states because nothing has been typed yet.
const ControlCase kControlCases[] = {
    {"pic_explor", Property::Enabled, false, false, true},
    {"tr_ABC", Property::NoDropPointer, true, true, false},
    {"pic_Warning", Property::Visible, true, true, false},
    {"pic_clavier", Property::Visible, true, std::nullopt, false},
    {"chk_OneLine(0)", Property::Visible, true, std::nullopt, false},
    {"chk_OneLine(1)", Property::Checked, false, std::nullopt, false},
    {"chk_Bourdon", Property::Checked, false, std::nullopt, false},
    {"chk_pauseScore", Property::Visible, true, std::nullopt, false},
    {"mnu_fileTools(1)", Property::Enabled, true, std::nullopt, false},
    {"mnu_Fichier", Property::Enabled, false, false, true},
    {"mnu_New", Property::Enabled, false, false, true},
    {"mnu_Morceau", Property::Enabled, false, false, true},
    {"mnu_fileTools(0)", Property::Enabled, false, false, true},
    {"mnu_toExtras(0)", Property::Enabled, false, false, true},
    {"mnu_Import", Property::Enabled, false, false, true},
    {"tb_main", Property::Enabled, false, false, true},
    {"tb_edit:abcedit", Property::Visible, false, false, true},
    {"tb_edit:ok", Property::Visible, true, true, false},
    {"tb_edit:cancel", Property::Visible, true, true, false},
    {"tb_edit:domodel", Property::Visible, true, true, false},
    {"lst_Mdl", Property::Visible, true, true, false},
    {"bt_undo", Property::Enabled, false, false, false},
    {"bt_playNextPrev(0)", Property::Enabled, false, false, true},
    {"bt_playNextPrev(1)", Property::Enabled, false, false, true},
    {"tm_Lignes", Property::Enabled, true, true, false},
};

} // namespace

class EditSessionTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        gDirUser = folder.path();
        // Edit events must be on for typing to arm the score refresh timer, as the coalescing test
        // shows by turning them off.
        gEditEventsOn = gColoringOn = true;
        // The header carries an alias line that the header-validation test renames, and the two
        // tunes are numbered X:1 and X:2.
        file = addFile({"%abc", "%%abc-alias Old", gCreatorLine, "X:1", "T:One", "K:D", "abc|",
                        "X:2", "T:Two", "K:G", "def|"});
        // Key of the file's first tune, formed by appending _tune1 to the file key.
        tune = file + "_tune1";
        view.library = &library;
        view.editor = &editor;
    }

    void TearDown() override
    {
        // SimulerNodeClick sets these globals, so they are cleared to keep them from leaking into
        // the next test.
        gKTuneCur.clear();
        gKFileCur.clear();
        LibraryTest::TearDown();
    }

    // A failed ASSERT returns only from this helper, so the calling test goes on with the
    // controller not editing.
    void edit(const QString &key)
    {
        view.SimulerNodeClick(key);
        controller.tb_edit_ButtonClick("abcedit");
        ASSERT_TRUE(controller.isEditing());
    }

    void type(const QString &text)
    {
        // Inserting through the editor, not setText, lets the controller see the change the way it
        // sees typing.
        editor.moveCursor(QTextCursor::End);
        editor.insertPlainText(text);
    }

    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &box : prompter->shown)
            texts.append(box.text);
        return texts;
    }

    QString file;
    QString tune;
    AbcEditor editor;
    LibraryModel model{library.store()};
    RecordingView view;
    RecordingSaving saving;
    // Declared after every member it is given, so each one is already constructed when the
    // controller takes it.
    EditModeController controller{library, model, editor, view, saving};
};

TEST_F(EditSessionTest, ControlsOfATuneEditAndOfViewModeAfterwards)
{
    edit(tune);
    for (const ControlCase &c : kControlCases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(view.value(c.control, c.property), c.editingTune);
    }
    EXPECT_FALSE(editor.isLocked());
    EXPECT_TRUE(node(tune)->expanded);

    controller.tb_edit_ButtonClick("cancel");
    EXPECT_TRUE(editor.isLocked());
    for (const ControlCase &c : kControlCases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(view.value(c.control, c.property), c.viewMode);
    }
    EXPECT_EQ(view.treeFocused, 1);
}

TEST_F(EditSessionTest, ControlsOfAHeaderEdit)
{
    edit(file);
    for (const ControlCase &c : kControlCases) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(view.value(c.control, c.property), c.editingHeader);
    }
    EXPECT_TRUE(node(file + "_hdrFile")->expanded);
    // With the text unchanged, the session's cancel reports true and ends the header edit.
    EXPECT_TRUE(controller.session().cancel());
}

TEST_F(EditSessionTest, TreeIsGreyedWhileEditingEvenForATuneWithoutBody)
{
    // A tune with only header lines gets a single child node, its _hdrTune. The greyed tree must
    // still colour that node as the edited group.
    QString headerOnly = "X:7\r\nT:Only a header\r\nK:D";
    const QString bare = library.AddStringTune(headerOnly, file).value();
    ASSERT_EQ(node(bare)->childCount(), 1);
    edit(bare);
    EXPECT_TRUE(model.isGreyed());
    EXPECT_EQ(model.indexOf(bare + "_hdrTune").data(Qt::ForegroundRole).value<QBrush>().color().rgba(),
              NodeColour::editedGroup);
    controller.tb_edit_ButtonClick("ok");
    EXPECT_FALSE(controller.isEditing());
    EXPECT_FALSE(model.isGreyed());
}

TEST_F(EditSessionTest, CancelAsksWheneverTheTextDiffersFromTheStart)
{
    edit(tune);
    const QString start = editor.Text();
    type("g|");
    // No keeps the session open and leaves the typed text in the editor.
    prompter->answers = {Prompter::Answer::No};
    controller.tb_edit_ButtonClick("cancel");
    ASSERT_EQ(shownTexts(), QStringList{GetLangString("Msg", "<exitEdit>")});
    EXPECT_TRUE(controller.isEditing());
    EXPECT_EQ(editor.Text(), start + "g|");

    // The first undo brings back the start text and the second has nothing left. The new typing
    // makes the text differ again, so cancel must ask a second time; Yes restores the stored tune
    // and marks nothing modified.
    controller.bt_undo_Click();
    controller.bt_undo_Click();
    type("a|");
    prompter->answers = {Prompter::Answer::Yes};
    controller.tb_edit_ButtonClick("cancel");
    EXPECT_EQ(prompter->shown.size(), 2);
    EXPECT_FALSE(controller.isEditing());
    EXPECT_EQ(editor.Text(), library.GetStringTune(tune).value());
    EXPECT_TRUE(saving.modified.isEmpty());
}

TEST_F(EditSessionTest, CancelWithTheTextOfTheStartAsksNothing)
{
    edit(tune);
    type("g|");
    // One undo brings the text back to the start, so cancel ends without asking.
    controller.bt_undo_Click();
    controller.tb_edit_ButtonClick("cancel");
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_FALSE(controller.isEditing());
}

TEST_F(EditSessionTest, UndoRestoresTheTextAndKeepsTheCaret)
{
    edit(tune);
    const QString start = editor.Text();
    type("g|");
    EXPECT_EQ(view.value("bt_undo", Property::Enabled), true);
    // The caret is moved before undo, and the restore must leave it at 3.
    editor.setSelStart(3);
    controller.bt_undo_Click();
    EXPECT_EQ(editor.Text(), start);
    EXPECT_EQ(editor.SelStart(), 3);
    // After an undo the stack's first entry is the start text. bt_undo stays enabled until a
    // second undo finds nothing more.
    EXPECT_EQ(controller.session().undoStack().entries().first(), start);
    EXPECT_EQ(view.value("bt_undo", Property::Enabled), true);
    controller.bt_undo_Click();
    EXPECT_EQ(editor.Text(), start);
    EXPECT_EQ(view.value("bt_undo", Property::Enabled), false);
}

TEST_F(EditSessionTest, ValidatedTuneIsRebuiltMarkedAndEditingEnds)
{
    edit(tune);
    // The two leading spaces are dropped and a CRLF is appended in the stored tune, while the
    // editor keeps exactly what was typed.
    const QString typed = "  X:1\r\nT:New title\r\nK:D\r\nfed|";
    editor.setText(typed);
    controller.tb_edit_ButtonClick("ok");
    EXPECT_FALSE(controller.isEditing());
    EXPECT_EQ(library.GetStringTune(tune).value(), "X:1\r\nT:New title\r\nK:D\r\nfed|\r\n");
    EXPECT_EQ(node(tune)->image, "tunem");
    EXPECT_EQ(view.title, node(tune)->text);
    // The node caption puts the X number in brackets, then the title and a trailing space, and the
    // window title copies that caption.
    EXPECT_EQ(view.title, "[1] New title ");
    EXPECT_EQ(saving.modified, QStringList{file});
    EXPECT_EQ(editor.Text(), typed);
    EXPECT_FALSE(model.isGreyed());
}

TEST_F(EditSessionTest, TextWithoutLeadingReferenceIsRefused)
{
    // Each text fails to begin with X: in capitals: a leading line break, a comment line, a
    // lowercase x and a tab. The two leading spaces in the validation test are accepted.
    const char *refused[] = {"\r\nX:1\r\nK:D", "%c\r\nX:1\r\nK:D", "x:1\r\nK:D", "\tX:1\r\nK:D"};
    edit(tune);
    const QString stored = library.GetStringTune(tune).value();
    for (const char *text : refused) {
        SCOPED_TRACE(text);
        prompter->shown.clear();
        editor.setText(text);
        controller.tb_edit_ButtonClick("ok");
        EXPECT_EQ(shownTexts(), QStringList{GetLangString("Msg", "<Xmissing>")});
        EXPECT_TRUE(controller.isEditing());
        EXPECT_TRUE(model.isGreyed());
        EXPECT_EQ(editor.Text(), text);
        EXPECT_EQ(library.GetStringTune(tune).value(), stored);
    }
    EXPECT_TRUE(saving.modified.isEmpty());
}

TEST_F(EditSessionTest, FailedRebuildIsReportedAndEditingGoesOn)
{
    edit(tune);
    editor.setText("X:1\r\nT:Typed\r\nK:D");
    // Removing the tune's node from the store makes the rebuild fail after validation. The failure
    // is reported in a box whose text starts with "Context: ".
    library.store().remove(node(tune));
    controller.tb_edit_ButtonClick("ok");
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: "));
    EXPECT_TRUE(controller.isEditing());
    EXPECT_EQ(editor.Text(), "X:1\r\nT:Typed\r\nK:D");
    EXPECT_TRUE(saving.modified.isEmpty());
}

TEST_F(EditSessionTest, ValidatedHeaderShowsItsAliasAndMarksTheFile)
{
    edit(file);
    editor.setText(editor.Text().replace("%%abc-alias Old", "%%abc-alias Reels"));
    controller.tb_edit_ButtonClick("ok");
    EXPECT_FALSE(controller.isEditing());
    // The file node shows the new alias followed by a bracketed name.
    EXPECT_EQ(node(file)->text, "Reels [set.abc]");
    EXPECT_EQ(saving.modified, QStringList{file});
}

TEST_F(EditSessionTest, UnchangedHeaderValidates)
{
    edit(file);
    const QString header = editor.Text();
    controller.tb_edit_ButtonClick("ok");
    EXPECT_FALSE(controller.isEditing());
    EXPECT_EQ(library.GetStringHdrFile(file).value(), header);
}

TEST_F(EditSessionTest, ValidSaveStopsWhenValidationIsRefused)
{
    edit(tune);
    // No leading X:, so validation refuses it as in the refusal test. Neither menu item may save
    // or apply controls.
    editor.setText("K:D\r\nabc");
    const int applied = view.applyCount;
    for (const char *item : {"validsave", "validsavequit"}) {
        controller.tb_edit_ButtonMenuClick(item);
        EXPECT_TRUE(controller.isEditing());
    }
    EXPECT_TRUE(saving.saved.isEmpty());
    EXPECT_EQ(view.applyCount, applied);
}

TEST_F(EditSessionTest, ValidSaveSavesAndEditsOnWithAFreshUndoStack)
{
    edit(tune);
    editor.setText("X:1\r\nT:Saved\r\nK:D\r\nabc");
    // validsave saves once, stays in edit mode and restarts the undo stack from the saved text, so
    // undo is disabled. validsavequit then saves again and ends the edit.
    controller.tb_edit_ButtonMenuClick("validsave");
    EXPECT_EQ(saving.saved, QStringList{file});
    EXPECT_TRUE(controller.isEditing());
    EXPECT_EQ(controller.session().undoStack().entries().first(), "X:1\r\nT:Saved\r\nK:D\r\nabc");
    EXPECT_EQ(view.value("bt_undo", Property::Enabled), false);

    controller.tb_edit_ButtonMenuClick("validsavequit");
    EXPECT_EQ(saving.saved, QStringList({file, file}));
    EXPECT_FALSE(controller.isEditing());
}

TEST_F(EditSessionTest, RecoveryFileHoldsTheEditorTextUntilTheEditEnds)
{
    for (const char *ending : {"ok", "cancel"}) {
        SCOPED_TRACE(ending);
        edit(tune);
        EXPECT_TRUE(controller.session().recoveryTimer().isActive());
        // The recovery file is written every 10000 ms. The test calls the timer slot directly
        // instead of waiting.
        EXPECT_EQ(controller.session().recoveryTimer().interval(), 10000);
        // A non-ASCII character checks that the recovery file holds the text as UTF-8.
        type("é|");
        controller.session().tm_RecoverTune_Timer();
        EXPECT_EQ(QString::fromUtf8(readBytes(recoverTunePath())), editor.Text());
        // Yes is used on the cancel pass, where the typed text makes cancel ask. Either ending
        // must delete the file and stop the timer.
        prompter->answers = {Prompter::Answer::Yes};
        controller.tb_edit_ButtonClick(ending);
        EXPECT_FALSE(QFile::exists(recoverTunePath()));
        EXPECT_FALSE(controller.session().recoveryTimer().isActive());
    }
}

TEST_F(EditSessionTest, ConfirmedShutDownDeletesTheRecoveryFile)
{
    edit(file);
    controller.session().tm_RecoverTune_Timer();
    ASSERT_TRUE(QFile::exists(recoverTunePath()));
    deleteRecoverTune();
    EXPECT_FALSE(QFile::exists(recoverTunePath()));
}

TEST_F(EditSessionTest, TypingCoalescesScoreRefreshesAndIsRecordedEvenWithoutRefresh)
{
    edit(tune);
    // Two keystrokes arm a single timer, which fires exactly once.
    type("a");
    type("b");
    EXPECT_TRUE(controller.scoreRefreshTimer().isActive());
    QSignalSpy refreshed(&controller.scoreRefreshTimer(), &QTimer::timeout);
    ASSERT_TRUE(refreshed.wait(kEventWaitMs));
    EXPECT_EQ(refreshed.size(), 1);
    EXPECT_FALSE(controller.scoreRefreshTimer().isActive());
    // A paused score arms no refresh, and with edit events off none is armed either. Even then the
    // typed text reaches the undo stack's first entry.
    view.scorePaused = true;
    type("c");
    EXPECT_FALSE(controller.scoreRefreshTimer().isActive());
    view.scorePaused = false;
    gEditEventsOn = false;
    type("d");
    EXPECT_FALSE(controller.scoreRefreshTimer().isActive());
    EXPECT_EQ(controller.session().undoStack().entries().first(), editor.Text());
    gEditEventsOn = true;
}

TEST_F(EditSessionTest, NewTuneOpensInEditMode)
{
    view.SimulerNodeClick(file);
    gNewTuneTmpl = "X:0\r\nT:(title)\r\nK:C";
    controller.CreateNewTune();
    EXPECT_TRUE(controller.isEditing());
    EXPECT_EQ(gKTuneCur, file + "_bdyFile_tune1");
    // The file already holds X:1 and X:2, and the new tune gets 3 in place of the template's 0,
    // with a CRLF appended. Its key is built under the file's _bdyFile node.
    EXPECT_EQ(editor.Text(), "X:3\r\nT:(title)\r\nK:C\r\n");
    EXPECT_EQ(saving.modified, QStringList{file});
}

TEST_F(EditSessionTest, TemplateListActsOnlyOnATemplateInEditMode)
{
    writeBytes(folder.filePath("user/tmpl/reel.txt"), "R:reel\r\n");
    view.SimulerNodeClick(tune);
    // Outside edit mode this click must do nothing; row 0 is the list's "(Templates)" title and
    // does nothing even while editing.
    controller.lst_Mdl_Click(1, "reel");
    edit(tune);
    controller.lst_Mdl_Click(0, "(Templates)");
    EXPECT_TRUE(prompter->shown.isEmpty());

    const QString start = editor.Text();
    // No is scripted for any question the insertion asks; the text still changes, and one undo
    // reverts it.
    prompter->answers = {Prompter::Answer::No};
    controller.lst_Mdl_Click(1, "reel");
    EXPECT_NE(editor.Text(), start);
    controller.bt_undo_Click();
    EXPECT_EQ(editor.Text(), start);
}

TEST_F(EditSessionTest, SavedTemplateJoinsTheList)
{
    edit(file);
    // The typed name becomes the file name under user/tmpl. The file holds the editor text plus
    // CRLF, the name joins the view's list and the edit goes on.
    prompter->inputs = {QString("Header")};
    controller.tb_edit_ButtonClick("domodel");
    EXPECT_EQ(view.templateNames, QStringList{"Header"});
    EXPECT_EQ(QString::fromUtf8(readBytes(folder.filePath("user/tmpl/Header.txt"))), editor.Text() + "\r\n");
    EXPECT_TRUE(controller.isEditing());
}

/*
 * Drives a real main window through edit mode on a tune or the file header: entering and leaving
 * edit mode, typing through key events, validating, cancelling and discarding, and shutting down.
 * Each test starts from the fixture, which opens a writable copy of a tune file and selects its
 * first tune. The tests then read the results back from the library, the node images, the file on
 * disk and the recovery file. Questions go to the fixture's prompter. Queued `answers` and
 * `inputs` feed it, and `shown` counts what it was asked, so every test that expects a dialog
 * queues its answer before the call that raises it.
 */
#include "mainwindowfixture.h"

#include "editor/abceditor.h"
#include "editor/autotexttable.h"
#include "editor/editmodecontroller.h"
#include "editor/editmodecontrols.h"
#include "editor/fp_inser.h"
#include "editor/recoveryfile.h"
#include "editor/referencepane.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "mainwindow/linegutter.h"
#include "platform/urlopener.h"
#include "testpaths.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

// A real main window with a copy of a tune file opened, its first tune shown.
class EditingTest : public MainWindowTest
{
protected:
    // Copies the tune file into a temporary folder, because several tests save over it. It then
    // writes a one-entry auto-text table and opens the copy, and `original` holds the first tune's
    // stored text for later comparisons.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_tunes.isValid());
        path = m_tunes.filePath(u"dances.abc"_s);
        ASSERT_TRUE(QFile::copy(testDataPath(u"tunes/dances.abc"_s), path));
        // Owner read and write are set on the copy so the saving tests can write to it.
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // The single code `rl` expands to `|:abc def:|`; the F3 test and the auto-text window test
        // both rely on this entry being the first and only row.
        writeBytes(userPath(u"insauto.dat"_s),
                   AutoTextTable::format({{u"rl"_s, u"|:abc def:|"_s}}).toUtf8());
        window = build();
        fileKey = window->FichierOuvrir(path, false, true, false);
        // The first file opened in a fresh window gets the key `_file1`, on which `tuneKey` builds
        // `_file1_tune1`.
        ASSERT_EQ(fileKey, u"_file1"_s);
        window->SimulerNodeClick(tuneKey());
        // Read after the node click, so it is the text that the editor also shows at the start.
        original = *library().GetStringTune(tuneKey());
    }

    Library &library() const { return window->library(); }
    QString tuneKey() const { return fileKey + u"_tune1"_s; }
    AbcEditor &editor() const { return *window->txt_ABC; }
    // `image` is the icon name of a node in the library store, such as `tunem` or `fileabcm` after
    // a validated change.
    QString image(const QString &key) const { return library().store().node(key)->image; }
    bool greyedModel() const
    {
        // The tree model is greyed out while an edit is under way and restored afterwards.
        return static_cast<const LibraryModel *>(window->tr_ABC->model())->isGreyed();
    }

    // Types at the end of the tune's first line, through the editor's own key events.
    void typeOnFirstLine(const QString &typed)
    {
        editor().setSelStart(editor().lineLength(0));
        QTest::keyClicks(&editor(), typed);
    }

    QString path;
    QString fileKey;
    QString original;
    std::unique_ptr<f_main> window;

private:
    // The temporary folder is owned by the fixture, so the opened copy lives as long as the test.
    QTemporaryDir m_tunes;
};

TEST_F(EditingTest, EditTypeAndValidateStoreTheTextAndMarkTheFile)
{
    window->editOrValidate();
    ASSERT_TRUE(window->isEditMode());
    // Entering edit mode greys the tree, shows the keyboard, disables the explorer page and the
    // File menu, swaps the edit button for OK, and starts the line gutter.
    EXPECT_TRUE(greyedModel());
    EXPECT_FALSE(window->pic_clavier->isHidden()) << "the keyboard shows for a tune";
    EXPECT_FALSE(window->pic_explor->isEnabled());
    EXPECT_FALSE(window->editButton(u"abcedit"_s)->isVisible());
    EXPECT_TRUE(window->editButton(u"ok"_s)->isVisible());
    EXPECT_FALSE(window->findChild<QAction *>(u"mnu_Fichier"_s)->isEnabled());
    EXPECT_TRUE(window->findChild<LineGutter *>()->isRunning());

    typeOnFirstLine(u"9"_s);
    // The label reads line:column with a 1-based column. After the digit, the caret sits at
    // `lineLength(0)` and the label shows one more than that.
    EXPECT_EQ(window->lab_numLigne->text(), u"1:%1"_s.arg(editor().lineLength(0) + 1));
    // The recovery timer's slot is called directly, so the recovery file is written without
    // waiting for the timer.
    window->editMode().session().tm_RecoverTune_Timer();
    EXPECT_TRUE(QFile::exists(recoverTunePath()));

    window->editOrValidate();
    EXPECT_FALSE(window->isEditMode());
    EXPECT_FALSE(greyedModel());
    EXPECT_TRUE(window->pic_clavier->isHidden());
    EXPECT_TRUE(window->pic_explor->isEnabled());
    EXPECT_TRUE(window->editButton(u"abcedit"_s)->isVisible());
    EXPECT_FALSE(window->findChild<LineGutter *>()->isRunning());
    const QString stored = *library().GetStringTune(tuneKey());
    EXPECT_NE(stored, original);
    // Tune text is stored with CRLF line ends, so the first line is cut at `\r\n` and must equal
    // the old first line plus the typed `9`.
    EXPECT_EQ(stored.section(u"\r\n"_s, 0, 0), original.section(u"\r\n"_s, 0, 0) + u'9');
    EXPECT_EQ(image(tuneKey()), u"tunem"_s);
    EXPECT_EQ(image(fileKey), u"fileabcm"_s);
    // Validating removes the recovery file written during the edit.
    EXPECT_FALSE(QFile::exists(recoverTunePath()));
}

TEST_F(EditingTest, CtrlZInTheEditorUndoesTheLastChange)
{
    window->editOrValidate();
    typeOnFirstLine(u"7"_s);
    ASSERT_NE(editor().Text(), original);
    // The undo button is enabled by the typed change, so Ctrl+Z has something to undo.
    ASSERT_TRUE(window->bt_undo->isEnabled());

    QTest::keyClick(&editor(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor().Text(), original);
}

TEST_F(EditingTest, CancelAsksOnlyAfterAChangeAndYesPutsTheTextBack)
{
    struct Case
    {
        const char *why;
        bool types;
        QList<Prompter::Answer> answers;
        bool stillEditing;
        qsizetype questions;
    };
    // A cancel asks a question only when the text has changed. Yes drops the change and ends the
    // edit; No and Cancel keep editing with the typed text.
    const Case cases[] = {
        {"nothing typed: no question", false, {}, false, 0},
        {"typed, Yes drops the change", true, {Prompter::Answer::Yes}, false, 1},
        {"typed, No keeps editing", true, {Prompter::Answer::No}, true, 1},
        {"typed, Cancel keeps editing", true, {Prompter::Answer::Cancel}, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case reselects the tune, so it starts in view mode from the stored text.
        window->SimulerNodeClick(tuneKey());
        window->editOrValidate();
        if (c.types)
            typeOnFirstLine(u"5"_s);
        const QString typed = editor().Text();
        prompter->shown.clear();
        prompter->answers = c.answers;

        window->cancelEdit();
        EXPECT_EQ(window->isEditMode(), c.stillEditing);
        EXPECT_EQ(prompter->shown.size(), c.questions);
        EXPECT_EQ(editor().Text(), c.stillEditing ? typed : original);
        // The stored tune and the file's icon are unchanged in every case, since a cancel never
        // validates.
        EXPECT_EQ(*library().GetStringTune(tuneKey()), original);
        EXPECT_EQ(image(fileKey), u"fileabc"_s);
        // A case that is still editing is ended with a queued Yes, so the next case starts outside
        // edit mode.
        if (c.stillEditing) {
            prompter->answers = {Prompter::Answer::Yes};
            window->cancelEdit();
        }
        ASSERT_FALSE(window->isEditMode());
    }
}

TEST_F(EditingTest, DiscardingAnEditAtShutDownAsksNothingAndRemovesTheRecoveryFile)
{
    window->editOrValidate();
    typeOnFirstLine(u"3"_s);
    window->editMode().session().tm_RecoverTune_Timer();
    ASSERT_TRUE(QFile::exists(recoverTunePath()));

    // Unlike `cancelEdit`, `discardEdit` asks nothing even after a change, and it deletes the
    // recovery file.
    window->discardEdit();
    EXPECT_FALSE(window->isEditMode());
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(editor().Text(), original);
    EXPECT_FALSE(QFile::exists(recoverTunePath()));
}

TEST_F(EditingTest, ClosingTheWindowWhileEditingEndsTheEditAndItsRecoveryFile)
{
    window->editOrValidate();
    typeOnFirstLine(u"3"_s);
    window->editMode().session().tm_RecoverTune_Timer();
    ASSERT_TRUE(QFile::exists(recoverTunePath()));

    // The queued Yes answers the question raised by the unsaved edit during the close.
    prompter->answers = {Prompter::Answer::Yes};
    window->close();
    EXPECT_FALSE(window->isEditMode());
    EXPECT_FALSE(QFile::exists(recoverTunePath()));
    // Firing the timer slot again writes no file once the edit has ended.
    window->editMode().session().tm_RecoverTune_Timer();
    EXPECT_FALSE(QFile::exists(recoverTunePath())) << "nothing to recover once the edit has ended";
}

// Quitting during an edit asks every question before it drops the edit: a
// Cancel at a later one keeps the edit, its text and its recovery file.
TEST_F(EditingTest, ACancelLaterInTheShutDownKeepsTheEditAndItsRecoveryFile)
{
    using Answer = Prompter::Answer;
    struct Case
    {
        const char *why;
        bool changedOnDisk;
        QList<Answer> answers;
    };
    const Case cases[] = {
        {"Cancel at the save question", false, {Answer::Yes, Answer::Cancel}},
        {"Cancel when another program has changed the file", true, {Answer::Yes, Answer::Yes, Answer::Cancel}},
    };
    window->editOrValidate();
    typeOnFirstLine(u"3"_s);
    const QString typed = editor().Text();
    window->editMode().session().tm_RecoverTune_Timer();
    ASSERT_TRUE(QFile::exists(recoverTunePath()));
    // Flags the file as changed, so closing also asks whether to save it.
    window->SetFlagModifFile(fileKey);
    const QByteArray read = readBytes(path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The disk copy is rewritten each pass: the first case sees the bytes as they were, the
        // second sees an extra line that raises one more question.
        writeBytes(path, c.changedOnDisk ? read + "% another program's line\r\n" : read);
        prompter->shown.clear();
        prompter->answers = c.answers;

        // `close` returns false because a Cancel at the last question refuses the close; all
        // queued answers must have been used, one per question.
        EXPECT_FALSE(window->close());
        EXPECT_EQ(prompter->shown.size(), c.answers.size());
        EXPECT_TRUE(window->isEditMode());
        EXPECT_EQ(editor().Text(), typed);
        EXPECT_TRUE(QFile::exists(recoverTunePath()));
    }
    // After the last case the file still holds the other program's line, so the Cancel left the
    // file on disk untouched.
    EXPECT_EQ(readBytes(path), read + "% another program's line\r\n");
}

TEST_F(EditingTest, F3ExpandsTheCodeBeforeTheCaret)
{
    window->editOrValidate();
    // The leading space separates the code from the line's text, and F3 replaces the `rl` before
    // the caret with the table's text.
    typeOnFirstLine(u" rl"_s);
    QTest::keyClick(&editor(), Qt::Key_F3);
    EXPECT_TRUE(editor().Text().section(u"\r\n"_s, 0, 0).endsWith(u" |:abc def:|"_s)) << editor().Text().toStdString();
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(EditingTest, NewTuneFromTheMenuOpensInEditModeAndNewFileIsSelected)
{
    // `mnu_doNew[0]` adds a tune to the current file and opens it for editing; the library already
    // holds its starting text, so the file's icon shows the change.
    window->mnu_doNew[0]->trigger();
    ASSERT_TRUE(window->isEditMode());
    EXPECT_NE(gKTuneCur, tuneKey());
    EXPECT_EQ(gKFileCur, fileKey);
    EXPECT_EQ(window->tr_ABC->selectedKey(), gKTuneCur);
    EXPECT_TRUE(editor().Text().startsWith(u"X:"_s));
    EXPECT_EQ(editor().Text(), *library().GetStringTune(gKTuneCur));
    EXPECT_EQ(image(fileKey), u"fileabcm"_s);
    window->cancelEdit();
    ASSERT_FALSE(window->isEditMode());

    // `mnu_doNew[2]` creates a new file, selects it in the tree and does not enter edit mode.
    window->mnu_doNew[2]->trigger();
    EXPECT_NE(gKFileCur, fileKey);
    EXPECT_EQ(window->tr_ABC->selectedKey(), gKFileCur);
    EXPECT_FALSE(window->isEditMode());
}

TEST_F(EditingTest, ReferencePaneShowsItsFirstTextAndFollowsTheChoices)
{
    EXPECT_FALSE(window->txt_Ref->toPlainText().isEmpty());
    const QString first = window->txt_Ref->toPlainText();

    // Choosing the second radio button replaces the reference text with different, non-empty text.
    window->opt_abc[1]->click();
    EXPECT_FALSE(window->txt_Ref->toPlainText().isEmpty());
    EXPECT_NE(window->txt_Ref->toPlainText(), first);
}

namespace {

// Scans every pixel and stops at the first one that is strongly red with little green and blue,
// for example (220, 40, 40).
bool hasRedPixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.red() > 200 && colour.green() < 80 && colour.blue() < 80)
                return true;
        }
    }
    return false;
}

} // namespace

TEST_F(EditingTest, GutterNumbersTheLinesOnlyWhileEditing)
{
    // The gutter is given a size, so its grab has pixels to inspect.
    window->pic_Lignes->resize(40, 300);
    EXPECT_FALSE(hasRedPixel(window->pic_Lignes->grab().toImage()));

    window->editOrValidate();
    // A red pixel appears only in edit mode, where the caret's line number is drawn in red.
    EXPECT_TRUE(hasRedPixel(window->pic_Lignes->grab().toImage())) << "the caret's line number is red";

    window->cancelEdit();
    EXPECT_FALSE(hasRedPixel(window->pic_Lignes->grab().toImage()));
}

TEST_F(EditingTest, ValidateAndSaveWritesTheFileOnlyWhenTheValidationIsAccepted)
{
    struct Case
    {
        const char *why;
        QString menuKey;
        bool dropsReference;
        bool saved;
        bool editingAfter;
    };
    const Case cases[] = {
        {"validate, save and go on editing", u"validsave"_s, false, true, true},
        {"validate, save and stop", u"validsavequit"_s, false, true, false},
        {"a refused validation saves nothing", u"validsave"_s, true, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QByteArray before = readBytes(path);
        window->SimulerNodeClick(tuneKey());
        window->editOrValidate();
        typeOnFirstLine(u"8"_s);
        if (c.dropsReference) {
            // Selecting two characters from position 0 and replacing them with an empty string
            // removes them, which for a tune that starts with `X:` is its reference field.
            editor().setSelStart(0);
            editor().setSelLength(2);
            editor().setSelText(QString());
        }
        prompter->shown.clear();

        window->findChild<QAction *>(u"tb_edit:ok:"_s + c.menuKey)->trigger();
        // The file on disk is compared byte for byte with its state before the case, so a save
        // shows as changed bytes.
        EXPECT_EQ(readBytes(path) != before, c.saved);
        EXPECT_EQ(window->isEditMode(), c.editingAfter);
        EXPECT_EQ(prompter->shown.size(), c.dropsReference ? 1 : 0);
        if (c.editingAfter && c.saved) {
            // A save that keeps editing starts a fresh undo stack, so the undo button is disabled.
            EXPECT_FALSE(window->bt_undo->isEnabled()) << "a fresh undo stack";
        }
        prompter->answers = {Prompter::Answer::Yes};
        window->cancelEdit();
        ASSERT_FALSE(window->isEditMode());
    }
}

TEST_F(EditingTest, AbcHelpButtonOpensTheAbcTopic)
{
    QList<QUrl> opened;
    // The URL opener is swapped for one that records URLs and reports success. The previous opener
    // is put back before any assertion, so a failed `ASSERT` leaves the real opener in place.
    const auto previous = setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    window->bt_ABChlp->click();
    setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toLocalFile().endsWith(u"/help/English/abc.html"_s));
}

TEST_F(EditingTest, EveryControlOfTheEditModeTablesIsAControlOfTheWindow)
{
    // Both tables of control states are checked, and every named control must exist in the window
    // as an action or a widget.
    const QList<ControlState> rows = EditModeControls::entering(true) + EditModeControls::leaving();
    for (const ControlState &row : rows) {
        // This one row is skipped because the lookup below searches only for actions and widgets.
        if (row.control == u"tm_Lignes")
            continue;
        SCOPED_TRACE(row.control.toStdString());
        EXPECT_TRUE(window->findChild<QAction *>(row.control) || window->findChild<QWidget *>(row.control));
    }
}

TEST_F(EditingTest, FileHeaderIsEditedWithoutTheKeyboardAndValidatedIntoTheFile)
{
    window->resize(900, 650);
    // The window is shown because `isVisible` is only true for widgets of a shown window, and the
    // template list's visibility is checked.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->SimulerNodeClick(fileKey + u"_hdrFile"_s);
    // Clicking the file header node leaves no current tune, so the edit that follows is a header
    // edit without the keyboard.
    ASSERT_TRUE(gKTuneCur.isEmpty());
    window->editOrValidate();
    ASSERT_TRUE(window->isEditMode());
    EXPECT_TRUE(window->pic_clavier->isHidden());
    EXPECT_TRUE(greyedModel());
    EXPECT_TRUE(window->lst_Mdl->isVisible()) << "templates serve a header edit too";

    editor().setText(u"% Collected for the dance\r\n"_s);
    window->editOrValidate();
    EXPECT_FALSE(window->isEditMode());
    EXPECT_FALSE(window->lst_Mdl->isVisible());
    EXPECT_TRUE(library().GetStringHdrFile(fileKey)->contains(u"% Collected for the dance"_s));
    // The validated header goes into the file's stored header, and the file's icon changes to
    // `fileabcm`.
    EXPECT_EQ(image(fileKey), u"fileabcm"_s);
}

TEST_F(EditingTest, TypingInViewModeOffersToEdit)
{
    struct Case
    {
        const char *why;
        Prompter::Answer answer;
        bool editing;
    };
    const Case cases[] = {
        {"Yes starts editing", Prompter::Answer::Yes, true},
        {"No stays in view mode", Prompter::Answer::No, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        // A key typed in view mode asks one question: Yes enters edit mode, No stays in view mode,
        // and in both cases the key itself is dropped.
        prompter->answers = {c.answer};
        QTest::keyClick(&editor(), Qt::Key_A);
        EXPECT_EQ(prompter->shown.size(), 1);
        EXPECT_EQ(window->isEditMode(), c.editing);
        EXPECT_EQ(editor().Text(), original) << "the key itself is not typed";
        window->cancelEdit();
    }
}

TEST_F(EditingTest, SavedTemplateJoinsTheListAndReplacesTheEditedText)
{
    window->editOrValidate();
    const QString tuneText = editor().Text();
    // The queued input is the name asked for the new template. It is added after the first entry,
    // at index 1.
    prompter->inputs = {u"Morris"_s};
    window->tb_edit_ButtonClick(u"domodel"_s);
    ASSERT_EQ(window->lst_Mdl->count(), 2);
    EXPECT_EQ(window->lst_Mdl->itemText(1), u"Morris"_s);

    editor().setText(u"X:1\r\nT:Other\r\nK:D\r\n"_s);
    prompter->answers = {Prompter::Answer::Yes};
    // Activating the saved template asks to replace the text; the queued Yes lets it put back the
    // tune text, and the change goes on the undo stack.
    emit window->lst_Mdl->activated(1);
    EXPECT_EQ(editor().Text().trimmed(), tuneText.trimmed());
    EXPECT_TRUE(window->bt_undo->isEnabled()) << "the template is a change that can be undone";
}

TEST_F(EditingTest, ToolButtonsOfTheKeyboardPanelChangeTheEditedText)
{
    window->editOrValidate();
    editor().setSelStart(0);
    window->bt_edit[3]->click();
    EXPECT_TRUE(editor().Text().startsWith(u":||:X:"_s));
    window->bt_comment[0]->click();
    EXPECT_TRUE(editor().Text().startsWith(u"%:||:X:"_s));
    EXPECT_EQ(window->lab_numLigne->text(), u"1:1"_s);

    prompter->answers = {Prompter::Answer::Yes};
    editor().setSelStart(0);
    editor().setSelLength(5);
    // The five selected characters `%:||:` are stored as the first programmable key, in the
    // `Editeur` settings group, once the question is answered Yes.
    window->bt_editProgr[1]->click();
    EXPECT_EQ(get(u"Editeur"_s, u"ToucheProgr1"_s), u"%:||:"_s);
    window->cancelEdit();
}

TEST_F(EditingTest, AbcHelpOfTheHelpMenuFollowsTheCaretWhileTheEditorHasTheFocus)
{
    QList<QUrl> opened;
    const auto previous = setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    window->show();
    // The window must be active so that `setFocus` really moves the focus on which the help item
    // depends.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QAction *abcHelp = window->findChild<QAction *>(u"mnu_hlp_item(3)"_s);
    ASSERT_TRUE(abcHelp);

    editor().setFocus();
    // The caret is put three characters into `K:Gm`, inside the key field, so the help opened is
    // the key field's page.
    editor().setSelStart(int(editor().Text().indexOf(u"K:Gm"_s)) + 3);
    abcHelp->trigger();
    window->tr_ABC->setFocus();
    abcHelp->trigger();
    setUrlOpener(previous);
    // Of the two triggers only the first opens a page, because the second comes while the tree has
    // the focus.
    ASSERT_EQ(opened.size(), 1) << "nothing while the tree has the focus";
    EXPECT_TRUE(opened.first().toLocalFile().endsWith(u"/help/English/field-key.html"_s));
}

TEST_F(EditingTest, AutoTextWindowOfTheToolsMenuInsertsIntoTheEditedTune)
{
    window->editOrValidate();
    editor().setSelStart(0);
    window->findChild<QAction *>(u"mnu_inserAuto"_s)->trigger();
    // The Tools menu item opens an `fp_inser` window; row 0 is the `rl` entry from the fixture's
    // table.
    auto *autoText = window->findChild<fp_inser *>();
    ASSERT_TRUE(autoText && autoText->isVisible());
    autoText->lst_code->setCurrentRow(0);
    autoText->bt_Inser->click();
    EXPECT_FALSE(autoText->isVisible());
    // Insert puts the entry's text at the caret, here position 0 before `X:`, and hides the window
    // without asking anything.
    EXPECT_TRUE(editor().Text().startsWith(u"|:abc def:|X:"_s));
    EXPECT_TRUE(prompter->shown.isEmpty());
    window->cancelEdit();
}

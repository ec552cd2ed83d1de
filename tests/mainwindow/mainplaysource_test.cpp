/*
 * Checks that MainPlaySource turns the editor's selection, caret line and text into playable tunes
 * that carry the current tune's header, and that the play and stop entry points drive the player
 * panel. SetUp adds the scale to the library as an unsaved string file and makes its only tune
 * current through gKFileCur and gKTuneCur. It then puts the same text in the editor, which the
 * source reads offsets from. TearDown destroys the window before clearing those globals, the
 * reverse of SetUp's order.
 */
#include "mainwindow/mainplaysource.h"

#include "mainwindowfixture.h"

#include "editor/abceditor.h"
#include "library/library.h"
#include "platform/miditransport.h"
#include "player/editkeyboard.h"
#include "player/playcurrenttune.h"
#include "player/playercontroller.h"
#include "testpaths.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {
// Tune number 7 and two lines of notes let the tests see the header renumbered and a single line
// picked by the caret.
const QString kScale = u"X:7\r\nT:Scale\r\nL:1/8\r\nQ:1/4=240\r\nK:C\r\nCDEF GABc|\r\nc2 B2 A4|\r\n"_s;
// What every extracted tune must start with: kScale's lines up to K:, with X:7 turned into X:1.
const QString kHeaderAsTune = u"X:1\r\nT:Scale\r\nL:1/8\r\nQ:1/4=240\r\nK:C\r\n"_s;

class MainPlaySourceTest : public MainWindowTest
{
protected:
    // The window with the scale as the current tune, shown in the editor.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        window = build();
        Library &library = window->library();
        const Result<QString> file = library.AddStringFile(u"<new>"_s, kScale, false, true, false);
        ASSERT_TRUE(file.ok()) << file.error().toStdString();
        gKFileCur = *file;
        // child(1) of the file node holds its tunes, as the player tests also read it, and its
        // first child is the scale's only tune.
        gKTuneCur = library.store().node(*file)->child(1)->firstChild()->key;
        // The source reads the editor, so it is given the same text as the current tune in the
        // library.
        window->txt_ABC->setText(kScale);
    }

    void TearDown() override
    {
        window.reset();
        gKTuneCur.clear();
        gKFileCur.clear();
        MainWindowTest::TearDown();
    }

    std::unique_ptr<f_main> window;
};
} // namespace

TEST_F(MainPlaySourceTest, SelectionAndCaretLineComeWithTheTunesHeader)
{
    MainPlaySource source(*window);
    AbcEditor *editor = window->txt_ABC;
    // Selects the four notes GABc on the first music line; selectionAsTune is expected to add a
    // CRLF after them.
    editor->setSelStart(int(kScale.indexOf(u"GABc"_s)));
    editor->setSelLength(4);
    EXPECT_TRUE(source.hasSelection());
    EXPECT_EQ(source.selectionAsTune(), kHeaderAsTune + u"GABc\r\n"_s);

    // Once collapsed, only the caret is left, and a caret inside "c2 B2 A4|" must bring that whole
    // line.
    source.collapseSelection();
    EXPECT_FALSE(source.hasSelection());
    editor->setSelStart(int(kScale.indexOf(u"B2"_s)));
    EXPECT_EQ(source.caretLineAsTune(), kHeaderAsTune + u"c2 B2 A4|\r\n"_s);

    // editorText returns the editor's text unchanged, and currentTuneCaption returns the tree text
    // of gKTuneCur.
    EXPECT_EQ(source.editorText(), kScale);
    EXPECT_EQ(source.currentTuneCaption(), window->library().store().node(gKTuneCur)->text);
}

// The tree shows an included file's lines after the include line; the small
// tune takes the whole header group, so the included definitions apply.
TEST_F(MainPlaySourceTest, CaretLineTakesTheLinesOfAnIncludedHeaderFile)
{
    QTemporaryDir folder;
    const QString defs = folder.filePath(u"defs.abh"_s);
    // The included file holds a MIDI directive and a meter, two lines that must reach the played
    // tune.
    writeBytes(defs, "%%MIDI program 73\r\nM:3/4\r\n");
    const QString tune = u"X:3\r\nT:Air\r\n%%abc-include "_s + defs + u"\r\nK:G\r\nGAB|\r\n"_s;
    const Result<QString> file = window->library().AddStringFile(u"<new>"_s, tune, false, true, false);
    ASSERT_TRUE(file.ok()) << file.error().toStdString();
    gKTuneCur = window->library().store().node(*file)->child(1)->firstChild()->key;
    window->txt_ABC->setText(tune);
    window->txt_ABC->setSelStart(int(tune.indexOf(u"AB|"_s)));

    // Expected: X renumbered to 1, the include line kept, the included file's two lines inserted
    // right after it and before K:, then only the caret's line.
    EXPECT_EQ(MainPlaySource(*window).caretLineAsTune(),
              u"X:1\r\nT:Air\r\n%%abc-include "_s + defs + u"\r\n%%MIDI program 73\r\nM:3/4\r\nK:G\r\nGAB|\r\n"_s);
}

TEST_F(MainPlaySourceTest, ThePlayerPanelPlaysTheCurrentTune)
{
    // With nothing playing, this starts the current tune: Play checked, Stop and the progress bar
    // enabled, caption set to the tune's tree text, and tempo box 240 from Q:1/4=240.
    playOrStopCurrentTune();
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_TRUE(window->bt_Midi[1]->isChecked());
    EXPECT_TRUE(window->bt_Midi[2]->isEnabled());
    EXPECT_TRUE(window->scr_Progr->isEnabled());
    EXPECT_EQ(window->lab_tunePlay->text(), window->library().store().node(gKTuneCur)->text);
    EXPECT_EQ(window->txt_midi[0]->text(), u"240"_s);

    // Stop unchecks Play, disables the progress bar and resets the caption to three dots.
    window->bt_Midi[2]->click();
    EXPECT_FALSE(window->bt_Midi[1]->isChecked());
    EXPECT_FALSE(window->scr_Progr->isEnabled());
    EXPECT_EQ(window->lab_tunePlay->text(), u"..."_s);
}

// Ctrl+P in the editor toggles; validating an edit stops the player.
TEST_F(MainPlaySourceTest, OtherSubsystemsStartAndStopThePlayer)
{
    playOrStopCurrentTune();
    EXPECT_TRUE(window->player().hasPerformance());
    // A second call while a performance runs stops it.
    playOrStopCurrentTune();
    EXPECT_FALSE(window->player().hasPerformance());

    playOrStopCurrentTune();
    // stopPlayer ends a running performance and resets the caption like the Stop button.
    stopPlayer();
    EXPECT_FALSE(window->player().hasPerformance());
    EXPECT_EQ(window->lab_tunePlay->text(), u"..."_s);
    // With the window destroyed, both entry points are called once more, and the test expects them
    // to return without one.
    window.reset();
    stopPlayer();
    playOrStopCurrentTune();
}

/*
 * Tests bringing tunes into the library from the clipboard and from MIDI files, and playing the
 * clipboard without importing. clipboardTunes is checked on its own for how text is cut into
 * tunes; TuneImportTest builds the window, opens the one-tune file reels.abc and selects it, so
 * imports land there as new tunes while the scripted prompter answers each question. MIDI import
 * is run once through abc2midi and midi2abc for real, and once with midi2abc made to hang or
 * pointed at a missing path, to check that failures warn and add nothing.
 */
#include "publishfixture.h"

#include "app/langtexts.h"
#include "core/tooloutcome.h"
#include "library/tunecommandsview.h"
#include "mainwindow/commanddispatch.h"
#include "eventwait.h"
#include "modaldriver.h"
#include "player/playercontroller.h"
#include "publish/tuneimport.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>

namespace {

// One tune with CRLF line ends, so every test starts with exactly one tune in file.
const QByteArray kFile = "X:1\r\nT:The Kesh\r\nK:G\r\nGAG GAB|\r\n";

// Records which nodes an import asks to show and which files it marks modified, for a TuneImport
// run outside the window.
struct RecordingView : TuneCommandsView
{
    void SimulerNodeClick(const QString &key) override { shown.append(key); }
    void SetFlagModifFile(const QString &kFile) override { modified.append(kFile); }
    void setPasteEnabled(bool, bool) override {}

    QStringList shown, modified;
};

class TuneImportTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // Stops when the base setup already failed, so one broken setup does not cascade into more
        // failures here.
        if (HasFatalFailure())
            return;
        build();
        file = openFile(QStringLiteral("reels.abc"), kFile);
        // Selecting the file makes it the current file that imports add their tunes to.
        window->SimulerNodeClick(file);
    }

    void importClipboard(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        // Argument 1 imports the clipboard into the current file; argument 0, used in a later
        // test, plays it instead.
        window->commands().mnu_Click(QStringLiteral("mnu_impClipboard(1)"));
    }

    QStringList tuneTexts() const
    {
        QStringList texts;
        // Reads each tune's text from the library by key, in the order of the tree.
        for (const LibraryNode *tune : tunesOf(file))
            texts.append(*window->library().GetStringTune(tune->key));
        return texts;
    }

    QString file;
};

// A MIDI file that abc2midi makes of the fixture.
QString midiOfFixture(const QString &folder)
{
    // The caller checks that the file has a size, since the result of waitForFinished is not
    // checked here.
    const QString midi = folder + QStringLiteral("/jig.mid");
    QProcess abc2midi;
    abc2midi.start(QStringLiteral("abc2midi"), {testDataPath(QStringLiteral("import/jig.abc")), QStringLiteral("-o"), midi});
    abc2midi.waitForFinished(kEventWaitMs);
    return midi;
}

} // namespace

// Each case traces a rule: only a line starting with X:, after optional blanks, begins a tune;
// text before the first X: and blank lines between tunes are dropped; line ends, a lone \r
// included, become CRLF; text with no X: line becomes one tune with X:0 put first, so even empty
// text yields "X:0\r\n".
TEST(ClipboardTunes, ANewTuneBeginsOnlyAtALineStartingWithX)
{
    const struct
    {
        const char *why;
        QString text;
        QStringList tunes;
    } cases[] = {
        {"heading dropped, two tunes", "From a mail:\nX:1\nT:A\nK:D\n\nX:2\nT:B\nK:G\n",
         {"X:1\r\nT:A\r\nK:D\r\n", "X:2\r\nT:B\r\nK:G\r\n"}},
        {"X: inside a line starts nothing", "X:1\r\nT:A\r\n% X:2 in a comment\r\nK:D",
         {"X:1\r\nT:A\r\n% X:2 in a comment\r\nK:D"}},
        {"blanks before X:", "  X:5\rK:C", {"  X:5\r\nK:C"}},
        {"no X: line: one tune X:0", "T:Loose\nK:C\nCDE|", {"X:0\r\nT:Loose\r\nK:C\r\nCDE|"}},
        {"lower-case x is no X:", "x:3\nK:C", {"X:0\r\nx:3\r\nK:C"}},
        {"empty", "", {"X:0\r\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(TuneImport::clipboardTunes(c.text), c.tunes);
    }
}

TEST_F(TuneImportTest, ClipboardTunesAreAddedAsNewTunesOfTheCurrentFile)
{
    // The forum heading is dropped and the two tunes become the second and third of the file.
    importClipboard(QStringLiteral("Seen on a forum:\nX:7\nT:Out on the Ocean\nK:G\nBdd Bdd|\n\nX:8\nT:Sliabh\nK:D\nDED|\n"));

    const QList<const LibraryNode *> tunes = tunesOf(file);
    ASSERT_EQ(tunes.size(), 3);
    EXPECT_EQ(tunes[0]->image, QStringLiteral("tune"));
    // The added tunes carry the tunem image and the file fileabcm, while the original tune keeps
    // tune.
    EXPECT_EQ(tunes[1]->image, QStringLiteral("tunem"));
    EXPECT_EQ(tunes[2]->image, QStringLiteral("tunem"));
    EXPECT_EQ(tuneTexts().mid(1),
              QStringList({"X:7\r\nT:Out on the Ocean\r\nK:G\r\nBdd Bdd|\r\n", "X:8\r\nT:Sliabh\r\nK:D\r\nDED|\r\n"}));
    EXPECT_EQ(gKTuneCur, tunes[2]->key) << "the last tune is shown";
    EXPECT_EQ(node(file)->image, QStringLiteral("fileabcm"));
    EXPECT_TRUE(node(file)->child(1)->text.contains(QStringLiteral("3"))) << node(file)->child(1)->text.toStdString();
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(TuneImportTest, TextWithoutAKeyIsUsedOnlyWhenTheUserAgrees)
{
    // The first No declines, so nothing is added; the second run's Yes lets the keyless text in as
    // a tune with X 0.
    prompter->answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    importClipboard(QStringLiteral("T:Loose"));
    EXPECT_EQ(tunesOf(file).size(), 1);
    importClipboard(QStringLiteral("T:Loose"));

    ASSERT_EQ(prompter->shown.size(), 2);
    EXPECT_EQ(prompter->shown[0].buttons, Prompter::Buttons::YesNo);
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Question);
    ASSERT_EQ(tunesOf(file).size(), 2);
    EXPECT_EQ(tunesOf(file)[1]->xValue, QStringLiteral("0"));
    EXPECT_TRUE(tuneTexts()[1].contains(QStringLiteral("T:Loose"))) << tuneTexts()[1].toStdString();
}

TEST_F(TuneImportTest, ImportingNeedsAFileOtherThanTheTrash)
{
    // For each of these selections nothing can be imported: the clipboard import shows
    // <selectFile>, and the MIDI import first asks its question, answered Yes, then shows
    // <selectFile> again.
    for (const char *selected : {"abc", "_file0"}) {
        SCOPED_TRACE(selected);
        window->SimulerNodeClick(QLatin1String(selected));
        prompter->shown.clear();
        prompter->answers = {Prompter::Answer::Ok, Prompter::Answer::Yes};
        importClipboard(QStringLiteral("X:1\nT:A\nK:D\n"));
        window->mnu_impMidi_Click();
        ASSERT_EQ(prompter->shown.size(), 3) << "<selectFile>, the MIDI question, <selectFile>";
        EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<selectFile>"));
        EXPECT_EQ(prompter->shown[2].text, GetLangString("Msg", "<selectFile>"));
    }
    EXPECT_EQ(tunesOf(file).size(), 1);
    EXPECT_EQ(node(QStringLiteral("_file0"))->child(1)->childCount(), 0);
}

TEST_F(TuneImportTest, PlayingTheClipboardNeedsNoFile)
{
    window->SimulerNodeClick(QStringLiteral("abc"));
    QGuiApplication::clipboard()->setText(QStringLiteral("X:1\nT:Clip\nK:C\nCDEF|\n"));

    // With only the abc node selected, the clipboard is played rather than imported, and no
    // Context: message may appear.
    window->commands().mnu_Click(QStringLiteral("mnu_impClipboard(0)"));

    EXPECT_EQ(window->lab_tunePlay->text(), kPlayClipboardCaption);
    EXPECT_TRUE(window->player().hasPerformance());
    for (const QString &text : shownTexts())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Context:"))) << text.toStdString();
    window->player().bt_Midi_Click(2, true);
}

TEST_F(TuneImportTest, AMidiFileMadeByAbc2midiComesBackAsOneTune)
{
    QTemporaryDir folder;
    const QString midi = midiOfFixture(folder.path());
    ASSERT_TRUE(QFileInfo(midi).size() > 0);
    // Yes answers the MIDI question, which is the only box expected; the file dialog is answered
    // by ModalDriver choosing the generated file.
    prompter->answers = {Prompter::Answer::Yes};
    // The time limit is widened to the event wait so the real conversion has time to finish.
    window->imports().setMidiTimeLimit(kEventWaitMs);
    ModalDriver modals;
    modals.answer<QFileDialog>([&](QFileDialog &dialog) {
        dialog.selectFile(midi);
        static_cast<QDialog &>(dialog).accept();
    });

    window->commands().mnu_Click(QStringLiteral("mnu_impMidi"));

    EXPECT_EQ(modals.seen, QStringList{QStringLiteral("QFileDialog")});
    ASSERT_EQ(prompter->shown.size(), 1) << shownTexts().join(u'\n').toStdString();
    const QList<const LibraryNode *> tunes = tunesOf(file);
    ASSERT_EQ(tunes.size(), 2);
    EXPECT_EQ(tunes[1]->image, QStringLiteral("tunem"));
    EXPECT_EQ(gKTuneCur, tunes[1]->key);
    EXPECT_EQ(node(file)->image, QStringLiteral("fileabcm"));
    const QString tune = tuneTexts()[1];
    EXPECT_TRUE(tune.contains(QStringLiteral("\r\nK:D"))) << tune.toStdString();
    EXPECT_TRUE(tune.contains(QStringLiteral("dAF DFA|"))) << tune.toStdString();
    // The import must leave no tmp.abc behind in the user cache.
    EXPECT_FALSE(QFileInfo::exists(userPath(QStringLiteral("user/cache/tmp.abc")))) << "a working file of its own";
}

TEST_F(TuneImportTest, AMidi2abcThatHangsOrIsMissingAddsNothing)
{
    // The fake midi2abc sleeps 60 s, so with the 300 ms limit set below it always runs out of
    // time.
    FakeProgram fake(QStringLiteral("midi2abc"), "sleep 60");
    RecordingView view;
    TuneImport imports(window->library(), view);
    imports.setMidiTimeLimit(300);
    const struct
    {
        const char *why;
        QString tool;
        QString message;
    } cases[] = {
        {"hangs: the time limit", fake.path(QStringLiteral("midi2abc")), kTimeoutText},
        {"missing", userPath(QStringLiteral("no/midi2abc")), QStringLiteral("could not be started")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        gToolMidi2abc = c.tool;
        prompter->shown.clear();
        prompter->answers = {Prompter::Answer::Yes};
        // The lambda supplies the file path in place of a dialog.
        imports.importMidi([] { return testDataPath(QStringLiteral("import/jig.abc")); });
        // Two boxes each time: the MIDI question, then a warning naming the failure.
        ASSERT_EQ(prompter->shown.size(), 2);
        EXPECT_TRUE(prompter->shown[1].text.contains(c.message)) << prompter->shown[1].text.toStdString();
        EXPECT_EQ(prompter->shown[1].icon, Prompter::Icon::Warning);
    }
    // Answering No stops before the file is asked for; the lambda fails the test if it is reached.
    prompter->answers = {Prompter::Answer::No};
    imports.importMidi([] {
        ADD_FAILURE() << "declined: no file is asked for";
        return QString();
    });
    // After all three runs the file still has one tune, the view was never asked to show or mark
    // anything, and the file keeps its unmodified image.
    EXPECT_EQ(tunesOf(file).size(), 1);
    EXPECT_TRUE(view.shown.isEmpty());
    EXPECT_TRUE(view.modified.isEmpty());
    EXPECT_EQ(node(file)->image, QStringLiteral("fileabc"));
}

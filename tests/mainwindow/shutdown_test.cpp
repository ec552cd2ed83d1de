/*
 * Tests the shut-down sequence: the questions it asks about edits, the tune clipboard and modified
 * files, the saves those answers lead to, and what it writes to the settings file for the next
 * start. The run stops as soon as a question is answered with No or Cancel, or a save fails or is
 * cancelled. When that happens nothing is written to the settings, so "General/Version" stays
 * absent. The scripted host records the calls the sequence makes on the window. The settings
 * checks cover recents, open files, window geometry, editor controls, the tune list, the trash and
 * the cache folder.
 */
#include "app/langtexts.h"
#include "search/savedtunelist.h"
#include "mainwindow/shutdownsequence.h"
#include "mainwindow/trashtrim.h"
#include "platform/filesizesignal.h"
#include "filesizelimit.h"
#include "shutdownfixture.h"

#include <QFileInfo>

namespace {
// A new ShutdownSequence is built for each call, so every run starts from the library, settings
// and host as they stand, with no state left over from an earlier run. Form_Unload returns false
// when the shut-down stops.
bool runShutdown(Library &library, IniFile &settings, TestHost &host, ScriptedPrompter *prompter,
                 const QString &dataFolder)
{
    return ShutdownSequence(library, settings, host, *prompter, dataFolder).Form_Unload();
}
} // namespace

class ShutdownSequenceTest : public ShutdownTest
{
protected:
    bool shutDown() { return runShutdown(library, *settings, host, prompter, dataFolder()); }
};

TEST_F(ShutdownSequenceTest, NormalExitWritesWhatTheNextStartReads)
{
    start();
    const QString jigs = openFile("jigs.abc", {"Morrison's", "Kesh"});
    library.AddStringFile("<new>", tunesText({"Draft"}), false, true, false);
    const QString reels = openFile("reels.abc", {"Silver Spear"});
    // The host's recent list holds four slots; the empty ones are still written, as R2 and R3 with
    // empty values.
    host.recent = {folder.filePath("reels.abc"), folder.filePath("jigs.abc"), "", ""};
    host.tuneList = {reels + "_tune1", jigs + "_tune2"};
    host.windowGeometry = {ShutdownHost::WindowState::Normal, QRect(300, 150, 12000, 9000), 4000, 5000, 6000};
    host.frameControls = {125, 60, true, true, 3};
    settings->writeValue("General", "dirSessionOpenFile", "/home/u/Music");

    ASSERT_TRUE(shutDown());
    EXPECT_TRUE(prompter->shown.isEmpty());
    // The trash stays within its maximum here, so no "saveTrash" call is expected.
    EXPECT_EQ(host.calls, QStringList({"releasePlayback", "savePersonalNotes"}));
    // OpenFiles follow the order the files were opened, jigs then reels, not the recents' order,
    // and the unnamed "<new>" file is not counted. Window Top and Left come from the rectangle's y
    // and x, and dirSessionOpenFile is reset to empty.
    const std::pair<const char *, QString> expected[] = {
        {"Recents/R0", folder.filePath("reels.abc")}, {"Recents/R1", folder.filePath("jigs.abc")},
        {"Recents/R2", ""}, {"Recents/R3", ""},
        {"OpenFiles/nbFiles", "2"}, {"OpenFiles/OF1", folder.filePath("jigs.abc")},
        {"OpenFiles/OF2", folder.filePath("reels.abc")}, {"OpenFiles/OF3", "(absent)"},
        {"Window/WindowState", "0"}, {"Window/Top", "150"}, {"Window/Left", "300"},
        {"Window/Width", "12000"}, {"Window/Height", "9000"}, {"Window/PanelX", "4000"},
        {"Window/PanelYD", "5000"}, {"Window/PanelYG", "6000"},
        {"Editeur/Zoom", "125"}, {"Editeur/ScrollHScore", "60"}, {"Editeur/SeeKbd", "1"},
        {"General/Version", FIDDLECREST_VERSION}, {"General/dronePitch", "1"},
        {"Editeur/tablaturesIndex", "3"}, {"General/dirSessionOpenFile", ""},
    };
    for (const auto &[key, value] : expected) {
        SCOPED_TRACE(key);
        // Each key is split at "/" into its settings section and its name.
        const QStringList parts = QString::fromLatin1(key).split(u'/');
        EXPECT_EQ(setting(parts[0], parts[1]), value);
    }
    // Each saved entry keeps the file path and the tune's X value, and mapping the entries back to
    // tune keys must give the host's list in the same order.
    const QList<SavedTune> tuneList = decodeSavedTunes(setting("TempList", "contents"));
    ASSERT_EQ(tuneList.size(), 2);
    EXPECT_EQ(tuneList[0].path, folder.filePath("reels.abc"));
    EXPECT_EQ(tuneList[1].xValue, "2");
    EXPECT_EQ(tuneKeysOf(library, tuneList), host.tuneList);
}

TEST_F(ShutdownSequenceTest, OpenFilesAndWindowKeysFollowTheirSettingsAndState)
{
    struct Case
    {
        const char *why;
        QString nbFiles;   // before the shut-down
        QString rouvrir;
        ShutdownHost::WindowState state;
        QString openFiles, recent0, windowState, top, panelX;
    };
    // A "x" already in nbFiles clears both the open files and the recents. A maximised window
    // writes WindowState "2" and an empty Top but keeps PanelX, while a minimised one empties both
    // Top and PanelX.
    const Case cases[] = {
        {"reopen, normal", "", "1", ShutdownHost::WindowState::Normal, "1", "/r.abc", "0", "20", "40"},
        {"Rouvrir off", "", "0", ShutdownHost::WindowState::Normal, "0", "/r.abc", "0", "20", "40"},
        {"reset forgets files and recents", "x", "1", ShutdownHost::WindowState::Normal, "0", "", "0", "20", "40"},
        {"maximised keeps the splitters", "", "1", ShutdownHost::WindowState::Maximised, "1", "/r.abc", "2", "", "40"},
        {"minimised keeps nothing", "", "1", ShutdownHost::WindowState::Minimised, "1", "/r.abc", "0", "", ""},
    };
    start();
    openFile("set.abc", {"One"});
    host.recent = {"/r.abc", "", "", ""};
    // All cases share one settings file, so each run must overwrite what the case before it wrote.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        settings->writeValue("OpenFiles", "nbFiles", c.nbFiles);
        settings->writeValue("OpenFiles", "Rouvrir", c.rouvrir);
        host.windowGeometry = {c.state, QRect(10, 20, 30, 40), 40, 50, 60};
        ASSERT_TRUE(shutDown());
        EXPECT_EQ(setting("OpenFiles", "nbFiles"), c.openFiles);
        EXPECT_EQ(setting("Recents", "R0"), c.recent0);
        EXPECT_EQ(setting("Window", "WindowState"), c.windowState);
        EXPECT_EQ(setting("Window", "Top"), c.top);
        EXPECT_EQ(setting("Window", "PanelX"), c.panelX);
    }
}

// A write of the settings that fails (here: past the file-size limit)
// leaves the files to reopen of the run before whole, never some of their
// paths replaced by this run's.
TEST_F(ShutdownSequenceTest, TheFilesToReopenAreWrittenWholeOrNotAtAll)
{
    ignoreFileSizeSignal();
    start();
    // The first shut-down writes a.abc and b.abc as the files to reopen; their nodes are then
    // removed so that only the longer-named files are open.
    const QStringList before = {openFile("a.abc", {"One"}), openFile("b.abc", {"Two"})};
    ASSERT_TRUE(shutDown());
    for (const QString &key : before)
        library.store().remove(library.store().node(key));
    for (const char *name : {"longer-1.abc", "longer-2.abc", "longer-3.abc"})
        openFile(name, {"Three"});
    // Room for the first longer path, not for the second.
    const qint64 longer = qstrlen("longer-1.abc") - qstrlen("a.abc");
    // Room is the current size plus the growth of one path plus four bytes, which the test comment
    // says fits the first longer path and not the second.
    const qint64 room = QFileInfo(settings->path()).size() + longer + 4;
    {
        // The limit lives only inside this block, so only the second shut-down runs under it; that
        // shut-down still ends and returns true.
        const FileSizeLimit limit(room);
        EXPECT_TRUE(shutDown());
    }
    // After the failed write, OpenFiles still holds the earlier run's two paths, with no longer
    // path mixed in.
    EXPECT_EQ(setting("OpenFiles", "nbFiles"), "2");
    EXPECT_EQ(setting("OpenFiles", "OF1"), folder.filePath("a.abc"));
    EXPECT_EQ(setting("OpenFiles", "OF2"), folder.filePath("b.abc"));
    EXPECT_EQ(setting("OpenFiles", "OF3"), "(absent)");
}

TEST_F(ShutdownSequenceTest, CancelAtTheSecondModifiedFileKeepsRunningWithTheFirstSaved)
{
    start();
    const QString first = openFile("first.abc", {"One"}, true);
    const QString second = openFile("second.abc", {"Two"}, true);
    library.store().setText(library.store().node(first + "_tune1"), "[1] One, edited");
    // The file on disk is overwritten with other text, so finding "T:One" afterwards proves the
    // Yes answer saved it.
    writeBytes(folder.filePath("first.abc"), "old text");
    // Yes saves the first modified file and Cancel at the second stops everything, which leaves
    // the second file marked "fileabcm".
    prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::Cancel};

    EXPECT_FALSE(shutDown());
    ASSERT_EQ(prompter->shown.size(), 2);
    // The question joins the "<fileModified>" text, the file node's text and the "<saveModif>"
    // text with blank lines between them.
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<fileModified>") + "\r\n\r\n"
                                           + library.store().node(first)->text + "\r\n\r\n"
                                           + GetLangString("Msg", "<saveModif>"));
    EXPECT_EQ(prompter->shown[0].buttons, Prompter::Buttons::YesNoCancel);
    EXPECT_TRUE(readBytes(folder.filePath("first.abc")).contains("T:One"));
    EXPECT_EQ(library.store().node(first)->image, "fileabc");
    EXPECT_EQ(library.store().node(second)->image, "fileabcm");
    EXPECT_EQ(setting("General", "Version"), "(absent)") << "nothing is written after a cancel";
    EXPECT_EQ(host.calls, QStringList({"save " + first}));
}

TEST_F(ShutdownSequenceTest, AYesThatWritesNothingStopsTheShutDown)
{
    start();
    // A plain file named "blocker" stands where a folder is needed, so saving to "blocker/set.abc"
    // cannot succeed.
    writeBytes(folder.filePath("blocker"), "a file where a folder should be");
    const QString blocked = library.AddStringFile(folder.filePath("blocker/set.abc"), tunesText({"One"}), false,
                                                  true, false).value();
    // The image is set by hand so that the sequence treats the blocked file as modified.
    library.store().setImage(library.store().node(blocked), QStringLiteral("fileabcm"));
    const QString later = openFile("later.abc", {"Two"}, true);
    prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};

    EXPECT_FALSE(shutDown());
    // The save failure is reported under the context "MAIN-Unload", and the shut-down stops before
    // reaching the later file.
    ASSERT_EQ(prompter->shown.size(), 2) << "the question, then the failure; the later file is not asked";
    EXPECT_TRUE(prompter->shown[1].text.startsWith("Context: MAIN-Unload\r\n\r\n"));
    EXPECT_TRUE(prompter->shown[1].text.contains("blocker/set.abc"));
    EXPECT_TRUE(prompter->shown[1].text.endsWith("Fiddlecrest stays open, and the file stays open with its changes."));
    EXPECT_EQ(library.store().node(blocked)->image, "fileabcm");
    EXPECT_EQ(library.store().node(later)->image, "fileabcm");
    EXPECT_EQ(setting("General", "Version"), "(absent)");

    // The recorded prompts are cleared, so the count below covers only the second run.
    prompter->shown.clear();
    // A cancelled Save As stops the run as a failed save does, but with only the save question
    // shown.
    host.cancelsSaveAs = true;
    prompter->answers = {Prompter::Answer::Yes};
    EXPECT_FALSE(shutDown()) << "a cancelled Save As stops it too, without a report";
    EXPECT_EQ(prompter->shown.size(), 1);
}

TEST_F(ShutdownSequenceTest, QuestionsAboutTheEditAndTheTuneClipboardMayStopIt)
{
    start();
    host.editing = true;
    prompter->answers = {Prompter::Answer::No};
    // Editing with No to "quit anyway" stops the run without dropping the edit.
    EXPECT_FALSE(shutDown());
    EXPECT_TRUE(prompter->shown[0].text.endsWith("\r\n\r\nQuit Fiddlecrest all the same?"));
    EXPECT_TRUE(host.calls.isEmpty()) << "the edit goes on";

    // The tune clipboard is a global, so it is set here and cleared at the end, keeping its value
    // out of later tests.
    gTuneClipboard = QStringLiteral("_file1_tune1\r\nX:1");
    prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::No};
    EXPECT_FALSE(shutDown());
    EXPECT_TRUE(host.calls.isEmpty()) << "the edit goes on";
    EXPECT_TRUE(prompter->shown.last().text.startsWith("A tune is still in the tune clipboard"));

    prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    EXPECT_TRUE(shutDown());
    // With both questions answered Yes, the edit is dropped before any other host call.
    EXPECT_EQ(host.calls.value(0), "dropEdit");
    gTuneClipboard.clear();
}

// A Yes to "quit anyway?" drops the edit only once no later question can
// stop the shut-down.
TEST_F(ShutdownSequenceTest, TheEditIsDroppedOnlyAfterTheLastQuestion)
{
    using Answer = Prompter::Answer;
    start();
    const QString file = openFile("reels.abc", {"One"}, true);
    const QString save = "save " + file;
    struct Case
    {
        const char *why;
        bool clipboardHoldsATune;
        bool cancelsSaveAs;
        QList<Answer> answers;
        bool ends;
        QStringList calls;
    };
    const Case cases[] = {
        {"No at the tune clipboard", true, false, {Answer::Yes, Answer::No}, false, {}},
        {"Cancel at the modified file", false, false, {Answer::Yes, Answer::Cancel}, false, {}},
        {"a Save As cancelled", false, true, {Answer::Yes, Answer::Yes}, false, {save}},
        {"every question answered", true, false, {Answer::Yes, Answer::Yes, Answer::Yes}, true,
         {save, "dropEdit", "releasePlayback", "savePersonalNotes"}},
    };
    host.editing = true;
    // The same open file and edit are reused by every case, with the clipboard, Save As behaviour,
    // recorded calls and answers reset each time. Only the last case reaches "dropEdit", after the
    // file is saved and before playback is released.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        gTuneClipboard = c.clipboardHoldsATune ? QStringLiteral("_file1_tune1\r\nX:1") : QString();
        host.cancelsSaveAs = c.cancelsSaveAs;
        host.calls.clear();
        prompter->answers = c.answers;

        EXPECT_EQ(shutDown(), c.ends);
        EXPECT_EQ(host.calls, c.calls);
        // An answer left over would mean that a question expected by the case was never asked.
        EXPECT_TRUE(prompter->answers.isEmpty()) << "every answer was asked for";
    }
    gTuneClipboard.clear();
}

// Asked before anything else, so that a Cancel there has dropped no edit.
TEST_F(ShutdownSequenceTest, WorkKeptInAnotherWindowStopsItBeforeAnyQuestion)
{
    start();
    openFile("reels.abc", {"One"}, true);
    host.editing = true;
    // The host keeps the other window's work, which ends the run before any prompt, host call or
    // settings write.
    host.dropsWindowWork = false;

    EXPECT_FALSE(shutDown());
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_EQ(setting("General", "Version"), "(absent)");
}

TEST_F(ShutdownSequenceTest, TrashBeyondItsMaximumLosesItsOldestTunesAndIsRewritten)
{
    // The trash starts with 53 tunes and a maximum of 50, so the three oldest go: "Old 3" is
    // dropped and "Old 4" is the first kept. The rewritten file must still start with "%abc".
    start(53);
    settings->writeValue("General", "TrashMax", "50");
    ASSERT_TRUE(shutDown());
    EXPECT_EQ(library.store().node("_file0_bdyFile")->childCount(), 50);
    const QByteArray trash = readBytes(trashPath());
    EXPECT_FALSE(trash.contains("T:Old 3\r\n"));
    EXPECT_TRUE(trash.startsWith("%abc"));
    EXPECT_TRUE(trash.contains("T:Old 4\r\n"));
    EXPECT_TRUE(trash.contains("T:Old 53\r\n"));
    EXPECT_TRUE(host.calls.contains("saveTrash"));
}

TEST_F(ShutdownSequenceTest, TrashWithinItsMaximumIsNotRewritten)
{
    // The trash's bytes are compared before and after, and no "saveTrash" call is allowed, so a
    // trash within its maximum is left untouched.
    start(50);
    const QByteArray before = readBytes(trashPath());
    ASSERT_TRUE(shutDown());
    EXPECT_EQ(readBytes(trashPath()), before);
    EXPECT_FALSE(host.calls.contains("saveTrash"));
}

TEST_F(ShutdownSequenceTest, AFailedTrashRewriteIsToldAndTheShutDownGoesOn)
{
    start(3);
    const QByteArray before = readBytes(trashPath());
    settings->writeValue("General", "TrashMax", "1");
    writeBytes(folder.filePath("blocker"), "x");
    // The host's trash path lies under the blocking file, so the rewrite fails. It is reported
    // once, the file at trashPath() keeps its bytes, and the run still writes the settings.
    host.trashPath = folder.filePath("blocker/trash");
    EXPECT_TRUE(shutDown());
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: MAIN-Unload\r\n\r\n"));
    EXPECT_TRUE(prompter->shown[0].text.endsWith("The trash file keeps its earlier content."));
    EXPECT_EQ(readBytes(trashPath()), before);
    EXPECT_EQ(setting("General", "Version"), FIDDLECREST_VERSION);
}

TEST(TrashMaximum, OnlyAWholeNumberOfAtLeastOneCounts)
{
    QTemporaryDir folder;
    IniFile settings(folder.filePath("fidcrest.ini"));
    // All cases share one settings file, and the absent case comes first, before any value is
    // written. Absent, empty, non-numeric, zero, negative and fractional values all give 50, while
    // a whole number of at least one counts even when surrounded by spaces.
    const std::pair<const char *, int> cases[] = {
        {nullptr, 50}, {"", 50}, {"abc", 50}, {"0", 50}, {"-4", 50}, {"12.5", 50}, {"7", 7}, {" 80 ", 80},
    };
    for (const auto &[value, maximum] : cases) {
        SCOPED_TRACE(value ? value : "(absent)");
        if (value)
            settings.writeValue("General", "TrashMax", value);
        EXPECT_EQ(trashMaximum(settings), maximum);
    }
}

TEST_F(ShutdownSequenceTest, OnlyTheCacheFolderIsEmptied)
{
    start();
    // Files and subfolders under "user/cache" must all go, while notes, mail waiting to be sent
    // and a tmp-named file outside the cache must stay.
    writeBytes(folder.filePath("user/cache/tmp.ver"), "x");
    writeBytes(folder.filePath("user/cache/score1.ps"), "x");
    writeBytes(folder.filePath("user/cache/download1/reels.abc"), "a download");
    writeBytes(folder.filePath("tmp_my_notes.txt"), "the user's own");
    writeBytes(folder.filePath("user/refperso.txt"), "notes");
    writeBytes(folder.filePath("user/mail/send1/MyTune.abc"), "a mail not sent yet");
    ASSERT_TRUE(shutDown());
    EXPECT_TRUE(QDir(folder.filePath("user/cache")).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("tmp_my_notes.txt")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("user/refperso.txt")));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath("user/mail/send1/MyTune.abc")));
}

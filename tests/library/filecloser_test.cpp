/*
 * Tests FileCloser on the FilesTest fixture, which supplies the library tree, the closer and
 * saver, a scripted prompter and save dialog, and helpers that write, read and open files. Each
 * test opens files with openBytes, may mark them modified with SetFlagModifFile, and lists in
 * advance the answers the prompter and dialog give, in the order the closer will ask. It then runs
 * a close command, a swap or an open-file check. Last it inspects the nodes' keys, images and
 * captions, the bytes on disk, the messages shown and the signals counted by QSignalSpy.
 */
#include "filesfixture.h"

#include "library/librarymodel.h"

#include <QDir>
#include <QSignalSpy>

namespace {

// The alias line and the title both carry the given text, so a file's caption and tune title can
// be traced back to it; tuneFile("A") gives the CRLF lines "%abc", "%%abc-alias A", "X:1", "T:A",
// "K:D", "abc".
QByteArray tuneFile(const QByteArray &title)
{
    return "%abc\r\n%%abc-alias " + title + "\r\nX:1\r\nT:" + title + "\r\nK:D\r\nabc\r\n";
}

} // namespace

class FileCloserTest : public FilesTest
{
protected:
    // The root "abc" lists its file nodes in order, and the first is the trash node "_file0",
    // which close commands never remove, so it is dropped here.
    QStringList openFileKeys() const
    {
        QStringList keys = childKeys("abc");
        keys.removeFirst();
        return keys;
    }

    // The file's title is its own name, so prompts and written copies can be matched to it;
    // marking it modified makes the close commands ask about it.
    QString openModified(const QString &name, bool isReadOnly = false)
    {
        const QString key = openBytes(name, tuneFile(name.toUtf8()), isReadOnly);
        closer.SetFlagModifFile(key);
        return key;
    }
};

TEST_F(FileCloserTest, MarkingModifiedKeepsReadOnlyAndEnablesSave)
{
    const QString plain = openBytes("plain.abc", tuneFile("A"));
    const QString readOnly = openBytes("ro.abc", tuneFile("B"), true);
    QSignalSpy modified(&closer, &FileCloser::fileModified);
    // Each file is marked twice, and the spy still counts every call: 2 files times 2 rounds gives
    // 4 signals, so marking an already modified file emits again.
    for (int twice = 0; twice < 2; ++twice) {
        closer.SetFlagModifFile(plain);
        closer.SetFlagModifFile(readOnly);
    }
    EXPECT_EQ(node(plain)->image, "fileabcm");
    EXPECT_EQ(node(readOnly)->image, "filerom");
    EXPECT_EQ(modified.count(), 4);
}

TEST_F(FileCloserTest, AnUnmodifiedFileClosesWithoutAQuestionButTheTrashNever)
{
    const QString key = openBytes("set.abc", tuneFile("A"));
    QSignalSpy closed(&closer, &FileCloser::filesClosed);
    // Closing with the trash node current leaves it in the tree and emits no filesClosed.
    gKFileCur = "_file0";
    closer.mnu_closeFile_Click();
    EXPECT_TRUE(node("_file0"));
    EXPECT_EQ(closed.count(), 0);

    gKFileCur = key;
    closer.mnu_closeFile_Click();
    EXPECT_EQ(node(key), nullptr);
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(closed.count(), 1);
    // The trash node is still present but is not counted in the root's file count.
    EXPECT_EQ(node("abc")->text, "Fiddlecrest (0 files)");
}

TEST_F(FileCloserTest, CloseAllStopsAtCancelAndKeepsTheLaterFiles)
{
    const QString first = openModified("one.abc");
    const QString second = openModified("two.abc");
    const QString third = openModified("three.abc");
    QSignalSpy closed(&closer, &FileCloser::filesClosed);
    // Three files but two answers: No closes "one.abc" unsaved, Cancel on "two.abc" ends Close
    // all, and "three.abc" is never asked about.
    prompter->answers = {Prompter::Answer::No, Prompter::Answer::Cancel};

    closer.mnu_closeAll_Click();

    EXPECT_EQ(openFileKeys(), QStringList({second, third}));
    EXPECT_EQ(readBytes(path("one.abc")), tuneFile("one.abc")) << "No saves nothing";
    ASSERT_EQ(prompter->shown.size(), 2);
    // The question joins the fileModified text, the file's caption and the saveModif text, each
    // separated by a blank line.
    EXPECT_EQ(prompter->shown[1].text, GetLangString("Msg", "<fileModified>") + "\r\n\r\n" + node(second)->text
                                           + "\r\n\r\n" + GetLangString("Msg", "<saveModif>"));
    EXPECT_EQ(prompter->shown[1].buttons, Prompter::Buttons::YesNoCancel);
    EXPECT_EQ(node("abc")->text, "Fiddlecrest (2 files)");
    // Close all emits filesClosed once for the whole command, here after closing a single file.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(node(first), nullptr);
}

TEST_F(FileCloserTest, YesWritesTheFileBeforeClosingIt)
{
    const QString saved = openModified("saved.abc");
    const QString readOnly = openModified("readonly.abc", true);
    const QString fresh = *library.AddStringFile("<new>", "X:1\r\nT:Fresh\r\nK:C\r\nabc", false, true, false);
    closer.SetFlagModifFile(fresh);
    prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::Yes, Prompter::Answer::Yes};
    // Only the read-only and the never-saved file reach the dialog, in that order, so these two
    // choices are used in turn; "saved.abc" is written in place without it.
    dialog.answers = {SaveChoice{path("copy.abc"), 1}, SaveChoice{path("fresh.abc"), 2}};

    closer.mnu_closeAll_Click();

    EXPECT_EQ(openFileKeys(), QStringList());
    EXPECT_TRUE(readBytes(path("saved.abc")).contains("%%abc-creator")) << "written in place";
    EXPECT_EQ(readBytes(path("readonly.abc")), tuneFile("readonly.abc")) << "read-only goes through Save As";
    EXPECT_TRUE(readBytes(path("copy.abc")).contains("T:readonly.abc\r\n"));
    // The never-saved file is written with bare LF line ends, while "copy.abc" keeps CRLF.
    EXPECT_TRUE(readBytes(path("fresh.abc")).contains("T:Fresh\nK:C\n"));
    ASSERT_EQ(dialog.shown.size(), 2);
    EXPECT_EQ(dialog.shown[0].suggestedName, path("readonly.abc"));
}

// Yes that writes nothing keeps the file open and modified, and Close all
// goes no further.
TEST_F(FileCloserTest, YesWithoutAWriteKeepsTheFileOpen)
{
    // neverSaved starts from a "<new>" file so Yes must go through Save As; choice is what the
    // dialog returns, nullopt meaning cancelled; breakFolder makes the write fail; reportStart is
    // the expected start of a second message, empty when none is expected.
    struct Case
    {
        const char *why;
        bool neverSaved;
        std::optional<SaveChoice> choice;
        bool breakFolder;
        QString reportStart;
    };
    const Case cases[] = {
        {"Save As cancelled", true, std::nullopt, false, {}},
        {"Save As onto an open file", true, SaveChoice{path("Music/later.abc"), 1}, false,
         path("Music/later.abc")},
        {"the write fails", false, std::nullopt, true, "Context: FichierFermer\r\n\r\nCannot write the file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The previous case may have left either a folder or a regular file at "Music", so both
        // are removed.
        QDir(path("Music")).removeRecursively();
        QFile::remove(path("Music"));
        QString key = c.neverSaved ? *library.AddStringFile("<new>", "X:1\r\nT:A\r\nK:C\r\nabc", false, true, false)
                                   : openBytes("Music/first.abc", tuneFile("first"));
        closer.SetFlagModifFile(key);
        // Opened after key, so Close all asks about key first and must never reach this file.
        const QString later = openModified("Music/later.abc");
        // A regular file where the folder was makes writing "Music/first.abc" fail.
        if (c.breakFolder) {
            QDir(path("Music")).removeRecursively();
            writeBytes(path("Music"), "a regular file where the folder was");
        }
        prompter->shown.clear();
        prompter->answers = {Prompter::Answer::Yes};
        dialog.answers = {c.choice};

        closer.mnu_closeAll_Click();

        EXPECT_EQ(openFileKeys(), QStringList({key, later}));
        EXPECT_EQ(node(key)->image, "fileabcm");
        ASSERT_EQ(prompter->shown.size(), c.reportStart.isEmpty() ? 1 : 2) << "the question, then any report";
        if (!c.reportStart.isEmpty()) {
            EXPECT_TRUE(prompter->shown[1].text.startsWith(c.reportStart)) << prompter->shown[1].text.toStdString();
        }
        // The store outlives the loop, so both nodes are removed to start the next case with no
        // open files.
        library.store().remove(node(key));
        library.store().remove(node(later));
    }
}

TEST_F(FileCloserTest, SwapKeepsKeyPlacePathAndReadOnlyState)
{
    const QString before = openBytes("before.abc", tuneFile("Before"));
    const QString key = openModified("swapped.abc", true);
    const QString after = openBytes("after.abc", tuneFile("After"));
    const QString encodingFile = openBytes("latin.abc", "X:1\r\nT:Caf\xE9\r\nK:C\r\nabc");

    // SwapStringFile takes the key by reference; the test checks that it comes back unchanged.
    QString swapped = key;
    ASSERT_TRUE(closer.SwapStringFile("%abc\r\n%%abc-alias New\r\nX:1\r\nT:One\r\nK:C\r\na\r\nX:2\r\nT:Two\r\nK:C\r\nb",
                                      swapped));
    EXPECT_EQ(swapped, key);
    EXPECT_EQ(openFileKeys(), QStringList({before, key, after, encodingFile}));
    EXPECT_EQ(node(key)->tag, path("swapped.abc"));
    // The swapped file keeps its read-only state but loses the modified mark.
    EXPECT_EQ(node(key)->image, "filero") << "rebuilt unmodified; the caller marks it";
    EXPECT_EQ(node(key)->text, "New [swapped.abc]");
    EXPECT_EQ(node(key + "_bdyFile")->childCount(), 2);
    EXPECT_TRUE(prompter->prompts.isEmpty()) << "no alias question";

    QString latin = encodingFile;
    // The file was opened from a byte that is not valid UTF-8 on its own, and after the swap the
    // node still reports Windows1252.
    ASSERT_TRUE(closer.SwapStringFile("X:1\r\nT:Caf\u00e9 swapped\r\nK:C\r\nabc", latin));
    EXPECT_EQ(node(latin)->encoding, TextEncoding::Windows1252);
}

TEST_F(FileCloserTest, AFailedSwapLeavesTheFileExactlyAsItWas)
{
    const QString key = openModified("set.abc");
    const QString textBefore = *library.GetStringFile(key);
    const QString captionBefore = node(key)->text;
    // A detached node holding a key the new second tune needs makes the build fail.
    Result<DetachedNode> squatter = library.store().create(key + "_tune2_hdrTune", {});
    ASSERT_TRUE(squatter);
    LibraryModel model(library.store());
    // A spy on rows about to be removed shows the old content is never taken out of the tree while
    // the new content is built.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsAboutToBeRemoved);

    QString swapped = key;
    EXPECT_FALSE(closer.SwapStringFile("X:1\r\nT:One\r\nK:C\r\na\r\nX:2\r\nT:Two\r\nK:C\r\nb", swapped));
    EXPECT_EQ(removed.count(), 0) << "the old content never left the tree";
    EXPECT_EQ(library.store().node(key + "_tune1")->parent, node(key + "_bdyFile")) << "its keys are its own again";

    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: SwapStringFile\r\n\r\n"));
    EXPECT_EQ(swapped, key);
    EXPECT_EQ(*library.GetStringFile(key), textBefore);
    EXPECT_EQ(node(key)->text, captionBefore);
    EXPECT_EQ(node(key)->image, "fileabcm");
    // Row 1 is its place just after the trash node at row 0.
    EXPECT_EQ(node(key)->row, 1);
}

TEST_F(FileCloserTest, IsOpenFileComparesCanonicalPaths)
{
    openBytes("Music/set.abc", tuneFile("A"));
    QFile::link(path("Music"), path("Link"));
    struct Case
    {
        const char *why;
        QString path;
        bool open;
    };
    const Case cases[] = {
        {"the same path", path("Music/set.abc"), true},
        {"through ..", path("Music/../Music/set.abc"), true},
        {"through a link", path("Link/set.abc"), true},
        {"other letters", path("Music/Set.abc"), false},
        {"the trash file", path("trash"), false},
        {"not open", path("Music/other.abc"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        // A path that resolves to the open file by ".." or a symbolic link counts as open, a name
        // differing only in letter case does not, and the trash file never counts.
        EXPECT_EQ(IsOpenFile(library, c.path), c.open);
        // A message is shown exactly when the file is found open.
        EXPECT_EQ(prompter->shown.size(), c.open ? 1 : 0);
    }
}

TEST_F(FileCloserTest, ChoosingAFileInTheTrashPanelSelectsRestoreElsewhere)
{
    struct Case
    {
        const char *why;
        int index;
        bool elsewhere;
    };
    const Case cases[] = {
        {"no entry", -1, false},
        {"the choose-a-file entry", 0, false},
        {"a file", 1, true},
        {"a later file", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Called without an instance; index -1 and 0 leave Restore elsewhere disabled and
        // unchecked, and any file entry from 1 up enables and checks it.
        const FileCloser::RestoreElsewhere state = FileCloser::lst_fichOuverts_Click(c.index);
        EXPECT_EQ(state.enabled, c.elsewhere);
        EXPECT_EQ(state.checked, c.elsewhere);
    }
}

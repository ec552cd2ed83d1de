/*
 * Exercises FileSaver through the FilesTest fixture. Each test writes bytes to the temporary
 * folder and opens them into the library, marks files modified through the closer, and queues
 * answers for the save dialog and the prompter. It then calls a save entry point and checks the
 * bytes on disk and the node's tag, caption and image. In these tests a trailing m on an image
 * name goes with a modified file or tune, and ro with a read-only file. Loops remove the file node
 * at the end of each pass so that the next pass opens the file anew.
 */
#include "filesfixture.h"

#include "filesizelimit.h"
#include "platform/filesizesignal.h"

#include <QDir>
#include <QFile>

#include <csignal>

namespace {

// LF line ends, a versioned first line and no creator line. The saved text gains a creator line
// after the first line and a blank line before X:1.
const QByteArray kJigsOnDisk = "%abc-2.1\n%%abc-alias Jigs\nX:1\nT:Kesh\nM:6/8\nK:G\nGAG GAB d2B\n";
// Already CR LF, with an alias line but no creator line.
const QByteArray kSetOnDisk = "%abc\r\n%%abc-alias Set\r\nX:1\r\nT:Reel\r\nK:D\r\nabc\r\n";

} // namespace

TEST_F(FilesTest, WorkedExampleIsWrittenWithTheChosenLineEndsAndAFinalCrLf)
{
    struct Case
    {
        const char *why;
        int command;
        int filterIndex;
        QByteArray expected;
    };
    // Filters 0 (plain Save), 1 and 4 give CR LF, filter 2 gives LF and filter 3 gives CR. In
    // every case the text ends with two line ends in the chosen style and then a final CR LF, as
    // in "d2B\n\n\r\n" for filter 2.
    const Case cases[] = {
        {"Save writes CR LF", FileSaver::Save, 0,
         "%abc-2.1\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n%%abc-alias Jigs\r\n\r\n"
         "X:1\r\nT:Kesh\r\nM:6/8\r\nK:G\r\nGAG GAB d2B\r\n\r\n\r\n"},
        {"filter 1: CR LF", FileSaver::SaveAs, 1,
         "%abc-2.1\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n%%abc-alias Jigs\r\n\r\n"
         "X:1\r\nT:Kesh\r\nM:6/8\r\nK:G\r\nGAG GAB d2B\r\n\r\n\r\n"},
        {"filter 2: LF, the last line end CR LF", FileSaver::SaveAs, 2,
         "%abc-2.1\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\n%%abc-alias Jigs\n\n"
         "X:1\nT:Kesh\nM:6/8\nK:G\nGAG GAB d2B\n\n\r\n"},
        {"filter 3: CR, the last line end CR LF", FileSaver::SaveAs, 3,
         "%abc-2.1\r%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r%%abc-alias Jigs\r\r"
         "X:1\rT:Kesh\rM:6/8\rK:G\rGAG GAB d2B\r\r\r\n"},
        {"filter 4, text files: CR LF", FileSaver::SaveAs, 4,
         "%abc-2.1\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n%%abc-alias Jigs\r\n\r\n"
         "X:1\r\nT:Kesh\r\nM:6/8\r\nK:G\r\nGAG GAB d2B\r\n\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = openBytes("Music/jigs.abc", kJigsOnDisk);
        // Save writes back over the opened path, while Save As writes copy.abc, whose path and
        // filter come from the queued dialog answer.
        const QString target = c.command == FileSaver::Save ? path("Music/jigs.abc") : path("Music/copy.abc");
        dialog.answers = {SaveChoice{target, c.filterIndex}};
        ASSERT_TRUE(saver.FichierEnregistrer(key, c.command));
        EXPECT_EQ(readBytes(target), c.expected);
        EXPECT_FALSE(observer.visible) << "the progress panel is hidden at the end";
        // Without this the next pass would open jigs.abc while the previous node still exists.
        library.store().remove(node(key));
    }
}

TEST_F(FilesTest, CorpusFilesSavedTwiceGiveTheSameBytes)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList files = corpusFiles();
    // Fewer than forty corpus files fails the test instead of passing it on too little data.
    ASSERT_GE(files.size(), 40);
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        // The index prefix keeps corpus files that share a name from overwriting each other.
        const QString copy = path(QString("corpus/%1-%2").arg(i).arg(QFileInfo(files[i]).fileName()));
        writeBytes(copy, readBytes(files[i]));
        const QString first = openFile(copy);
        ASSERT_TRUE(saver.FichierEnregistrer(first, FileSaver::Save));
        // The first save normalises the file. The second open and save must then give exactly
        // these bytes, which shows that reading and writing agree.
        const QByteArray once = readBytes(copy);
        library.store().remove(node(first));
        const QString second = openFile(copy);
        ASSERT_TRUE(saver.FichierEnregistrer(second, FileSaver::Save));
        EXPECT_EQ(readBytes(copy), once);
        library.store().remove(node(second));
    }
    // An error report starts with Context:, so none may appear over the whole corpus.
    EXPECT_EQ(shownTexts().filter("Context:"), QStringList());
}

// Files already in the written form come back byte for byte, whatever
// their encoding.
TEST_F(FilesTest, FilesKeepTheEncodingTheyWereReadIn)
{
    // The body already has a creator line, an alias line, a blank line and the three closing line
    // ends, so a save has nothing to add or reshape.
    const QByteArray body = "%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n%%abc-alias none\r\n\r\n"
                            "X:1\r\nT:Caf";
    struct Case
    {
        const char *why;
        QByteArray bytes;
    };
    // The same text is stored three ways, ending T:Caf with an accented e. The Windows-1252 case
    // also holds bytes that encoding leaves unassigned, and they too must come back unchanged.
    const Case cases[] = {
        {"UTF-8 with its BOM", "\xEF\xBB\xBF%abc\r\n" + body + "\xC3\xA9\r\nK:C\r\nabc\r\n\r\n\r\n"},
        {"UTF-8 without BOM", "%abc\r\n" + body + "\xC3\xA9\r\nK:C\r\nabc\r\n\r\n\r\n"},
        {"Windows-1252, unassigned bytes too", "%abc\r\n" + body + "\xE9 \x81\x8D\x8F\x90\x9D\r\nK:C\r\nabc\r\n\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = openBytes("kept.abc", c.bytes);
        ASSERT_TRUE(saver.FichierEnregistrer(key, FileSaver::Save));
        // Byte for byte, the UTF-8 byte order mark included.
        EXPECT_EQ(readBytes(path("kept.abc")), c.bytes);
        library.store().remove(node(key));
    }
}

TEST_F(FilesTest, ACharacterOutsideWindows1252BringsTheUtf8Question)
{
    // Windows-1252 on disk: 0xE9 is the accented e in that encoding.
    const QByteArray original = "%abc\r\nX:1\r\nT:Caf\xE9\r\nK:C\r\nabc\r\n";
    struct Case
    {
        const char *why;
        Prompter::Answer answer;
        bool written;
    };
    const Case cases[] = {
        {"Yes writes UTF-8", Prompter::Answer::Yes, true},
        {"No writes nothing", Prompter::Answer::No, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        const QString key = openBytes("latin.abc", original);
        // U+014B, given here as its UTF-8 bytes, has no Windows-1252 byte, so the file cannot be
        // written in its own encoding and the saver asks.
        QString tune = QString::fromUtf8("X:2\r\nT:\xC5\x8B\r\nK:C\r\ncde");
        ASSERT_TRUE(library.AddStringTune(tune, key));
        closer.SetFlagModifFile(key);
        prompter->answers = {c.answer};

        EXPECT_EQ(saver.FichierEnregistrer(key, FileSaver::Save), c.written);
        // Exactly one box, the question itself. A No is not followed by a failure report.
        ASSERT_EQ(prompter->shown.size(), 1) << "the question, and no report after it";
        EXPECT_TRUE(prompter->shown[0].text.startsWith(path("latin.abc") + "\r\n\r\n"));
        EXPECT_TRUE(prompter->shown[0].text.contains(QString::fromUtf8("\xC5\x8B")));
        EXPECT_EQ(prompter->shown[0].buttons, Prompter::Buttons::YesNo);
        const QByteArray onDisk = readBytes(path("latin.abc"));
        // On Yes, the whole file is rewritten as UTF-8, the old accented e included. The node then
        // remembers UTF-8 and loses its modified image. On No the disk is untouched and the node
        // keeps Windows-1252 and fileabcm.
        if (c.written) {
            EXPECT_TRUE(onDisk.contains("T:Caf\xC3\xA9\r\n") && onDisk.contains("T:\xC5\x8B\r\n"));
            EXPECT_EQ(node(key)->encoding, TextEncoding::Utf8);
            EXPECT_EQ(node(key)->image, "fileabc");
        } else {
            EXPECT_EQ(onDisk, original);
            EXPECT_EQ(node(key)->encoding, TextEncoding::Windows1252);
            EXPECT_EQ(node(key)->image, "fileabcm");
        }
        library.store().remove(node(key));
    }
}

TEST_F(FilesTest, AFailedSaveIsReportedAndKeepsTheOldFileAndTheModifiedState)
{
    const QString key = openBytes("Music/set.abc", kSetOnDisk);
    library.store().setImage(node(key + "_tune1"), "tunem");
    closer.SetFlagModifFile(key);
    // Moving Music away and putting a regular file at its name turns the target's folder into a
    // file, so the write cannot succeed whatever the process's rights.
    QDir(folder.path()).rename("Music", "Moved");
    writeBytes(path("Music"), "a regular file where the folder was");

    EXPECT_FALSE(saver.FichierEnregistrer(key, FileSaver::Save));
    ASSERT_EQ(prompter->shown.size(), 1);
    // The report is the context line, a blank line, then the message naming the path.
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: FichierEnregistrer\r\n\r\nCannot write the file \""
                                                   + path("Music/set.abc")));
    EXPECT_EQ(node(key)->image, "fileabcm");
    // The tune's modified image survives the failed save too.
    EXPECT_EQ(node(key + "_tune1")->image, "tunem");
    EXPECT_EQ(readBytes(path("Moved/set.abc")), kSetOnDisk);
    // A failed save puts nothing at the head of the recent list.
    EXPECT_EQ(recents.entries().first(), QString());
}

// The program ignores SIGXFSZ from start-up on: a write beyond the file
// size limit fails instead of ending the process and every unsaved file.
TEST_F(FilesTest, AWriteBeyondTheFileSizeLimitIsAFailedSaveThatKeepsTheOldFile)
{
    // Resetting to the default first means only ignoreFileSizeSignal decides the outcome. Under
    // the default action an oversize write ends the test process.
    std::signal(SIGXFSZ, SIG_DFL);
    ignoreFileSizeSignal();
    const QString key = openBytes("set.abc", kSetOnDisk);
    closer.SetFlagModifFile(key);
    bool saved = true;
    {
        // The limit is scoped, so it is lifted before the checks. Sixteen bytes is less than the
        // text to be written.
        const FileSizeLimit limit(16);
        saved = saver.FichierEnregistrer(key, FileSaver::Save);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: FichierEnregistrer\r\n\r\nCannot write the file \""
                                                   + path("set.abc")));
    // The failed write leaves the old bytes on disk.
    EXPECT_EQ(readBytes(path("set.abc")), kSetOnDisk);
    EXPECT_EQ(node(key)->image, "fileabcm");
}

TEST_F(FilesTest, AFailedSaveAsKeepsPathCaptionAndModifiedState)
{
    const QString key = openBytes("set.abc", kSetOnDisk);
    closer.SetFlagModifFile(key);
    // blocker is a regular file, so blocker/new.abc cannot be created.
    writeBytes(path("blocker"), "a regular file");
    dialog.answers = {SaveChoice{path("blocker/new.abc"), 1}};

    EXPECT_FALSE(saver.FichierEnregistrer(key, FileSaver::SaveAs));
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: FichierEnregistrer"));
    // The tag still holds the old path, and the caption, alias then file name in brackets, is
    // unchanged.
    EXPECT_EQ(node(key)->tag, path("set.abc"));
    EXPECT_EQ(node(key)->text, "Set [set.abc]");
    EXPECT_EQ(node(key)->image, "fileabcm");
    EXPECT_EQ(readBytes(path("set.abc")), kSetOnDisk);
}

TEST_F(FilesTest, SaveAsRefusesOpenPathsAndTheTrashFile)
{
    const QString key = openBytes("set.abc", kSetOnDisk);
    openBytes("other.abc", kSetOnDisk);
    closer.SetFlagModifFile(key);
    // The folder sub is made so that sub/../other.abc names a real path.
    QDir(folder.path()).mkdir("sub");
    struct Case
    {
        const char *why;
        std::optional<SaveChoice> choice;
        QString warnedPath;
    };
    // Each refused path gets one warning that names the path as chosen, unresolved, followed by
    // the <openSyn> text. The second case reaches other.abc through sub/.., so the check must
    // compare resolved paths. The trash case uses the trash's file in the per-user folder. A
    // cancelled dialog shows no box.
    const Case cases[] = {
        {"its own path", SaveChoice{path("set.abc"), 1}, path("set.abc")},
        {"another open file, spelt another way", SaveChoice{path("sub/../other.abc"), 1}, path("sub/../other.abc")},
        {"the trash file", SaveChoice{path("trash"), 1}, path("trash")},
        {"cancelled", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        dialog.answers = {c.choice};
        EXPECT_FALSE(saver.FichierEnregistrer(key, FileSaver::SaveAs));
        if (c.warnedPath.isEmpty()) {
            EXPECT_TRUE(prompter->shown.isEmpty());
        } else {
            ASSERT_EQ(prompter->shown.size(), 1);
            EXPECT_EQ(prompter->shown[0].text, c.warnedPath + "\r\n\r\n" + GetLangString("Msg", "<openSyn>"));
        }
        EXPECT_EQ(node(key)->image, "fileabcm");
        EXPECT_EQ(node(key)->tag, path("set.abc"));
    }
    EXPECT_EQ(readBytes(path("set.abc")), kSetOnDisk);
    EXPECT_EQ(readBytes(path("other.abc")), kSetOnDisk);
    // A refused choice never creates the trash file.
    EXPECT_FALSE(QFile::exists(path("trash")));
}

TEST_F(FilesTest, SaveAsMakesTheFileThatOfItsNewPath)
{
    const QString key = openBytes("set.abc", kSetOnDisk, true);
    library.store().setImage(node(key + "_tune1"), "tunem");
    closer.SetFlagModifFile(key);
    recents.RecentAjouter(path("set.abc"));
    // Set.abc differs from set.abc only in letter case.
    dialog.answers = {SaveChoice{path("Set.abc"), 1}};
    gKFileCur = key;

    // On a read-only file, Save asks for a path with the current path suggested, as the check
    // below shows.
    EXPECT_TRUE(saver.mnu_save_Click(FileSaver::Save)) << "read-only: Save becomes Save As";
    ASSERT_EQ(dialog.shown.size(), 1);
    EXPECT_EQ(dialog.shown[0].suggestedName, path("set.abc"));
    EXPECT_EQ(node(key)->tag, path("Set.abc")) << "letter case tells paths apart";
    EXPECT_EQ(node(key)->text, "Set [Set.abc]");
    EXPECT_EQ(node(key)->image, "fileabc");
    // The tune loses its modified image along with the file.
    EXPECT_EQ(node(key + "_tune1")->image, "tune");
    // The new path goes first in the recent list and the old one second.
    EXPECT_EQ(recents.entries().mid(0, 2), QStringList({path("Set.abc"), path("set.abc")}));
    // The old file is untouched, and the new one is written with the header and creator line.
    EXPECT_EQ(readBytes(path("set.abc")), kSetOnDisk);
    EXPECT_TRUE(readBytes(path("Set.abc")).startsWith("%abc\r\n%%abc-creator"));
}

TEST_F(FilesTest, ANewFileIsOfferedTheFirstFreeNewFileName)
{
    useSettings({{"dirDef", path("tunes")}});
    // NewAbcFile1.abc is taken, so the suggestion moves on to NewAbcFile2.abc.
    writeBytes(path("tunes/NewAbcFile1.abc"), "X:1");
    const QString key = *library.AddStringFile("<new>", "X:1\r\nT:New\r\nK:C\r\nabc", false, true, false);
    closer.SetFlagModifFile(key);
    // The first Save is cancelled and fails. The second answers mine.abc.
    dialog.answers = {std::nullopt, SaveChoice{path("tunes/mine.abc"), 1}};

    EXPECT_FALSE(saver.FichierEnregistrer(key, FileSaver::Save));
    EXPECT_TRUE(saver.FichierEnregistrer(key, FileSaver::Save));
    ASSERT_EQ(dialog.shown.size(), 2);
    // The suggestion is a bare name, and the folder is passed separately from the dirDef setting.
    EXPECT_EQ(dialog.shown[0].suggestedName, "NewAbcFile2.abc");
    EXPECT_EQ(dialog.shown[0].folder, path("tunes"));
    EXPECT_EQ(node(key)->tag, path("tunes/mine.abc"));
    EXPECT_EQ(node(key)->text, " [mine.abc]") << "an empty alias leaves the blank";
}

TEST_F(FilesTest, SavingTheTrashWritesACopyAndLeavesTheTrash)
{
    // _file0 is the trash. While it holds no tune, Save only asks the user to select a file.
    gKFileCur = "_file0";
    EXPECT_FALSE(saver.mnu_save_Click(FileSaver::Save));
    EXPECT_EQ(shownTexts(), QStringList({GetLangString("Msg", "<selectFile>")})) << "an empty trash";

    QString tune = "X:7\r\nT:Binned\r\nK:C\r\nabc";
    ASSERT_TRUE(library.AddStringTune(tune, "_file0", true));
    const QString captionBefore = node("_file0")->text;
    const QString tagBefore = node("_file0")->tag;
    // A Yes is queued for the prompter and the dialog supplies binned.abc.
    prompter->answers = {Prompter::Answer::Yes};
    dialog.answers = {SaveChoice{path("binned.abc"), 1}};

    EXPECT_TRUE(saver.mnu_save_Click(FileSaver::Save));
    EXPECT_TRUE(readBytes(path("binned.abc")).contains("X:7\r\nT:Binned\r\nK:C\r\nabc\r\n"));
    // The trash keeps its tag, caption and poub image, and no recent entry is added.
    EXPECT_EQ(node("_file0")->tag, tagBefore);
    EXPECT_EQ(node("_file0")->text, captionBefore);
    EXPECT_EQ(node("_file0")->image, "poub");
    EXPECT_EQ(recents.entries().first(), QString());
}

TEST_F(FilesTest, SettingsShapeTheWrittenText)
{
    QString tune = "X:3\r\nT:Trash";
    ASSERT_TRUE(library.AddStringTune(tune, "_file0", true));
    // The title holds an accented e and a literal backslash followed by n.
    const QString key = *library.AddStringFile(path("set.abc"),
                                               "%abc\r\n%%abc-alias A\r\nX:5\r\nT:Caf\u00e9 \\n\r\nK:C\r\nabc", false,
                                               true, false);
    struct Case
    {
        const char *why;
        QList<std::pair<QString, QString>> settings;
        QString kFile;
        QByteArray startsWith;
    };
    // noSaveHdrFile drops the header of an ordinary file, but the trash's %abc line is still
    // written. ABCstr writes the accented e as the mnemonic \'e and leaves the existing backslash
    // single.
    const Case cases[] = {
        {"defaults", {}, key, "%abc\r\n%%abc-creator"},
        {"header left out", {{"noSaveHdrFile", "1"}}, key, "X:5\r\nT:Caf\xC3\xA9 \\n\r\n"},
        {"the trash keeps its header", {{"noSaveHdrFile", "1"}}, "_file0", "%abc\r\n"},
        {"mnemonics, a backslash kept single", {{"noSaveHdrFile", "1"}, {"ABCstr", "1"}}, key,
         "X:5\r\nT:Caf\\'e \\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        useSettings(c.settings);
        // FichierSaveFromKey writes straight to the given path without any dialog.
        const Result<bool> written = saver.FichierSaveFromKey(c.kFile, path("out.abc"), {});
        ASSERT_TRUE(written && *written) << written.error().toStdString();
        EXPECT_TRUE(readBytes(path("out.abc")).startsWith(c.startsWith)) << readBytes(path("out.abc")).data();
        // Deleting the settings file lets the next case start from only its own settings.
        QFile::remove(path("fidcrest.ini"));
    }
}

TEST_F(FilesTest, SaveAllSavesModifiedFilesOnly)
{
    const QString plain = openBytes("plain.abc", kSetOnDisk);
    const QString modified = openBytes("modified.abc", kSetOnDisk);
    const QString readOnly = openBytes("readonly.abc", kSetOnDisk, true);
    const QString readOnlyModified = openBytes("readonlym.abc", kSetOnDisk, true);
    const QString fresh = *library.AddStringFile("<new>", "X:1\r\nT:New\r\nK:C\r\nabc", false, true, false);
    for (const QString &key : {modified, readOnlyModified, fresh})
        closer.SetFlagModifFile(key);
    // Only readonlym.abc and the new file need the dialog. The first is cancelled and the second
    // is given fresh.abc.
    dialog.answers = {std::nullopt, SaveChoice{path("fresh.abc"), 1}};

    saver.mnu_SaveAll_Click();

    ASSERT_EQ(dialog.shown.size(), 2);
    // The modified read-only file is offered under its own path. Once cancelled, it stays
    // unwritten and keeps filerom.
    EXPECT_EQ(dialog.shown[0].suggestedName, path("readonlym.abc"));
    EXPECT_NE(readBytes(path("modified.abc")), kSetOnDisk);
    for (const char *untouched : {"plain.abc", "readonly.abc", "readonlym.abc"})
        EXPECT_EQ(readBytes(path(untouched)), kSetOnDisk) << untouched;
    EXPECT_TRUE(readBytes(path("fresh.abc")).contains("T:New"));
    EXPECT_EQ(node(modified)->image, "fileabc");
    EXPECT_EQ(node(readOnlyModified)->image, "filerom");
    EXPECT_EQ(node(fresh)->image, "fileabc");
    EXPECT_EQ(node(plain)->image, "fileabc");
    EXPECT_EQ(node(readOnly)->image, "filero");
}

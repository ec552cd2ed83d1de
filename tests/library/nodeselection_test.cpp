/*
 * Tests nodeKindOf, which classifies a node by its key text, and decideNodeSelection, which turns
 * a selected key into a NodeSelection. The selection holds the current tune and file, the editor
 * text and the line to highlight, score and search flags, file information blocks for a file node,
 * and the trash panel for a trashed tune. The fixture adds one file with the alias Reels and two
 * tunes, X:1 and X:3. The constants hold the editor texts expected back for those tunes and the
 * header, and a trashed tune text with a placeholder for its source path.
 */
#include "library/nodeselection.h"

#include "libraryfixture.h"
#include "testpaths.h"

#include <QFile>

namespace {

const QString kSilverSpear = "X:1\r\nT:Silver Spear\r\nK:D\r\nFA A2 | FA A2 |\r\n";
const QString kTwice = "X:3\r\nT:Twice\r\nK:D\r\nABc\r\nABc\r\n";
const QString kHeader = "%abc\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n%%abc-alias Reels\r\n";
// addTrashTune fills %1 with a source path. The trash panel cases expect that path and this date
// back from the mark lines.
const QString kTrashedTune = "X:7\r\n%~~~EX~~~%1\r\n%~~~LE~~~14/12/2026 06:40:00\r\nT:Trashed\r\nK:C\r\nabc";

} // namespace

// Trash keys starting "_file0" are checked first. Tune parts come before the file groups:
// "_file1_bdyFile_tune4_hdrTune_lg1" contains both "_bdyFile" and "_hdrTune" and is a TuneHeader.
// "_file10" and "_file100_tune1" show that the file number may have several digits. Matching is
// case-sensitive, so "Abc" is None.
TEST(NodeKind, IsToldFromTheKeyInAFixedOrder)
{
    struct Case
    {
        const char *key;
        NodeKind kind;
    };
    const Case cases[] = {
        {"_file0_bdyFile_tune1", NodeKind::TrashTune},
        {"_file0_tune2_hdrTune_lgex", NodeKind::TrashTune},
        {"_file0", NodeKind::TrashOther},
        {"_file0_hdrFile_lgIDpoubelle", NodeKind::TrashOther},
        {"_file0_bdyFile", NodeKind::TrashOther},
        {"_file1_tune1_bdyTune_lg3", NodeKind::TuneBody},
        {"_file1_tune1_hdrTune", NodeKind::TuneHeader},
        {"_file1_tune1", NodeKind::Tune},
        {"_file1_bdyFile_tune4", NodeKind::Tune},
        {"_file1_bdyFile_tune4_hdrTune_lg1", NodeKind::TuneHeader},
        {"_file1_hdrFile_lgalias", NodeKind::FileHeader},
        {"_file1_bdyFile", NodeKind::FileBody},
        {"_file1", NodeKind::File},
        {"_file10", NodeKind::File},
        {"_file100_tune1", NodeKind::Tune},
        {"abc", NodeKind::Root},
        {"Abc", NodeKind::None},
        {"", NodeKind::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(nodeKindOf(QLatin1String(c.key)), c.kind);
    }
}

class NodeSelectionTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        fileKey = addFile({"%abc", "%%abc-alias Reels", "X:1", "T:Silver Spear", "K:D", "FA A2 | FA A2 |",
                           "X:3", "T:Twice", "K:D", "ABc", "ABc"});
    }

    // Expects the selection to succeed and returns a default NodeSelection if it fails, so later
    // checks still run.
    NodeSelection select(const QString &key) const
    {
        const Result<NodeSelection> selection = decideNodeSelection(library, key);
        EXPECT_TRUE(selection) << selection.error().toStdString();
        return selection ? *selection : NodeSelection();
    }

    QString addTrashTune(const QString &sourcePath)
    {
        QString text = kTrashedTune.arg(sourcePath);
        // "_file0" is the trash file's key, so the tune lands in the trash.
        const Result<QString> key = library.AddStringTune(text, "_file0", true);
        EXPECT_TRUE(key) << key.error().toStdString();
        return key ? *key : QString();
    }

    QString fileKey;
};

TEST_F(NodeSelectionTest, EachKindMakesItsNodeCurrentAndShowsItsText)
{
    QString added = "X:9\r\nT:Added\r\nK:G\r\nGAB";
    // A tune added after the file was read is keyed under the body group, as
    // "_file1_bdyFile_tune1". Tunes read with the file have keys like "_file1_tune1".
    ASSERT_EQ(*library.AddStringTune(added, fileKey), "_file1_bdyFile_tune1");
    const QString addedText = "X:9\r\nT:Added\r\nK:G\r\nGAB\r\n";

    struct Case
    {
        const char *why;
        QString key;
        QString tuneKey;
        QString fileKey;
        QString editorText;
        int selectedAt;   // -1: nothing selected
        QString selected;
        bool showsScore;
        QString title;
    };
    // The number after "_lg" is the line's index in the tune text, counting X: as 0. Offsets count
    // characters of the editor text: "K:D" starts at 21, the 5 characters of "X:1\r\n" plus the 16
    // of the title line. The second "ABc", lg4, still resolves to offset 19, the first copy.
    const Case cases[] = {
        {"a tune shows its text, nothing selected", "_file1_tune1", "_file1_tune1", "_file1", kSilverSpear, -1, {},
         true, "[1] Silver Spear "},
        {"a tune header line selects its line", "_file1_tune1_hdrTune_lg2", "_file1_tune1", "_file1", kSilverSpear,
         21, "K:D", true, "[1] Silver Spear "},
        {"a tune body line selects its line", "_file1_tune1_bdyTune_lg3", "_file1_tune1", "_file1", kSilverSpear, 26,
         "FA A2 | FA A2 |", true, "[1] Silver Spear "},
        {"a repeated line selects its first occurrence", "_file1_tune2_bdyTune_lg4", "_file1_tune2", "_file1",
         kTwice, 19, "ABc", true, "[3] Twice "},
        {"a group's caption is not in the text", "_file1_tune1_hdrTune", "_file1_tune1", "_file1", kSilverSpear, -1,
         {}, true, "[1] Silver Spear "},
        {"a tune added after reading is a tune", "_file1_bdyFile_tune1", "_file1_bdyFile_tune1", "_file1", addedText,
         -1, {}, true, "[9] Added "},
        {"and its lines are tune lines", "_file1_bdyFile_tune1_hdrTune_lg1", "_file1_bdyFile_tune1", "_file1",
         addedText, 5, "T:Added", true, "[9] Added "},
        {"a file header line shows the header", "_file1_hdrFile_lgalias", {}, "_file1", kHeader, 52,
         "%%abc-alias Reels", true, "Fiddlecrest"},
        {"the file header group", "_file1_hdrFile", {}, "_file1", kHeader, -1, {}, true, "Fiddlecrest"},
        {"the file body group empties the editor", "_file1_bdyFile", {}, "_file1", {}, -1, {}, false,
         "Fiddlecrest"},
        {"the root clears both keys", "abc", {}, {}, {}, -1, {}, false, "Fiddlecrest"},
        {"the trash node", "_file0", {}, "_file0", {}, -1, {}, false, "Fiddlecrest"},
        {"a trash header line is the trash", "_file0_hdrFile_lgabc", {}, "_file0", {}, -1, {}, false,
         "Fiddlecrest"},
        {"the trash body group is the trash", "_file0_bdyFile", {}, "_file0", {}, -1, {}, false, "Fiddlecrest"},
    };
    // A selection colours the text as ABC whenever there is editor text. It resets the score page
    // and marks search matches only when a tune is current, and it gives a file path only for the
    // file on disk.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const NodeSelection selection = select(c.key);
        EXPECT_EQ(selection.tuneKey, c.tuneKey);
        EXPECT_EQ(selection.fileKey, c.fileKey);
        ASSERT_TRUE(selection.editorText);
        EXPECT_EQ(*selection.editorText, c.editorText);
        EXPECT_EQ(selection.colourAsAbc, !c.editorText.isEmpty());
        ASSERT_EQ(selection.selectedLine.has_value(), c.selectedAt >= 0);
        if (selection.selectedLine) {
            EXPECT_EQ(selection.selectedLine->first, c.selectedAt);
            EXPECT_EQ(c.editorText.mid(c.selectedAt, selection.selectedLine->second), c.selected);
        }
        EXPECT_EQ(selection.refreshScore, c.showsScore);
        EXPECT_EQ(selection.resetScorePage, !c.tuneKey.isEmpty());
        EXPECT_EQ(selection.markSearchMatches, !c.tuneKey.isEmpty());
        EXPECT_FALSE(selection.trashPanel);
        EXPECT_TRUE(selection.fileInformation.isEmpty());
        EXPECT_EQ(selection.title, c.title);
        EXPECT_EQ(selection.filePath, c.fileKey == u"_file1" ? "/home/u/Music/set.abc" : "");
    }
}

TEST_F(NodeSelectionTest, AKeyThatNamesNoNodeChangesNothing)
{
    // An empty key, a file that does not exist, a line index past the tune's end and a wrongly
    // cased root all fail with an error that names the key.
    for (const char *key : {"", "_file9_tune1", "_file1_tune1_bdyTune_lg99", "ABC"}) {
        SCOPED_TRACE(key);
        const Result<NodeSelection> selection = decideNodeSelection(library, QLatin1String(key));
        ASSERT_FALSE(selection);
        EXPECT_TRUE(selection.error().contains(QLatin1String(key)));
    }
}

// Three files: one on disk holding the 5 bytes "X:1\r\n", one never saved ("<new>"), and one whose
// path was never written. The file block is blue and the backup block grey. Size and modified
// lines appear only when the file exists on disk; the backup is looked up as the path plus ".BAK".
TEST_F(NodeSelectionTest, FileNodeShowsTheFileAndItsBackup)
{
    const QString path = folder.filePath("reels.abc");
    writeBytes(path, "X:1\r\n");
    const QString onDisk = addFile({"%%abc-alias Jigs", "X:1", "T:a", "a"}, path);
    const QString neverSaved = addFile({"X:1", "T:a", "a"}, "<new>");
    const QString gone = addFile({"X:1", "T:a", "a"}, folder.filePath("gone.abc"));
    const QString fileHeading = "\r\n ------ ABC FILE -------\r\n";
    const QString backupHeading = " --- ABC BACKUP FILE ---\r\n";

    struct Case
    {
        const char *why;
        QString key;
        QByteArray backup;   // written as <path>.BAK when not empty
        QString fileBlockStart;
        QString fileSize;    // empty: no size and date lines
        QString backupStart;
        QString backupSize;
    };
    const Case cases[] = {
        {"a file without a backup copy", onDisk, {},
         fileHeading + " Alias    : Jigs\r\n Path     : " + path + "\r\n", " Size     : 5 Bytes\r\n",
         backupHeading + "  (none)", {}},
        {"a file with its backup copy", onDisk, "X:1",
         fileHeading + " Alias    : Jigs\r\n Path     : " + path + "\r\n", " Size     : 5 Bytes\r\n",
         backupHeading + " Path     : " + path + ".BAK\r\n", " Size     : 3 Bytes\r\n"},
        {"a file never saved has no size or date", neverSaved, {},
         fileHeading + " Alias    : \r\n Path     : <new>\r\n", {}, backupHeading + "  (none)", {}},
        {"a file gone from disk has no size or date", gone, {},
         fileHeading + " Alias    : \r\n Path     : " + folder.filePath("gone.abc") + "\r\n", {},
         backupHeading + "  (none)", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // The backup is removed before each case, so one case's .BAK cannot leak into the next.
        QFile::remove(path + ".BAK");
        if (!c.backup.isEmpty())
            writeBytes(path + ".BAK", c.backup);
        const NodeSelection selection = select(c.key);
        EXPECT_EQ(selection.fileKey, c.key);
        EXPECT_TRUE(selection.tuneKey.isEmpty());
        EXPECT_EQ(selection.editorText, QString());
        EXPECT_FALSE(selection.colourAsAbc);
        EXPECT_FALSE(selection.refreshScore);
        ASSERT_EQ(selection.fileInformation.size(), 2);

        const ColouredText &file = selection.fileInformation[0];
        EXPECT_EQ(file.colour, QColor(0, 0, 255));
        EXPECT_TRUE(file.text.startsWith(c.fileBlockStart)) << file.text.toStdString();
        EXPECT_TRUE(file.text.endsWith("\r\n\r\n"));
        EXPECT_EQ(file.text.contains(" Size "), !c.fileSize.isEmpty());
        EXPECT_EQ(file.text.contains(" Modified : "), !c.fileSize.isEmpty());
        if (!c.fileSize.isEmpty()) {
            EXPECT_TRUE(file.text.mid(c.fileBlockStart.size()).startsWith(c.fileSize));
        }

        const ColouredText &backup = selection.fileInformation[1];
        EXPECT_EQ(backup.colour, QColor(150, 150, 150));
        EXPECT_TRUE(backup.text.startsWith(c.backupStart)) << backup.text.toStdString();
        if (!c.backupSize.isEmpty()) {
            EXPECT_TRUE(backup.text.mid(c.backupStart.size()).startsWith(c.backupSize));
            EXPECT_TRUE(backup.text.endsWith("\r\n\r\n"));
        }
    }
}

// Every node of a trashed tune opens the same panel, while the selection's own tune key stays
// empty and the trash is the current file. The restore targets are the two files outside the
// trash, with the alias leading the caption when there is one. A tune without mark lines has an
// empty source and date, and its source does not count as existing.
TEST_F(NodeSelectionTest, TrashTuneShowsThePanelAndEmptiesTheEditor)
{
    const QString source = folder.filePath("source.abc");
    writeBytes(source, "X:1\r\n");
    const QString present = addTrashTune(source);
    const QString gone = addTrashTune(folder.filePath("gone.abc"));
    QString unmarkedText = "X:7\r\nT:Trashed\r\nK:C\r\nabc";
    const QString unmarked = *library.AddStringTune(unmarkedText, "_file0", true);
    addFile({"X:1", "T:a", "a"}, "/home/u/Music/jigs.abc");

    struct Case
    {
        const char *why;
        QString key;
        QString tuneKey;
        QString sourcePath;
        bool sourceExists;
        QString deletedAt;
    };
    const QString date = "14/12/2026 06:40:00";
    const Case cases[] = {
        {"the tune node", present, present, source, true, date},
        {"a mark line of the tune", present + "_hdrTune_lgle", present, source, true, date},
        {"the tune's body group", gone + "_bdyTune", gone, folder.filePath("gone.abc"), false, date},
        {"a tune without marks can still be deleted", unmarked, unmarked, {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const NodeSelection selection = select(c.key);
        EXPECT_EQ(selection.kind, NodeKind::TrashTune);
        EXPECT_TRUE(selection.tuneKey.isEmpty());
        EXPECT_EQ(selection.fileKey, "_file0");
        EXPECT_EQ(selection.editorText, QString());
        ASSERT_TRUE(selection.trashPanel);
        const TrashPanelContent &panel = *selection.trashPanel;
        EXPECT_EQ(panel.tuneKey, c.tuneKey);
        EXPECT_EQ(panel.tuneCaption, "[7] Trashed ");
        EXPECT_EQ(panel.sourcePath, c.sourcePath);
        EXPECT_EQ(panel.sourceExists, c.sourceExists);
        EXPECT_EQ(panel.deletedAt, c.deletedAt);
        ASSERT_EQ(panel.restoreTargets.size(), 2);
        EXPECT_EQ(panel.restoreTargets[0].caption, "Reels [set.abc]");
        EXPECT_EQ(panel.restoreTargets[1].caption, "[jigs.abc]");
        EXPECT_NE(panel.restoreTargets[0].fileKey, panel.restoreTargets[1].fileKey);
        EXPECT_TRUE(selection.trashHoldsTunes);
    }
}

// currentFileModified follows the file node's image: after it is set to "filerom", both a tune and
// the file report modified, but the root does not. trashHoldsTunes turns true once a tune is in
// the trash.
TEST_F(NodeSelectionTest, SaveStatesFollowTheFileAndTheTrash)
{
    EXPECT_FALSE(select("_file1_tune1").currentFileModified);
    EXPECT_FALSE(select("_file0").trashHoldsTunes);

    library.store().setImage(node(fileKey), "filerom");
    EXPECT_TRUE(select("_file1_tune1").currentFileModified);
    EXPECT_TRUE(select("_file1").currentFileModified);
    EXPECT_FALSE(select("abc").currentFileModified);

    addTrashTune("/nowhere.abc");
    EXPECT_TRUE(select("_file0").trashHoldsTunes);
}

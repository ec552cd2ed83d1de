/*
 * Tests saving a tune list as SavedTune entries, encoding it to text and finding the tunes again
 * in a later library. restored() plays the part of the next start: it builds a fresh Library,
 * reopens the files from disk in a chosen order, decodes the text and maps each entry to a key
 * with tuneKeysOf. The tests cover reopening files in another order, entries whose file changed or
 * is not open, encoding awkward characters, which keys can be saved at all, and matching files by
 * canonical path.
 */
#include "search/savedtunelist.h"
#include "../mainwindow/shutdownfixture.h"

#include <algorithm>
#include <random>

namespace {
// Gives "Tune 1" to "Tune count", so the two files in the sixty-tune test share titles. A count of
// zero or less gives an empty list.
QStringList numberedTitles(int count)
{
    QStringList titles;
    for (int i = 1; i <= count; ++i)
        titles << QStringLiteral("Tune %1").arg(i);
    return titles;
}
} // namespace

class SavedTuneListTest : public ShutdownTest
{
protected:
    // The tune list as the next start finds it: a new library that opens
    // the files from disk in the given order.
    QStringList restored(const QString &contents, const QStringList &fileNames)
    {
        // A separate library, so the only things carried over from the fixture's library are the
        // files on disk and the encoded text.
        Library next;
        EXPECT_TRUE(next.createRootAndTrash(trashPath()));
        for (const QString &name : fileNames) {
            const QString path = folder.filePath(name);
            // Reads the file as it is on disk now, so any rewrite made after saving is what this
            // library sees.
            EXPECT_TRUE(next.AddStringFile(path, QString::fromUtf8(readBytes(path)), false, true, false));
        }
        QStringList texts;
        // An entry that matches no tune gives no key, so the result can be shorter than the saved
        // list.
        for (const QString &key : tuneKeysOf(next, decodeSavedTunes(contents)))
            texts << *next.GetStringTune(key);
        return texts;
    }

    // Dereferences each lookup, so every key must name a tune in the fixture's library.
    QStringList tuneTexts(const QStringList &keys) const
    {
        QStringList texts;
        for (const QString &key : keys)
            texts << *library.GetStringTune(key);
        return texts;
    }
};

TEST_F(SavedTuneListTest, SixtyTunesComeBackWholeWhenFilesReopenInAnotherOrder)
{
    start();
    // Both files hold titles "Tune 1" onward, so matching by title alone could not tell a reel
    // from a jig.
    const QString reels = openFile("reels.abc", numberedTitles(45));
    const QString jigs = openFile("jigs.abc", numberedTitles(15));
    QStringList list;
    for (int i = 1; i <= 45; ++i)
        list << reels + QStringLiteral("_tune%1").arg(i);
    for (int i = 1; i <= 15; ++i)
        list << jigs + QStringLiteral("_tune%1").arg(i);
    // A fixed seed gives the same mixed order on every run.
    std::shuffle(list.begin(), list.end(), std::mt19937(7));

    const QString contents = encodeSavedTunes(savedTunesOf(library, list));
    // The texts are taken from the current library before the restore, so the comparison is entry
    // by entry in list order.
    const QStringList expected = tuneTexts(list);
    ASSERT_EQ(expected.size(), 60);
    // The files are reopened jigs first, so each file's key changes.
    EXPECT_EQ(restored(contents, {"jigs.abc", "reels.abc"}), expected)
        << "the reels file is _file2 at the next start: its tunes are found by identity, not by key or index";
}

TEST_F(SavedTuneListTest, EntriesThatNoLongerMatchTheirFileAreSkipped)
{
    start();
    const QString set = openFile("set.abc", {"Kesh", "Butterfly", "Banish Misfortune", "Cliffs"});
    const QString other = openFile("other.abc", {"Swallowtail"});
    // Four entries: set's tunes 1, 2 and 4, with other.abc's only tune between them.
    const QStringList list = {set + "_tune1", set + "_tune2", other + "_tune1", set + "_tune4"};
    const QString contents = encodeSavedTunes(savedTunesOf(library, list));

    // Only tune 2's title changes, so its entry no longer matches while tunes 1 and 4 still do.
    writeBytes(folder.filePath("set.abc"), tunesText({"Kesh", "The Butterfly", "Banish Misfortune", "Cliffs"}).toUtf8());
    const QStringList back = restored(contents, {"set.abc"});
    ASSERT_EQ(back.size(), 2) << "the renamed tune and the tune of a file not open are skipped";
    EXPECT_TRUE(back[0].contains("T:Kesh"));
    EXPECT_TRUE(back[1].contains("T:Cliffs"));

    // The file shrinks to two tunes: place 2 now holds Cliffs instead of Butterfly, and place 4 no
    // longer exists. other.abc is reopened this time, so Swallowtail comes back.
    writeBytes(folder.filePath("set.abc"), tunesText({"Kesh", "Cliffs"}).toUtf8());
    const QStringList shorter = restored(contents, {"set.abc", "other.abc"});
    ASSERT_EQ(shorter.size(), 2) << "a place that holds another tune, or none, is skipped";
    EXPECT_TRUE(shorter[0].contains("T:Kesh"));
    EXPECT_TRUE(shorter[1].contains("T:Swallowtail"));
}

TEST(SavedTuneText, FieldsSurviveWhateverTheyHold)
{
    const QList<SavedTune> tunes = {
        {"/home/u/a|b,c%20 d.abc", 3, "12", "[12] Tom's | jig, 100% "},
        {"/home/u/Valses à trois temps.abc", 0, "1", " [1] "},
    };
    const QString text = encodeSavedTunes(tunes);
    // The first entry's path and caption both contain '|', yet the whole text has just one, so the
    // field contents must be encoded.
    EXPECT_EQ(text.count(u'|'), 1);
    EXPECT_FALSE(text.contains(u' ')) << "the settings file trims values";
    EXPECT_EQ(decodeSavedTunes(text), tunes);
    EXPECT_EQ(encodeSavedTunes({}), "");
    EXPECT_TRUE(decodeSavedTunes("").isEmpty());
    // A text of bare numbers does not decode into any entry.
    EXPECT_TRUE(decodeSavedTunes("3|17|4").isEmpty()) << "an index list of an earlier run gives nothing";
}

TEST_F(SavedTuneListTest, OnlyTunesOfSavedFilesHaveAnIdentity)
{
    start();
    const QString saved = openFile("set.abc", {"Kesh"});
    // A file added under "<new>" rather than a path on disk serves as the unsaved file.
    const QString draft = library.AddStringFile("<new>", tunesText({"Draft"}), false, true, false).value();
    EXPECT_TRUE(savedTuneOf(library, saved + "_tune1"));
    EXPECT_FALSE(savedTuneOf(library, draft + "_tune1"));
    EXPECT_FALSE(savedTuneOf(library, saved)) << "a file node is no tune";
    // The _hdrTune suffix names a group node, not a tune.
    EXPECT_FALSE(savedTuneOf(library, saved + "_tune1_hdrTune")) << "nor a group";
    EXPECT_FALSE(savedTuneOf(library, "_file9_tune1"));
}

// Two paths name one file when their canonical paths agree; a file gone from
// disk is found only by the path it was opened with.
TEST_F(SavedTuneListTest, AnEntryFindsItsFileByAnyPathThatNamesIt)
{
    start();
    ASSERT_TRUE(QDir(folder.path()).mkpath("sets/old"));
    // "link" points at "sets", so link/set.abc reaches the same file as sets/set.abc.
    ASSERT_TRUE(QFile::link(folder.filePath("sets"), folder.filePath("link")));
    const QString set = openFile("sets/set.abc", {"Kesh"});
    const QString gone = openFile("gone.abc", {"Butterfly"});
    const SavedTune kesh = savedTuneOf(library, set + "_tune1").value();
    const SavedTune butterfly = savedTuneOf(library, gone + "_tune1").value();
    // Deletes gone.abc, so only the exact path string it was opened with can still match it.
    ASSERT_TRUE(QFile::remove(butterfly.path));
    // A different file that shares the name set.abc, at the top of the folder.
    writeBytes(folder.filePath("set.abc"), tunesText({"Kesh"}).toUtf8());

    const struct
    {
        // Shown by SCOPED_TRACE when a case fails.
        const char *why;
        SavedTune saved;
        bool found;
    } cases[] = {
        {"the path it was opened with", kesh, true},
        {"the same path spelt another way", {folder.filePath("sets/old/../set.abc"), 0, "1", kesh.caption}, true},
        {"a path through a link", {folder.filePath("link/set.abc"), 0, "1", kesh.caption}, true},
        {"a file of that name elsewhere", {folder.filePath("set.abc"), 0, "1", kesh.caption}, false},
        {"a file gone from disk, by its own path", butterfly, true},
        {"a file gone from disk, spelt another way", {folder.filePath("sets/../gone.abc"), 0, "1", butterfly.caption},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // tuneKeysOf gives one key when the entry is found and none when it is not.
        EXPECT_EQ(tuneKeysOf(library, {c.saved}).size(), c.found ? 1 : 0);
    }
}

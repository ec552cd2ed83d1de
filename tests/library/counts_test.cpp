/*
 * Checks the captions that Library keeps on its nodes. They show the tune count of a file body and
 * of the trash, the file count on the root and the progress of a read. The test also checks how
 * the trash is made fresh, or read from an existing trash file with its identification lines.
 */
#include "libraryfixture.h"

#include "testpaths.h"

TEST_F(LibraryTest, BodyCaptionsCountTheirTunes)
{
    // Body captions read as the body text followed by a count in brackets: "empty" for none, "1
    // tune" for one, and "n tunes" for more.
    const QString body = texts.fileBody + " (";
    struct Case
    {
        const char *why;
        QStringList lines;
        QString caption;
    };
    const Case cases[] = {
        {"none", {"%abc"}, body + texts.empty + ")"},
        {"one", {"X:1", "a"}, body + "1 " + texts.tune + ")"},
        {"several", {"X:1", "a", "X:2", "b", "X:3", "c"}, body + "3 " + texts.tunes + ")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = addFile(c.lines);
        EXPECT_EQ(node(key + "_bdyFile")->text, c.caption);
        // The file is removed so the next case is counted on its own.
        library.store().remove(node(key));
    }
}

TEST_F(LibraryTest, TrashCaptionCountsAndTurnsBold)
{
    const QString empty = " (" + texts.empty + ")";
    EXPECT_EQ(node("_file0")->text, texts.trashbox + empty);
    EXPECT_EQ(node("_file0_bdyFile")->text, texts.contents + empty);
    EXPECT_FALSE(node("_file0")->bold);

    // A trash tune carries a %~~~EX~~~ line with the path it came from.
    QString tune = "X:1\r\n%~~~EX~~~/a.abc\r\nabc";
    ASSERT_TRUE(library.AddStringTune(tune, "_file0", true));
    ASSERT_TRUE(library.CompterTunesDansFichier("_file0"));
    EXPECT_EQ(node("_file0")->text, texts.trashbox + " (1 " + texts.tune + ")");
    // The trash caption turns bold once it holds a tune.
    EXPECT_TRUE(node("_file0")->bold);
    // Counting an unknown file key fails.
    EXPECT_FALSE(library.CompterTunesDansFichier("_file9"));
}

TEST_F(LibraryTest, RootCaptionCountsFilesAndSwitchesSaveAll)
{
    observer.saveAll.clear();
    library.CompterFiles();
    EXPECT_EQ(node("abc")->text, "Fiddlecrest (0 " + texts.files + ")");
    addFile({"X:1", "a"}, "/a.abc");
    EXPECT_EQ(node("abc")->text, "Fiddlecrest (1 " + texts.file + ")");
    addFile({"X:1", "a"}, "/b.abc");
    EXPECT_EQ(node("abc")->text, "Fiddlecrest (2 " + texts.files + ")");
    library.store().remove(node("_file1"));
    library.store().remove(node("_file2"));
    library.CompterFiles();
    EXPECT_EQ(node("abc")->text, "Fiddlecrest (0 " + texts.files + ")");
    // Each count reports once whether save-all applies: false with no files, true with one or two,
    // and false again once both are removed.
    EXPECT_EQ(observer.saveAll, QList<bool>({false, true, true, false}));
}

TEST_F(LibraryTest, ReadingShowsProgressAndHidesItAtTheEnd)
{
    observer.captions.clear();
    addFile({"X:1", "a", "X:2", "b"});
    // A read shows "Load..." and then "Build...", with the maximum and final value at the file's
    // tune count of 2, and hides the progress at the end.
    EXPECT_EQ(observer.captions, QStringList({"Load...", "Build..."}));
    EXPECT_EQ(observer.lastMaximum, 2);
    EXPECT_EQ(observer.lastValue, 2);
    EXPECT_FALSE(observer.visible);
}

TEST(LibraryTrash, FreshTrashHasItsIdentificationLines)
{
    ScriptedPrompter::install();
    gCreatorLine = "%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]";
    QTemporaryDir folder;
    Library library;
    ASSERT_TRUE(library.createRootAndTrash(folder.filePath("trash")));
    const LibraryNode *header = library.store().node("_file0_hdrFile");
    ASSERT_NE(header, nullptr);
    QStringList keys;
    for (const auto &line : header->children)
        keys.append(line->key + "=" + line->text);
    // A fresh trash gets three header lines with named keys: %abc, the current creator line and
    // the trash identification line.
    EXPECT_EQ(keys, QStringList({"_file0_hdrFile_lgabc=%abc", "_file0_hdrFile_lgcreator=" + gCreatorLine,
                                 "_file0_hdrFile_lgIDpoubelle=%Poubelle d'Fiddlecrest"}));
    EXPECT_EQ(library.store().node("abc")->firstChild()->key, "_file0");
    EXPECT_TRUE(library.store().node("abc")->expanded);
    // The trash has an empty file path, though GetPathFile still succeeds.
    EXPECT_EQ(*library.GetPathFile("_file0"), "");
}

TEST(LibraryTrash, TrashFileIsReadIntoTheTrash)
{
    ScriptedPrompter *prompter = ScriptedPrompter::install();
    gCreatorLine = "%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]";
    QTemporaryDir folder;
    // The trash file uses LF line endings and an old creator line. Its two tunes carry the
    // %~~~EX~~~ and %~~~LE~~~ lines.
    writeBytes(folder.filePath("trash"),
               "%abc\n%%abc-creator Fiddlecrest 0.9 [old]\n%Poubelle d'Fiddlecrest\n\n"
               "X:1\n%~~~EX~~~/home/u/a.abc\n%~~~LE~~~14/12/2026 10:00\nT:Gone\nK:G\nabc\n\n"
               "X:2\n%~~~EX~~~/home/u/b.abc\nT:Also\nabc\n");
    Library library;
    ASSERT_TRUE(library.createRootAndTrash(folder.filePath("trash")));
    const NodeStore &store = library.store();
    EXPECT_EQ(store.node("_file0_hdrFile")->childCount(), 3);
    // Read from a file, the identification line gets the numbered key lg3, while the creator line
    // is matched and replaced by the current gCreatorLine.
    EXPECT_EQ(store.node("_file0_hdrFile_lg3")->text, "%Poubelle d'Fiddlecrest");
    EXPECT_EQ(store.node("_file0_hdrFile_lgcreator")->text, gCreatorLine);
    EXPECT_EQ(store.node("_file0_tune2_hdrTune_lgex")->text, "%~~~EX~~~/home/u/b.abc");
    EXPECT_EQ(store.node("_file0_tune1_hdrTune_lgle")->text, "%~~~LE~~~14/12/2026 10:00");
    // The trash is bold because it now holds tunes.
    EXPECT_TRUE(store.node("_file0")->bold);
    EXPECT_TRUE(prompter->prompts.isEmpty()) << "the trash is never asked for an alias";
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(store.node("_file0_hdrFile_lgalias"), nullptr);
}

/*
 * Tests TuneTrash: sending tunes to the trash file, restoring them to their origin or to a chosen
 * file, deleting them for good and emptying the trash. A trashed tune is written to the trash file
 * on disk with two mark lines after its X: line, one with the origin path and one with a date. The
 * trash file node is shown bold while it holds tunes. A restore removes those two lines and adds
 * the tune to an open file, opening a closed origin first through the fixture's opener, and
 * rewrites the trash file without the tune. Several tests build a second Library from the trash
 * file to check what a restart reads back.
 */
#include "tunecommandsfixture.h"

#include "library/nodecolours.h"
#include "library/tunetrash.h"

#include <QRegularExpression>

class TuneTrashTest : public TuneCommandsTest
{
protected:
    // The trash's tunes are the body children of the file keyed "_file0".
    QStringList trashTunes() const { return tunes("_file0"); }

    // The trash file with its date marks reduced to "%~~~LE~~~<date>".
    QString trashFileWithoutDates() const
    {
        // Matches the mark and the rest of its line up to the carriage return, so no date reaches
        // the comparisons.
        static const QRegularExpression date(QStringLiteral("%~~~LE~~~[^\r]*"));
        return trashFileText().replace(date, QStringLiteral("%~~~LE~~~<date>"));
    }

    QString trashHeader() const
    {
        // The trash file starts with these lines even when it holds no tune, as the emptied-trash
        // checks show.
        return "%abc\r\n" + gCreatorLine + "\r\n%Poubelle d'Fiddlecrest\r\n\r\n";
    }

    TuneTrash trash{library, saver, view, view};
};

TEST_F(TuneTrashTest, ATuneSentToTheTrashIsInTheTrashFileWithItsMarksAndLeavesItsFile)
{
    const QString seven = tune(fileA, 1);
    // No question is asked, and the trash is the destination.
    ASSERT_TRUE(trash.DelTune(seven, false, true));
    EXPECT_EQ(tunes(fileA).size(), 2);
    EXPECT_EQ(view.modified, QStringList{fileA});
    EXPECT_EQ(view.selected, QStringList{fileA});
    ASSERT_EQ(trashTunes().size(), 1);
    // The origin read back from the trash tune is the full path of a.abc.
    EXPECT_EQ(TuneTrash::originPath(library, trashTunes()[0]), path("a.abc"));
    // In the trash file the origin mark comes right after the X: line, then the date mark, then
    // the tune's other lines.
    EXPECT_EQ(trashFileWithoutDates(), trashHeader() + "X:7\r\n%~~~EX~~~" + path("a.abc")
                                           + "\r\n%~~~LE~~~<date>\r\nT:Seven\r\nK:G\r\nBcd\r\n\r\n\r\n");
    // A trash that holds tunes shows its file node bold.
    EXPECT_TRUE(node("_file0")->bold);
}

TEST_F(TuneTrashTest, TheTrashComesBackAfterARestart)
{
    ASSERT_TRUE(trash.DelTune(tune(fileA, 0), false, true));
    // The date line is kept to check that a restart reads it back unchanged.
    const QString dateLine = node(trashTunes()[0] + "_hdrTune_lgle")->text;

    Library restarted;
    restarted.setObserver(&observer);
    ASSERT_TRUE(restarted.createRootAndTrash(FileSaver::trashFilePath()));
    const LibraryNode *trashBody = restarted.store().node("_file0_bdyFile");
    ASSERT_EQ(trashBody->childCount(), 1);
    const QString restored = trashBody->firstChild()->key;
    EXPECT_EQ(TuneTrash::originPath(restarted, restored), path("a.abc"));
    EXPECT_EQ(restarted.store().node(restored + "_hdrTune_lgle")->text, dateLine);

    FileSaver restartedSaver(restarted, dialog, recents);
    TuneTrash restartedTrash(restarted, restartedSaver, view, view);
    LibraryTarget restartedTarget(restarted);
    FileOpener restartedOpener(restartedTarget);
    const QString back = restartedTrash.restoreToOrigin(restored, restartedOpener);
    ASSERT_FALSE(back.isEmpty());
    // The restarted library reopens a.abc from disk, where tune 5 was never removed, so three
    // tunes plus the restored one make four.
    EXPECT_EQ(restarted.store().node(*Library::GetKFile(back) + "_bdyFile")->childCount(), 4);
    EXPECT_EQ(*restarted.GetStringTune(back), "X:5\r\nT:Five\r\nK:D\r\nabc\r\n");
    // With its only tune restored, the trash file is back to its header plus one CRLF.
    EXPECT_EQ(trashFileText(), trashHeader() + "\r\n");
}

TEST_F(TuneTrashTest, AFailedTrashWriteLeavesTheTuneInItsFileOnly)
{
    const QString before = fileText(fileA);
    const QString userFolder = gDirUser;
    // A regular file where the trash folder should be makes the trash write fail.
    gDirUser = path("a.abc");   // a regular file where the trash's folder should be
    EXPECT_FALSE(trash.DelTune(tune(fileA, 1), false, true));
    // Put back right after the call, before any ASSERT below can end the test.
    gDirUser = userFolder;
    EXPECT_EQ(fileText(fileA), before);
    EXPECT_TRUE(trashTunes().isEmpty());
    EXPECT_FALSE(node("_file0")->bold);
    EXPECT_TRUE(view.modified.isEmpty());
    ASSERT_EQ(prompter->shown.size(), 1);
    // The error text starts with the context of the failing command.
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: DelTune\r\n\r\n"));
}

TEST_F(TuneTrashTest, TheDeleteQuestionNamesFileAndTuneAndNoKeepsThem)
{
    struct Case
    {
        const char *why;
        bool sendToTrash;
        Prompter::Answer answer;
        int tunesLeft;
        int inTrash;
    };
    const Case cases[] = {
        {"No to the trash question", true, Prompter::Answer::No, 3, 0},
        {"No to the erase question", false, Prompter::Answer::No, 3, 0},
        {"Yes to erasing: gone, not in the trash", false, Prompter::Answer::Yes, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        prompter->answers = {c.answer};
        const QString five = tune(fileA, 0);
        // The question gives the file caption and the tune caption under upper-cased headings,
        // then an 80-dash rule and the trash or erase prompt, all joined by CRLF.
        const QStringList question{"- " + GetLangString("MainForm", "<file>").toUpper() + " :",
                                   "\t" + node(fileA)->text, "",
                                   "- " + GetLangString("MainForm", "<tune>").toUpper() + " :",
                                   "\t" + node(five)->text, "", QString(80, u'-'), "",
                                   GetLangString("Msg", c.sendToTrash ? "<tuneToTrash>" : "<tuneToErase>")};
        // The middle argument makes it ask first; the last argument chooses the trash over
        // erasing.
        trash.DelTune(five, true, c.sendToTrash);
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_EQ(prompter->shown[0].text, question.join("\r\n"));
        // Only a Yes removes tune 5, and erasing never puts it in the trash, so the counts do not
        // build up across cases.
        EXPECT_EQ(tunes(fileA).size(), c.tunesLeft);
        EXPECT_EQ(trashTunes().size(), c.inTrash);
    }
}

TEST_F(TuneTrashTest, ATuneOfANeverSavedFileHasTheNewMarkAsOrigin)
{
    const QString newFile = library.AddStringFile("<new>", "%abc\r\nX:3\r\nT:Fresh\r\nK:D\r\nabc", false, true, false)
                                .value();
    ASSERT_TRUE(trash.DelTune(tune(newFile, 0), false, true));
    // A file added under the "<new>" path keeps that text as its origin, so restoring to the
    // origin yields nothing and the tune stays in the trash.
    EXPECT_EQ(TuneTrash::originPath(library, trashTunes()[0]), "<new>");
    EXPECT_TRUE(trash.restoreToOrigin(trashTunes()[0], opener).isEmpty());
    EXPECT_EQ(trashTunes().size(), 1);
}

TEST_F(TuneTrashTest, RestoringIntoAnOpenFileAppendsTheTuneWithoutItsMarks)
{
    ASSERT_TRUE(trash.DelTune(tune(fileA, 1), false, true));
    view.modified.clear();
    const QString restored = trash.restoreToOrigin(trashTunes()[0], opener);
    ASSERT_FALSE(restored.isEmpty());
    EXPECT_EQ(tunes(fileA).last(), restored);
    EXPECT_EQ(*library.GetStringTune(restored), "X:7\r\nT:Seven\r\nK:G\r\nBcd\r\n");
    // The restored tune takes the ordinary tune colour.
    EXPECT_EQ(node(restored)->foreColor, NodeColour::tune);
    EXPECT_EQ(view.modified, QStringList{fileA});
    EXPECT_EQ(view.selected.last(), restored);
    EXPECT_TRUE(trashTunes().isEmpty());
    EXPECT_EQ(trashFileText(), trashHeader() + "\r\n");
}

TEST_F(TuneTrashTest, RestoringTakesOffTheTwoMarksOnlyAndKeepsLinesThatLookLikeThem)
{
    QString text = "X:4\r\nT:Marked\r\n%~~~EX~~~ written by hand\r\nK:C\r\nabc\r\n%~~~LE~~~ and this";
    const Result<QString> marked = library.AddStringTune(text, fileA);
    ASSERT_TRUE(marked);
    ASSERT_TRUE(trash.DelTune(*marked, false, true));
    // restoreTo sends the tune to the given file, here B, not to its origin.
    const QString restored = trash.restoreTo(trashTunes()[0], fileB);
    ASSERT_FALSE(restored.isEmpty());
    EXPECT_EQ(view.changes, QStringList{"tunes of " + fileB});
    // Only the two mark lines added after X: are removed; the look-alike lines stay, and the tune
    // gains a final CRLF.
    EXPECT_EQ(*library.GetStringTune(restored),
              "X:4\r\nT:Marked\r\n%~~~EX~~~ written by hand\r\nK:C\r\nabc\r\n%~~~LE~~~ and this\r\n");
}

TEST_F(TuneTrashTest, RestoringToAClosedOriginOpensItFirst)
{
    ASSERT_TRUE(trash.DelTune(tune(fileB, 0), false, true));
    // File B is saved without tune 1 and then closed, so the restore must reopen it.
    ASSERT_TRUE(saver.FichierEnregistrer(fileB, FileSaver::Save));
    ASSERT_TRUE(closer.FichierFermer(fileB));
    const QString restored = trash.restoreToOrigin(trashTunes()[0], opener);
    ASSERT_FALSE(restored.isEmpty());
    const QString reopened = *Library::GetKFile(restored);
    EXPECT_EQ(node(reopened)->tag, path("b.abc"));
    // The reopened file holds the saved tune 2 plus the restored tune 1.
    EXPECT_EQ(captions(reopened).size(), 2);
    EXPECT_EQ(*library.GetStringTune(restored), "X:1\r\nT:One\r\nK:D\r\nfed\r\n");
    EXPECT_EQ(trashFileText(), trashHeader() + "\r\n");
}

TEST_F(TuneTrashTest, RestoringElsewhereGoesToTheChosenFileAmongFilesOfOneName)
{
    const QString twin = openBytes("other/a.abc", "%abc\r\nX:1\r\nT:Twin\r\nK:D\r\nabc\r\n");
    // The open files a.abc, b.abc and other/a.abc give three targets; the two a.abc files share a
    // caption and differ only by key.
    const QList<RestoreTarget> targets = TuneTrash::restoreTargets(library);
    ASSERT_EQ(targets.size(), 3);
    EXPECT_EQ(targets[0].caption, targets[2].caption);
    EXPECT_EQ(targets[2].fileKey, twin);

    ASSERT_TRUE(trash.DelTune(tune(fileA, 2), false, true));
    const QString restored = trash.restoreTo(trashTunes()[0], targets[2].fileKey);
    EXPECT_EQ(tunes(twin).last(), restored);
    EXPECT_EQ(tunes(fileA).size(), 2);
    EXPECT_EQ(trashFileText(), trashHeader() + "\r\n");
}

TEST_F(TuneTrashTest, ATrashTuneWithoutMarksHasNoOrigin)
{
    // The trash file is written with a tune that has no mark lines.
    writeBytes(FileSaver::trashFilePath(), "%abc\r\n\r\nX:4\r\nT:Bare\r\nK:D\r\nabc\r\n");
    Library restarted;
    restarted.setObserver(&observer);
    ASSERT_TRUE(restarted.createRootAndTrash(FileSaver::trashFilePath()));
    const QString bare = restarted.store().node("_file0_bdyFile")->firstChild()->key;
    // Without the origin mark the origin path is empty.
    EXPECT_EQ(TuneTrash::originPath(restarted, bare), QString());
}

TEST_F(TuneTrashTest, DeletingForGoodAndEmptyingRewriteTheTrashFile)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(trash.DelTune(tune(fileA, 0), false, true));
    // Index 1 is tune 7, and deleting it for good asks no question.
    EXPECT_TRUE(trash.deleteForGood(trashTunes()[1]));
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(trashTunes().size(), 2);
    EXPECT_TRUE(trashFileText().contains("T:Five"));
    EXPECT_FALSE(trashFileText().contains("T:Seven"));

    prompter->answers = {Prompter::Answer::No};
    // Emptying asks first; No keeps both tunes.
    EXPECT_FALSE(trash.emptyTrash());
    EXPECT_EQ(trashTunes().size(), 2);

    prompter->answers = {Prompter::Answer::Yes};
    EXPECT_TRUE(trash.emptyTrash());
    EXPECT_EQ(prompter->shown.last().text, GetLangString("Msg", "<unfillTrash>"));
    EXPECT_TRUE(trashTunes().isEmpty());
    // An emptied trash is no longer bold.
    EXPECT_FALSE(node("_file0")->bold);
    EXPECT_EQ(trashFileText(), trashHeader() + "\r\n");
}

TEST_F(TuneTrashTest, TheRestoreButtonNeedsAnOptionAndForElsewhereAChosenFile)
{
    ASSERT_TRUE(trash.DelTune(tune(fileA, 0), false, true));
    const QString trashed = trashTunes()[0];
    // With no option chosen nothing is restored.
    EXPECT_TRUE(trash.bt_Rest_Click(trashed, {}, opener).isEmpty());
    // Elsewhere with no chosen file restores nothing, even when the origin option is also set.
    EXPECT_TRUE(trash.bt_Rest_Click(trashed, {.toOrigin = true, .elsewhere = true, .elsewhereFile = {}}, opener).isEmpty());
    EXPECT_EQ(trashTunes(), QStringList{trashed});
    EXPECT_FALSE(TuneTrash::originPath(library, trashed).isEmpty());

    // Elsewhere with a chosen file sends the tune to the end of that file.
    const QString restored = trash.bt_Rest_Click(trashed, {.elsewhere = true, .elsewhereFile = fileB}, opener);
    EXPECT_EQ(tunes(fileB).last(), restored);
    EXPECT_EQ(tunes(fileA).size(), 2);
}

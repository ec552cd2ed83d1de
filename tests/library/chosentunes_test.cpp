/*
 * Tests ChosenTunes, which writes chosen tunes of the library to a new ABC file. It leaves out
 * tunes greyed by the tune filter, renumbers X: from 1 and may open the result. The save dialog
 * and the prompter are scripted. Index 0 takes the current file gKFileCur, and index 1 takes every
 * open file. Open files, the trash file and failed writes are refused or reported.
 */
#include "tunecommandsfixture.h"

#include "library/chosentunes.h"
#include "library/nodecolours.h"

#include <QFileInfo>

class ChosenTunesTest : public TuneCommandsTest
{
protected:
    // Greying a node with the tuneFilter colour is what marks a tune to be skipped.
    void grey(const QString &tuneKey) { library.store().setForeColor(node(tuneKey), NodeColour::tuneFilter); }

    QString written(const QString &name) const { return QString::fromUtf8(readBytes(path(name))); }

    void saveAs(const QString &name, int index)
    {
        // Answers the save dialog with the given path before the menu handler runs.
        dialog.answers = {SaveChoice{path(name), 1}};
        chosen.mnu_saveSelTunes_Click(index);
    }

    // The file header expected unless the noSaveHdrFile setting is on: %abc, the creator line,
    // then an empty line.
    QString header() const { return "%abc\r\n" + gCreatorLine + "\r\n\r\n"; }

    ChosenTunes chosen{library, dialog, opener};
};

TEST_F(ChosenTunesTest, GreyedTunesAreLeftOutAndTheOthersNumberedFromOne)
{
    useSettings({});
    // The second tune of fileA is greyed, so only the first and third are written, numbered 1 and
    // 2.
    grey(tune(fileA, 1));
    gKFileCur = fileA;
    prompter->answers = {Prompter::Answer::No};
    saveAs("chosen.abc", 0);
    EXPECT_EQ(written("chosen.abc"),
              header() + "X:1\r\nT:Five\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:Nine\r\nK:A\r\ncde\r\n\r\n\r\n");
    ASSERT_EQ(dialog.shown.size(), 1);
    EXPECT_EQ(dialog.shown[0].suggestedName, "Nouveau.abc");
    EXPECT_EQ(prompter->shown.last().text, GetLangString("Msg", "<askOpen>"));
    // Renumbering changes only the written copy: the source tune keeps X:5.
    EXPECT_EQ(node(tune(fileA, 0))->xValue, "5");
    EXPECT_EQ(node(fileA)->image, "fileabc");
}

TEST_F(ChosenTunesTest, AllOpenFilesAreNumberedInOneRunAndMayBeOpened)
{
    useSettings({{"noSaveHdrFile", "1"}});
    prompter->answers = {Prompter::Answer::Yes};
    saveAs("all.abc", 1);
    const QString text = written("all.abc");
    EXPECT_TRUE(text.startsWith("X:1\r\nT:Five\r\n"));
    for (const char *line : {"X:2\r\nT:Seven", "X:3\r\nT:Nine", "X:4\r\nT:One", "X:5\r\nT:Two"})
        EXPECT_TRUE(text.contains(line)) << line;
    const LibraryNode *root = node("abc");
    ASSERT_EQ(root->childCount(), 4);
    // Answering Yes opens the written file as a fourth file holding all five tunes.
    EXPECT_EQ(root->child(3)->tag, path("all.abc"));
    EXPECT_EQ(captions(root->child(3)->key).size(), 5);
}

TEST_F(ChosenTunesTest, AccentedLettersBecomeMnemonicsWhenAsked)
{
    const QString accented = openBytes("c.abc", "X:3\r\nT:Café\r\nK:D\r\nabc\r\n");
    const Result<QString> text = ChosenTunes::fileText(library, {accented}, false, true);
    ASSERT_TRUE(text);
    // With the last flag set, é is written as the mnemonic \'e.
    EXPECT_EQ(*text, "X:1\r\nT:Caf\\'e\r\nK:D\r\nabc\r\n\r\n\r\n");
    EXPECT_EQ(*ChosenTunes::fileText(library, {}, false, false), "\r\n");
}

TEST_F(ChosenTunesTest, AnOpenPathAndTheTrashFileAreRefused)
{
    useSettings({});
    gKFileCur = fileB;
    const QString before = written("a.abc");
    // Both targets are refused before writing, with a message ending in the openSyn text.
    for (const QString &target : {path("a.abc"), FileSaver::trashFilePath()}) {
        SCOPED_TRACE(target.toStdString());
        prompter->shown.clear();
        const QByteArray old = readBytes(target);
        dialog.answers = {SaveChoice{target, 1}};
        chosen.mnu_saveSelTunes_Click(0);
        EXPECT_EQ(readBytes(target), old);
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_TRUE(prompter->shown[0].text.endsWith(GetLangString("Msg", "<openSyn>")));
    }
    EXPECT_EQ(written("a.abc"), before);
}

TEST_F(ChosenTunesTest, AFailedWriteIsReportedAndCancelWritesNothing)
{
    useSettings({});
    gKFileCur = fileA;
    // With no dialog answer the save is cancelled, and nothing is written or shown.
    chosen.mnu_saveSelTunes_Click(0);
    EXPECT_TRUE(prompter->shown.isEmpty());

    // a.abc is a file, so a path inside it cannot be written, and the failure is reported with the
    // handler's context.
    saveAs("a.abc/inside.abc", 0);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: mnu_saveSelTunes_Click\r\n\r\n"));
}

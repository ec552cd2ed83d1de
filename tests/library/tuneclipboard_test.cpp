/*
 * Tests how TuneClipboard copies, cuts and pastes tunes between the two fixture files; it reads
 * and writes the global gTuneClipboard and reports to the recording view. A copy or a cut stores
 * the tune's key, a CRLF and the tune's stored text in that global. A paste puts the tune before a
 * target tune or at the end of a target file, then empties the global. When the global already
 * holds a clip, copy and cut first ask a yes/no question, which the tests answer through the
 * fixture's prompter.
 */
#include "tunecommandsfixture.h"

#include "library/tuneclipboard.h"

#include <QClipboard>
#include <QGuiApplication>

class TuneClipboardTest : public TuneCommandsTest
{
protected:
    // Lists the X: values of a file's tunes in row order, so a test can see where a pasted tune
    // landed; e.g. {"7", "5", "9"} after tune 5 is pasted before tune 9.
    QStringList xValues(const QString &fileKey) const
    {
        QStringList values;
        for (const QString &key : tunes(fileKey))
            values.append(node(key)->xValue);
        return values;
    }

    // The recording view is passed twice, once for each of its two roles, so every call the
    // clipboard makes lands in one set of lists.
    TuneClipboard clipboard{library, view, view};
};

TEST_F(TuneClipboardTest, CopyHoldsKeyAndStoredTextAndFillsTheSystemClipboard)
{
    const QString seven = tune(fileA, 1);
    ASSERT_TRUE(clipboard.CopierTune(seven, gTuneClipboard));
    const QString text = "X:7\r\nT:Seven\r\nK:G\r\nBcd\r\n";
    // The clip is the copied tune's key, a CRLF, then the tune's stored text.
    EXPECT_EQ(gTuneClipboard, seven + "\r\n" + text);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    // A copy enables the paste command and its button exactly once.
    EXPECT_EQ(view.paste, (QList<std::pair<bool, bool>>{{true, true}}));
    EXPECT_TRUE(view.modified.isEmpty());
    // Copying leaves the file with all three of its tunes.
    EXPECT_EQ(tunes(fileA).size(), 3);
}

TEST_F(TuneClipboardTest, ASecondCopyAnsweredNoKeepsTheFirstClip)
{
    clipboard.CopierTune(tune(fileA, 0), gTuneClipboard);
    const QString first = gTuneClipboard;
    // The first clip is still held, so the second copy asks, and this answer refuses the
    // overwrite.
    prompter->answers = {Prompter::Answer::No};
    EXPECT_FALSE(clipboard.CopierTune(tune(fileB, 1), gTuneClipboard));
    EXPECT_EQ(gTuneClipboard, first);
    // The system clipboard is expected to hold the second tune's text even though the global clip
    // kept the first.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "X:2\r\nT:Two\r\nK:Em\r\nEFG\r\n");
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].buttons, Prompter::Buttons::YesNo);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<clipNotSaved>") + "\r\n\r\n"
                                           + GetLangString("Msg", "<continue>"));
}

TEST_F(TuneClipboardTest, ACutAnsweredNoLeavesTheTuneWhereItWas)
{
    // A clip is already held, so the cut asks before overwriting it.
    gTuneClipboard = "_file2_tune1\r\nX:1\r\n";
    const QString before = fileText(fileA);
    prompter->answers = {Prompter::Answer::No};
    gKFileCur = fileA;
    gKTuneCur = tune(fileA, 0);
    clipboard.mnu_cutTune_Click();
    EXPECT_EQ(fileText(fileA), before);
    EXPECT_TRUE(view.modified.isEmpty());
    EXPECT_TRUE(view.selected.isEmpty());
}

TEST_F(TuneClipboardTest, CutAndPastedInItsOwnFileATuneKeepsItsKeyAndNumber)
{
    const QString five = tune(fileA, 0);
    gKFileCur = fileA;
    gKTuneCur = five;
    clipboard.mnu_cutTune_Click();
    // Cutting tune 5 leaves 7 and 9, and the file node is selected in place of the cut tune.
    EXPECT_EQ(tunes(fileA).size(), 2);
    EXPECT_EQ(view.selected, QStringList{fileA});
    EXPECT_EQ(view.modified, QStringList{fileA});
    EXPECT_EQ(view.changes, (QStringList{"tunes of " + fileA, "cut " + five}));
    // The file body's caption carries the new tune count.
    EXPECT_EQ(captionOf(fileA + "_bdyFile"), texts.fileBody + " (2 " + GetLangString("MainForm", "<tunes>") + ")");

    // After the cut, row 1 is tune 9, so the paste lands between 7 and 9.
    gKTuneCur = tune(fileA, 1);
    clipboard.mnu_pasteTune_Click();
    // Pasted back into the file it was cut from, the tune keeps its old key.
    EXPECT_EQ(tunes(fileA).value(1), five);
    EXPECT_EQ(xValues(fileA), (QStringList{"7", "5", "9"}));
    EXPECT_EQ(view.selected.last(), five);
    EXPECT_TRUE(gTuneClipboard.isEmpty());
    // After the paste, the paste command is disabled while the second flag stays true.
    EXPECT_EQ(view.paste.last(), std::make_pair(false, true));
    EXPECT_EQ(view.changes.mid(2), (QStringList{"tunes of " + fileA, "cut pasted as " + five}));
}

TEST_F(TuneClipboardTest, ACopyThatReplacesACutClipPastesNoCutTune)
{
    gKFileCur = fileA;
    gKTuneCur = tune(fileA, 0);
    // The cut clip is then replaced by a copy from file B, accepted with Yes, so the later paste
    // must be an ordinary copy paste, not a cut paste.
    clipboard.mnu_cutTune_Click();
    gKTuneCur = tune(fileB, 0);
    prompter->answers = {Prompter::Answer::Yes};
    clipboard.mnu_copyTune_Click();
    gKTuneCur = tune(fileB, 1);
    clipboard.mnu_pasteTune_Click();
    EXPECT_EQ(tunes(fileB).size(), 3);
    EXPECT_FALSE(view.changes.last().startsWith("cut pasted")) << view.changes.join(", ").toStdString();
}

TEST_F(TuneClipboardTest, ACopyPastedInTheSameFileIsASecondTuneWithTheSameNumber)
{
    const QString seven = tune(fileA, 1);
    clipboard.CopierTune(seven, gTuneClipboard);
    // The copy is pasted before row 0; the pasted tune gets a fresh key and the copied tune stays.
    const QString pasted = clipboard.CollerTuneSur(tune(fileA, 0), gTuneClipboard);
    EXPECT_NE(pasted, seven);
    // tune(fileA, 1) is read after the paste, so it is the former row 0, tune 5.
    EXPECT_EQ(tunes(fileA), (QStringList{pasted, tune(fileA, 1), seven, tune(fileA, 3)}));
    EXPECT_EQ(xValues(fileA), (QStringList{"7", "5", "7", "9"}));
}

TEST_F(TuneClipboardTest, PastedIntoAnotherFileATuneGetsANewKeyThereAndAPasteEmptiesTheClip)
{
    gKFileCur = fileA;
    const QString seven = tune(fileA, 1);
    ASSERT_TRUE(clipboard.CouperTune(seven, gTuneClipboard));
    gKTuneCur = tune(fileB, 1);
    clipboard.mnu_pasteTune_Click();
    EXPECT_EQ(xValues(fileB), (QStringList{"1", "7", "2"}));
    // A tune pasted into another file gets a key that starts with that file's key and an
    // underscore.
    EXPECT_TRUE(tunes(fileB).value(1).startsWith(fileB + "_"));
    EXPECT_EQ(view.modified, QStringList{fileB});
    EXPECT_EQ(*library.GetStringTune(tunes(fileB).value(1)), "X:7\r\nT:Seven\r\nK:G\r\nBcd\r\n");

    // The first paste emptied the clip, so this second paste has nothing to place.
    const QString second = clipboard.CollerTuneSur(tune(fileB, 0), gTuneClipboard);
    EXPECT_TRUE(second.isEmpty());
    EXPECT_EQ(tunes(fileB).size(), 3);
}

TEST_F(TuneClipboardTest, WhereAPasteGoesDependsOnTheTarget)
{
    struct Case
    {
        const char *why;
        QString target;        // "A" and "B" stand for the files' keys
        QString intoFile;
        int row;               // where the tune arrives; -1 nowhere
        bool warned;
    };
    const Case cases[] = {
        {"a tune: before it", "B:tune1", "B", 1, false},
        {"a tune's body line: before its tune", "B:tune1:_bdyTune_lg1", "B", 1, false},
        {"a tune's header group: before its tune", "B:tune0:_hdrTune", "B", 0, false},
        {"a file node: at its end", "B", "B", 2, false},
        {"a file's body group: at its end", "B:_bdyFile", "B", 2, false},
        {"a file's header group: at its end", "B:_hdrFile", "B", 2, false},
        {"the root: nowhere", "abc", "B", -1, false},
        {"the trash: nowhere, with a warning", "_file0_bdyFile", "B", -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QStringList parts = c.target.split(u':');
        // Maps the case's shorthand to a key: A or B become the file key, tuneN becomes that
        // file's Nth tune, and any other part is appended; e.g. "B:tune1:_bdyTune_lg1" gives the
        // key of file B's second tune plus "_bdyTune_lg1".
        QString target = parts[0] == u"A" ? fileA : parts[0] == u"B" ? fileB : parts[0];
        if (parts.size() > 1)
            target = parts[1].startsWith(u"tune") ? tune(target, parts[1].mid(4).toInt()) : target + parts[1];
        if (parts.size() > 2)
            target += parts[2];
        gTuneClipboard.clear();
        prompter->shown.clear();
        // Each case copies tune 9 of file A afresh, since a successful paste empties the clip.
        clipboard.CopierTune(tune(fileA, 2), gTuneClipboard);
        const QStringList before = tunes(fileB);
        const QString pasted = clipboard.CollerTuneSur(target, gTuneClipboard);
        if (c.row < 0) {
            EXPECT_TRUE(pasted.isEmpty());
            EXPECT_FALSE(gTuneClipboard.isEmpty());
            EXPECT_EQ(tunes(fileB), before);
        } else {
            ASSERT_FALSE(pasted.isEmpty());
            // File B has two tunes, so a paste at its end arrives at row 2.
            EXPECT_EQ(tunes(fileB).value(c.row), pasted);
            EXPECT_TRUE(gTuneClipboard.isEmpty());
            // Removing the pasted node puts file B back to its two tunes for the next case.
            library.store().remove(node(pasted));
        }
        EXPECT_EQ(prompter->shown.size(), c.warned ? 1 : 0);
    }
}

TEST_F(TuneClipboardTest, PastingWithNoTuneSelectedAsksForATarget)
{
    clipboard.CopierTune(tune(fileA, 0), gTuneClipboard);
    // With no current tune the paste has no target, so it warns and keeps the clip.
    gKTuneCur.clear();
    clipboard.mnu_pasteTune_Click();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<selectTarget>"));
    EXPECT_FALSE(gTuneClipboard.isEmpty());
}

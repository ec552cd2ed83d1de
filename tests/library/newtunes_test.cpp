/*
 * Tests NewTunes, which adds a new tune to a file or creates an empty new file; a RecordingSaving
 * records which files are marked modified. The fixture points the user folder at the temporary
 * folder, sets the default new-tune text, and swaps the global settings file for one in that
 * folder. A new tune's text comes from the default text, or from the template named by
 * General/ModeleDef when useModel is true. Its X: number comes from newTuneNumber over the stored
 * file text.
 */
#include "libraryfixture.h"

#include "app/inifile.h"
#include "app/langtexts.h"
#include "library/newtunenumber.h"
#include "library/newtunes.h"
#include "library/nodecolours.h"
#include "recordingsaving.h"
#include "testpaths.h"

namespace {

} // namespace

class NewTunesTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        gDirUser = folder.path();
        gNewTuneTmpl = "X:0\r\nT:(title)\r\nM:4/4\r\nL:1/8\r\nK:C";
        // std::exchange keeps the previous pointer so TearDown can restore it. The fixture's
        // IniFile is what gIni points at for the whole test.
        previousIni = std::exchange(gIni, &settings);
    }

    void TearDown() override
    {
        gIni = previousIni;
        LibraryTest::TearDown();
    }

    // Adds a tune and returns its stored text, or an empty string after recording the failure.
    QString newTuneText(const QString &kFile, bool useModel)
    {
        const Result<QString> key = newTunes.AddNewTune(kFile, useModel);
        EXPECT_TRUE(key) << key.error().toStdString();
        return key ? library.GetStringTune(*key).value() : QString();
    }

    IniFile settings{QDir(folder.path()).filePath("fidcrest.ini")};
    IniFile *previousIni = nullptr;
    // saving is declared before newTunes, so it already exists when NewTunes is built with
    // references to it and to the library.
    RecordingSaving saving;
    NewTunes newTunes{library, saving};
};

// The file holds X:30 and X:20 with two tunes. Candidates 3 and 2 are the first digits of those
// numbers, so the new tune gets X:1 in place of the default text's X:0. The body caption now
// counts three tunes, and only this file is reported modified.
TEST_F(NewTunesTest, DefaultTextNumberedAmongTheFilesTunes)
{
    const QString file = addFile({"X:30", "T:A", "K:D", "abc", "X:20", "T:B", "K:G", "def"});
    EXPECT_EQ(newTuneText(file, true), crlf({"X:1", "T:(title)", "M:4/4", "L:1/8", "K:C"}) + "\r\n");
    EXPECT_EQ(node(file + "_bdyFile")->childCount(), 3);
    EXPECT_EQ(node(file + "_bdyFile")->text, "Tunes (3 tunes)");
    EXPECT_EQ(saving.modified, QStringList{file});
}

// The template file is read from user/tmpl/<name>.txt. Its X: line and its empty and blank lines
// are dropped, and the rest are trimmed. With three tunes, candidate 4 is free, and no prompt is
// shown.
TEST_F(NewTunesTest, TemplateLosesItsXLineAndBlankLines)
{
    settings.writeValue("General", "ModeleDef", "reel");
    writeBytes(folder.filePath("user/tmpl/reel.txt"), "X:5\r\n\r\n  T:Reel  \r\nR:reel\r\n   \r\nK:D\r\n");
    const QString file = addFile({"X:1", "K:C", "a", "X:2", "K:C", "b", "X:3", "K:C", "c"});
    EXPECT_EQ(newTuneText(file, true), crlf({"X:4", "T:Reel", "R:reel", "K:D"}) + "\r\n");
    EXPECT_TRUE(prompter->shown.isEmpty());
}

// A template that does not exist gives one warning with the tmplNotFound text, then falls back to
// the default text, numbered X:2.
TEST_F(NewTunesTest, MissingTemplateWarnsAndTakesTheDefaultText)
{
    settings.writeValue("General", "ModeleDef", "deleted");
    const QString file = addFile({"X:1", "K:C", "a"});
    EXPECT_EQ(newTuneText(file, true).left(8), "X:2\r\nT:(");
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<tmplNotFound>"));
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Warning);
}

// With useModel false the template setting is not read, so the missing template raises no warning.
TEST_F(NewTunesTest, SetCommandsIgnoreTheTemplate)
{
    settings.writeValue("General", "ModeleDef", "deleted");
    const QString file = addFile({"X:1", "K:C", "a"});
    EXPECT_EQ(newTuneText(file, false).left(8), "X:2\r\nT:(");
    EXPECT_TRUE(prompter->shown.isEmpty());
}

// New files take the next free keys after the trash "_file0", in order. Each gets the "<New ABC
// file>" caption, the "<new>" tag and the three default header lines, and is added last under the
// root. The root caption counts two files, and nothing is marked modified.
TEST_F(NewTunesTest, NewFilesTakeTheNextFreeKeyAndTheSameCaption)
{
    const Result<QString> first = newTunes.createNewFile();
    const Result<QString> second = newTunes.createNewFile();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, "_file1");
    EXPECT_EQ(*second, "_file2");
    for (const QString &key : {*first, *second}) {
        SCOPED_TRACE(key.toStdString());
        const LibraryNode *file = node(key);
        EXPECT_EQ(file->text, "<New ABC file>");
        EXPECT_EQ(file->tag, "<new>");
        EXPECT_EQ(file->image, "fileabc");
        EXPECT_EQ(file->foreColor, NodeColour::file);
        EXPECT_TRUE(file->bold && file->expanded);
        EXPECT_EQ(file->parent, node("abc"));
        EXPECT_EQ(childKeys(key), QStringList({key + "_hdrFile", key + "_bdyFile"}));
        EXPECT_EQ(childKeys(key + "_hdrFile"),
                  QStringList({key + "_hdrFile_lgabc", key + "_hdrFile_lgalias", key + "_hdrFile_lgcreator"}));
        EXPECT_EQ(childTexts(key + "_hdrFile"), QStringList({"%abc", "%%abc-alias none", gCreatorLine}));
        EXPECT_EQ(node(key + "_bdyFile")->text, "Tunes (empty)");
    }
    EXPECT_EQ(node("abc")->children.back()->key, *second);
    EXPECT_EQ(node("abc")->text, "Fiddlecrest (2 files)");
    EXPECT_TRUE(saving.modified.isEmpty());
}

TEST_F(NewTunesTest, FirstTuneOfANewFileIsNumberOne)
{
    const QString file = newTunes.createNewFile().value();
    // A new file has no tunes, so the count is 0 and candidate 1 is free.
    EXPECT_EQ(newTuneText(file, false).left(5), "X:1\r\n");
    EXPECT_EQ(saving.modified, QStringList{file});
}

// The included common.abc puts an X:1 line into the header tree, but the number is taken from the
// stored text, which holds only "X: 30" and "X:20". Candidates 3 and 2 are taken, so the result is
// 1. That is exactly the value the included X:1 would have ruled out.
TEST_F(NewTunesTest, NumberComesFromTheStoredTextNotFromIncludedLines)
{
    writeBytes(folder.filePath("common.abc"), "X:1\r\n");
    const QString file = addFile({"%abc", "%%abc-include common.abc", "X: 30", "K:D", "a", "X:20", "K:D", "b"},
                                 folder.filePath("set.abc"));
    ASSERT_TRUE(childTexts(file + "_hdrFile").contains("X:1"));
    const QString stored = library.GetStringFile(file).value();
    const QString key = newTunes.AddNewTune(file, false).value();
    EXPECT_EQ(node(key)->xValue, "1");
    EXPECT_EQ(newTuneNumber(stored, 2), 1);
}

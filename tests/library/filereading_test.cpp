/*
 * Tests how the library turns an ABC text into nodes under the root "abc": a file node, a header
 * node holding one node per header line, a body node holding one node per tune, and per tune a
 * header and a body node holding its lines. Keys grow from the parent key by suffixes, texts carry
 * the lines or captions, and images mark each line's kind and the file's modified or read-only
 * state. The LibraryTest fixture provides the library, a scripted prompter, the shared texts and
 * helpers addFile, node, childKeys and childTexts; each case removes the file it added before the
 * next one runs.
 */
#include "libraryfixture.h"

#include "app/inifile.h"
#include "library/nodecolours.h"

namespace {

// Holds one node's key, text and image as flattened by collect.
struct NodeRow
{
    QString key;
    QString text;
    QString image;
};

// Depth-first with each parent before its children, which keep their order, so rows line up with
// the expected list.
void collect(const LibraryNode &node, QList<NodeRow> &rows)
{
    rows.append({node.key, node.text, node.image});
    for (const auto &child : node.children)
        collect(*child, rows);
}

// The file has its own alias line, so no alias question is asked.
const QStringList kJigs = {"%abc-2.1", "%%abc-alias Jigs", "X:1", "T:Kesh", "M:6/8", "K:G",
                           "GAG GAB d2B"};

} // namespace

TEST_F(LibraryTest, WorkedExampleGivesItsNodes)
{
    const Result<QString> key = library.AddStringFile("/home/u/Music/jigs.abc", crlf(kJigs), false,
                                                      false, false);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "_file1");
    QList<NodeRow> rows;
    collect(*node("_file1"), rows);
    // The creator line is inserted after the %abc line; tune lines are numbered from the X: line,
    // which gets no node, so T:Kesh is lg1 and the music line lg4.
    const QList<NodeRow> expected = {
        {"_file1", "Jigs [jigs.abc]", "fileabc"},
        {"_file1_hdrFile", texts.fileHeader, "hdrfile"},
        {"_file1_hdrFile_lgabc", "%abc-2.1", "rem"},
        {"_file1_hdrFile_lgcreator", gCreatorLine, "chpetend"},
        {"_file1_hdrFile_lgalias", "%%abc-alias Jigs", "chpetend"},
        {"_file1_bdyFile", texts.fileBody + " (1 " + texts.tune + ")", "bdyfile"},
        {"_file1_tune1", "[1] Kesh ", "tune"},
        {"_file1_tune1_hdrTune", texts.tuneHeader, "hdrtune"},
        {"_file1_tune1_hdrTune_lg1", "T:Kesh", "propr"},
        {"_file1_tune1_hdrTune_lg2", "M:6/8", "propr"},
        {"_file1_tune1_hdrTune_lg3", "K:G", "propr"},
        {"_file1_tune1_bdyTune", texts.tuneBody, "bdytune"},
        {"_file1_tune1_bdyTune_lg4", "GAG GAB d2B", "mus"},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].key.toStdString());
        EXPECT_EQ(rows[i].key, expected[i].key);
        EXPECT_EQ(rows[i].text, expected[i].text);
        EXPECT_EQ(rows[i].image, expected[i].image);
    }
    EXPECT_TRUE(prompter->prompts.isEmpty()) << "the file has its alias line";
    EXPECT_EQ(*library.GetPathFile("_file1"), "/home/u/Music/jigs.abc");
}

// The first case shows that with no header at all, %abc, an alias of none and the creator line are
// all added, in that order.
TEST_F(LibraryTest, HeaderIsCompletedInOrder)
{
    struct Case
    {
        const char *why;
        QStringList header;
        QStringList expected;
    };
    const QString creator = gCreatorLine;
    const Case cases[] = {
        {"nothing before X:", {}, {"%abc", "%%abc-alias none", creator}},
        {"%abc and alias, no creator", {"%abc-2.1", "%%abc-alias Reels", "%%MIDI x"},
         {"%abc-2.1", creator, "%%abc-alias Reels", "%%MIDI x"}},
        {"%abc not first gets one in front", {"% set", "%abc"},
         {"%abc", "%%abc-alias none", creator, "% set", "%abc"}},
        {"an older own creator line is replaced",
         {"%abc", "%%abc-creator Fiddlecrest 0.9.1 [2020-01-01]", "%%abc-alias A"},
         {"%abc", creator, "%%abc-alias A"}},
        {"another program's creator line stays",
         {"%abc", "%%abc-creator Other 2.0", "%%abc-alias A"},
         {"%abc", creator, "%%abc-creator Other 2.0", "%%abc-alias A"}},
        {"blank lines and indentation go", {"  %abc  ", "", "  % note", "%%abc-alias A"},
         {"%abc", creator, "% note", "%%abc-alias A"}},
        {"music-like text before X: stays in the header; x: starts no tune",
         {"%abc", "%%abc-alias A", "abc|def", "x:2"}, {"%abc", creator, "%%abc-alias A", "abc|def", "x:2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        QStringList lines = c.header;
        // The same tune follows every header, so only the header's lines differ between cases.
        lines << "X:1" << "T:t" << "abc";
        const QString key = addFile(lines);
        EXPECT_EQ(childTexts(key + "_hdrFile"), c.expected);
        library.store().remove(node(key));
    }
}

TEST_F(LibraryTest, SecondAliasAndCreatorLinesKeepTheirTextUnderNumberedKeys)
{
    const QString key = addFile({"%abc", "%%abc-alias First", "%%abc-creator Fiddlecrest 0.1",
                                 "%%abc-alias Second", "%%abc-creator Fiddlecrest 0.2", "X:1",
                                 "T:t", "abc"});
    // The first alias and creator lines take the named keys; the later ones keep their header
    // positions, 4 and 5, as numbered keys.
    EXPECT_EQ(childKeys(key + "_hdrFile"),
              QStringList({"_file1_hdrFile_lgabc", "_file1_hdrFile_lgalias", "_file1_hdrFile_lgcreator",
                           "_file1_hdrFile_lg4", "_file1_hdrFile_lg5"}));
    EXPECT_EQ(childTexts(key + "_hdrFile"),
              QStringList({"%abc", "%%abc-alias First", gCreatorLine, "%%abc-alias Second",
                           "%%abc-creator Fiddlecrest 0.2"}));
    // Only the first alias line names the file.
    EXPECT_EQ(*library.GetAliasFile(key), "First");
    EXPECT_EQ(node(key)->text, "First [set.abc]");
}

// The answer is trimmed; blanks or a cancelled question give an alias of none and leave the file
// unmodified, while a given alias marks it modified.
TEST_F(LibraryTest, AliasQuestionAnswers)
{
    struct Case
    {
        const char *why;
        std::optional<QString> answer;
        QString aliasLine;
        QString caption;
        QString image;
    };
    const Case cases[] = {
        {"an alias", QString("  Reels "), "%%abc-alias Reels", "Reels [set.abc]", "fileabcm"},
        {"blanks only", QString("   "), "%%abc-alias none", "[set.abc]", "fileabc"},
        {"cancelled", std::nullopt, "%%abc-alias none", "[set.abc]", "fileabc"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->inputs = {c.answer};
        prompter->prompts.clear();
        const Result<QString> key = library.AddStringFile("/home/u/set.abc", "X:1\r\nabc", false,
                                                          false, false);
        ASSERT_TRUE(key);
        // The question shows the file's path, a blank line and the chooseAlias text.
        EXPECT_EQ(prompter->prompts, QStringList("/home/u/set.abc\r\n\r\n" + texts.chooseAlias));
        EXPECT_EQ(node(*key + "_hdrFile_lgalias")->text, c.aliasLine);
        EXPECT_EQ(node(*key)->text, c.caption);
        EXPECT_EQ(node(*key)->image, c.image);
        library.store().remove(node(*key));
    }
}

TEST_F(LibraryTest, AliasNoneInTheFileGivesACaptionStartingWithABlank)
{
    const QString key = addFile({"%abc", "%%abc-alias none", "X:1", "abc"});
    // Unlike the question's cases, an alias of none read from the file leaves a leading blank in
    // the caption.
    EXPECT_EQ(node(key)->text, " [set.abc]");
    EXPECT_EQ(*library.GetAliasFile(key), "");
}

TEST_F(LibraryTest, FileWithoutTunesKeepsItsHeaderAndWarns)
{
    const QString key = addFile({"%%scale 0.8", "% only a header"});
    // With no X: line the header keeps only its own lines: no %abc, alias or creator line is
    // added.
    EXPECT_EQ(childTexts(key + "_hdrFile"), QStringList({"%%scale 0.8", "% only a header"}));
    EXPECT_EQ(node(key + "_bdyFile")->childCount(), 0);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, "/home/u/Music/set.abc\r\n\r\n" + texts.lackingX);
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Warning);
    EXPECT_EQ(node(key)->text, "[set.abc]");
}

TEST_F(LibraryTest, PostScriptBlocksInTheHeaderAreNoAbc)
{
    const QString key = addFile({"%abc", "%%beginps", "/x { } def", "%%abc-include a.abh",
                                 "%%endps", "X:1", "abc"});
    QStringList images;
    for (const auto &line : node(key + "_hdrFile")->children)
        images.append(line->image);
    // The lines between "%%beginps" and "%%endps" get the noabc image, while the two marker lines
    // do not.
    EXPECT_EQ(images, QStringList({"rem", "chpetend", "chpetend", "chpetend", "noabc", "noabc", "chpetend"}));
    EXPECT_EQ(node(key + "_hdrFile")->childCount(), 7) << "no include expanded inside a block";
}

TEST_F(LibraryTest, FileKeysTakeTheFirstFreeNumber)
{
    EXPECT_EQ(addFile({"X:1", "a"}, "/a.abc"), "_file1");
    EXPECT_EQ(addFile({"X:1", "a"}, "/b.abc"), "_file2");
    EXPECT_EQ(addFile({"X:1", "a"}, "/c.abc"), "_file3");
    library.store().remove(node("_file2"));
    // The freed number 2 is taken again, but the node goes to the end of the list.
    EXPECT_EQ(addFile({"X:1", "a"}, "/d.abc"), "_file2");
    EXPECT_EQ(childKeys("abc"), QStringList({"_file0", "_file1", "_file3", "_file2"}));
}

TEST_F(LibraryTest, FilePlacementAndWantedKeys)
{
    addFile({"X:1", "a"}, "/a.abc");
    addFile({"X:1", "a"}, "/b.abc");
    struct Case
    {
        const char *why;
        QString kCible;
        QString kRelative;
        int behaviour;
        QString key;
        QStringList order;
    };
    // WantedKey takes kCible when it is free; Before and After place the node next to kRelative,
    // After winning when both are given; a wanted key already in use gets the first free number
    // and goes to the end.
    const Case cases[] = {
        {"wanted key, before", "_file7", "_file2", Library::WantedKey | Library::Before, "_file7",
         {"_file0", "_file1", "_file7", "_file2"}},
        {"wanted key, after", "_file7", "_file1", Library::WantedKey | Library::After, "_file7",
         {"_file0", "_file1", "_file7", "_file2"}},
        {"after wins over before", "", "_file1", Library::After | Library::Before, "_file3",
         {"_file0", "_file1", "_file3", "_file2"}},
        {"wanted key in use takes a free one", "_file1", "", Library::WantedKey, "_file3",
         {"_file0", "_file1", "_file2", "_file3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const Result<QString> key = library.AddStringFile("/n.abc", "X:1\r\nabc", false, true, false,
                                                          c.kCible, c.kRelative, c.behaviour);
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, c.key);
        EXPECT_EQ(childKeys("abc"), c.order);
        library.store().remove(node(*key));
    }
}

TEST_F(LibraryTest, ReusedFileNodeKeepsKeyPlaceAndExpandedState)
{
    addFile({"X:1", "T:old", "a"}, "/a.abc");
    addFile({"X:1", "a"}, "/b.abc");
    library.store().setExpanded(node("_file1"), false);
    // ReuseNode rebuilds "_file1" in place, keeping its key, position and collapsed state while
    // the tunes come from the new text.
    const Result<QString> key = library.AddStringFile("/a.abc", "X:5\r\nT:new\r\nb", false, true,
                                                      true, "_file1", {}, Library::ReuseNode);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "_file1");
    EXPECT_EQ(childKeys("abc"), QStringList({"_file0", "_file1", "_file2"}));
    EXPECT_FALSE(node("_file1")->expanded);
    EXPECT_EQ(node("_file1")->image, "filero");
    EXPECT_EQ(node("_file1_tune1")->text, "[5] new ");
}

TEST_F(LibraryTest, FailedBuildLeavesTheTreeAsItWas)
{
    addFile({"X:1", "a"}, "/a.abc");
    const int nodes = library.store().count();
    // A relative or target key that does not exist makes AddStringFile fail, and the node count
    // shows nothing was left behind.
    const Result<QString> missingRelative = library.AddStringFile(
        "/n.abc", "X:1\r\nabc", false, true, false, {}, "_file9", Library::After);
    EXPECT_FALSE(missingRelative);
    const Result<QString> missingTarget = library.AddStringFile(
        "/n.abc", "X:1\r\nabc", false, true, false, "_file9", {}, Library::ReuseNode);
    EXPECT_FALSE(missingTarget);
    EXPECT_EQ(library.store().count(), nodes);
    EXPECT_EQ(childKeys("abc"), QStringList({"_file0", "_file1"}));
}

TEST_F(LibraryTest, ManyTunesAndLinesHaveNoSixteenBitLimit)
{
    QStringList lines;
    // 33000 tunes go past 32767, the largest signed 16-bit value, for tune numbers, keys and child
    // counts.
    for (int i = 1; i <= 33000; ++i)
        lines << QString("X:%1").arg(i) << "a";
    const QString key = addFile(lines);
    EXPECT_EQ(node(key + "_bdyFile")->childCount(), 33000);
    EXPECT_EQ(node("_file1_tune33000")->text, "[33000] " + texts.withoutTitle);

    QString tune = "X:1";
    // A tune header of 33000 lines checks the same limit for line nodes.
    for (int i = 0; i < 33000; ++i)
        tune += "\r\n%%MIDI x";
    const Result<QString> tuneKey = library.AddStringTune(tune, key);
    ASSERT_TRUE(tuneKey);
    EXPECT_EQ(node(*tuneKey + "_hdrTune")->childCount(), 33000);
}

TEST_F(LibraryTest, SettingsCanSilenceTheAliasQuestionAndCollapseNewFiles)
{
    IniFile settings(folder.filePath("fidcrest.ini"));
    ASSERT_TRUE(settings.writeValue("General", "Ask4alias", "0"));
    ASSERT_TRUE(settings.writeValue("General", "fileExpand", "0"));
    // gIni points at the temporary settings only for this call and is reset at once, so later
    // tests do not read them.
    gIni = &settings;
    const Result<QString> key = library.AddStringFile("/home/u/set.abc", "X:1\r\nabc", false, false, false);
    gIni = nullptr;
    ASSERT_TRUE(key);
    EXPECT_TRUE(prompter->prompts.isEmpty());
    EXPECT_EQ(node(*key + "_hdrFile_lgalias")->text, "%%abc-alias none");
    // The file stays unmodified because no question was asked.
    EXPECT_EQ(node(*key)->image, "fileabc") << "an alias given without asking is no change";
    EXPECT_FALSE(node(*key)->expanded);
}

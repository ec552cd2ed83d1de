/*
 * Tests how include directives are resolved, read and shown in the library tree. IncludeFile turns
 * a directive line into a path relative to the file holding it, and reads that file under a size
 * check and a line limit. The library then puts the read lines as extra child nodes after each
 * directive. The stored text keeps only the directive, and the resolved text puts the included
 * lines in its place. IncludesTest loads a set file from the test data; IncludeCapTest writes a
 * 120000-line file and checks that the per-file cap on included lines holds, even when tunes or
 * headers are rebuilt.
 */
#include "libraryfixture.h"

#include "library/headerrebuild.h"
#include "library/includeexpansion.h"
#include "library/includefile.h"
#include "library/nodecolours.h"
#include "library/textreading.h"
#include "testpaths.h"

#include <QDir>

// Each case pairs the file that holds the directive with the directive line. The path is empty
// when the container has no folder, as with the "<new>" name of an unsaved file, or when the
// quoted name is empty. Example: "  %%abc-include  sub\\defs.abh  " inside /home/u/set.abc gives
// /home/u/sub/defs.abh. The surrounding blanks are dropped and the backslash becomes a slash.
TEST(IncludeFile, PathsFollowTheContainingFile)
{
    struct Case
    {
        const char *why;
        const char *container;
        const char *line;
        const char *path;
    };
    const Case cases[] = {
        {"relative, quoted, with a blank", "/home/u/Music/set.abc", "%%abc-include \"my defs.abh\"",
         "/home/u/Music/my defs.abh"},
        {"absolute, upper-case directive", "/home/u/Music/set.abc", "%%ABC-INCLUDE /etc/x.fmt", "/etc/x.fmt"},
        {"backslash read as slash", "/home/u/set.abc", "  %%abc-include  sub\\defs.abh  ", "/home/u/sub/defs.abh"},
        {"a file never saved has no folder", "<new>", "%%abc-include defs.abh", ""},
        {"no name", "/home/u/set.abc", "%%abc-include \"\"", ""},
    };
    for (const Case &c : cases) {
        // The trace labels a failing row with its reason, since all rows share one EXPECT inside
        // the loop.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IncludeFile::pathOf(c.container, c.line), c.path);
    }
}

// A folder named like an include file, a 5 MiB file, a file that does not exist and /dev/null all
// come back Missing, so only a regular file of modest size is read. The second argument is a line
// limit checked against the non-empty lines.
TEST(IncludeFile, OnlyARegularFileOfModestSizeIsRead)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir("folder.abh");
    writeBytes(folder.filePath("big.abh"), QByteArray(5 * 1024 * 1024, 'a'));
    // The line ends mix CR LF, a lone CR and LF, and the last line has none. The empty line must
    // vanish, while the all-blank "   " line and leading spaces stay, so only lines with zero
    // characters are dropped.
    writeBytes(folder.filePath("lines.abh"), "  K:G\r\n\r\n   \rabc\n\xe9t\xe9");
    EXPECT_EQ(IncludeFile::read(folder.filePath("folder.abh"), 10).state, IncludeFile::State::Missing);
    EXPECT_EQ(IncludeFile::read(folder.filePath("big.abh"), 10).state, IncludeFile::State::Missing);
    EXPECT_EQ(IncludeFile::read(folder.filePath("none.abh"), 10).state, IncludeFile::State::Missing);
    EXPECT_EQ(IncludeFile::read("/dev/null", 10).state, IncludeFile::State::Missing);
    // Four non-empty lines against a limit of 4 is exactly at the limit, so the read succeeds.
    const IncludeFile read = IncludeFile::read(folder.filePath("lines.abh"), 4);
    EXPECT_EQ(read.state, IncludeFile::State::Read);
    EXPECT_EQ(read.lines, QStringList({"  K:G", "   ", "abc", u"été"_qs}))
        << "lines kept as written, empty ones dropped, Windows-1252 decoded";
    // With a limit of 3, one below the file's four lines, the whole read fails: the state is
    // TooManyLines and no lines are kept rather than the first three.
    const IncludeFile tooLong = IncludeFile::read(folder.filePath("lines.abh"), 3);
    EXPECT_EQ(tooLong.state, IncludeFile::State::TooManyLines);
    EXPECT_TRUE(tooLong.lines.isEmpty());
}

class IncludesTest : public LibraryTest
{
protected:
    // Reads includes/set.abc from the test data with the library's own text reader, adds it as a
    // file and returns the new file key. Node keys in the tests below are built by appending
    // suffixes such as "_hdrFile" or "_tune1" to this key.
    QString openIncludes()
    {
        const QString path = testDataPath("includes/set.abc");
        const Result<QString> text = readLibraryText(path);
        EXPECT_TRUE(text) << text.error().toStdString();
        const Result<QString> key = library.AddStringFile(path, *text, false, true, false);
        EXPECT_TRUE(key) << key.error().toStdString();
        return *key;
    }
};

// The file header group opens expanded because it holds an include line. The missing include gets
// an error child after it, with a marked background and the "noabc" image. A line read from an
// included file gets the includedLine foreground.
TEST_F(IncludesTest, IncludesShowInTheTreeOnly)
{
    const QString key = openIncludes();
    const QString header = key + "_hdrFile";
    EXPECT_TRUE(node(header)->expanded) << "a header with an include line is shown expanded";
    EXPECT_EQ(childTexts(header), QStringList({"%abc", "%%abc-alias none", gCreatorLine,
                                               "%%abc-include parts/missing.abc",
                                               "% !!! ERR !!! : file not found"}));
    const LibraryNode *missing = node(header + "_lg1_err");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->backColor, NodeColour::marked);
    EXPECT_EQ(missing->image, "noabc");

    const QString tune = key + "_tune1";
    // parts/key.abc has no final line end, yet its one line "K:D" still arrives as a child after
    // the directive.
    EXPECT_EQ(childTexts(tune + "_hdrTune"),
              QStringList({"T:" + texts.withoutTitle, "K:G", "%%abc-include parts/key.abc", "K:D"}))
        << "an included file without a final line end";
    EXPECT_EQ(node(tune + "_hdrTune_lg2_inclg1")->foreColor, NodeColour::includedLine);
    // The phrase.abc lines follow their %% directive, trailing space kept. The inline
    // [I:abc-include ...] form gets nothing after it. self.abc contains its own directive, so its
    // one line appears once as an included line and is not expanded again.
    EXPECT_EQ(childTexts(tune + "_bdyTune"),
              QStringList({"GABc d2 z2", "%%abc-include parts/phrase.abc", "fed | AFD | EFG ",
                           "[I:abc-include parts/phrase.abc]", "%%abc-include parts/self.abc",
                           "%%abc-include parts/self.abc"}))
        << "included lines stay untrimmed; a file including itself is read once, not expanded again";
}

// GetStringTune without the second argument returns the stored form: every directive kept and no
// included lines. With true it returns the resolved form, where each %% directive is replaced by
// its lines: "K:D" stands in for the key.abc directive and the self.abc directive resolves to
// nothing. The [I:] line is kept as text. The missing include also disappears from the resolved
// file header.
TEST_F(IncludesTest, StoredFormLeavesDerivedLinesOutAndResolvedFormPutsThemInPlace)
{
    const QString key = openIncludes();
    const QString tune = key + "_tune1";
    EXPECT_EQ(*library.GetStringTune(tune),
              "X:4\r\nT:" + texts.withoutTitle + "\r\nK:G\r\n%%abc-include parts/key.abc\r\n"
              "GABc d2 z2\r\n%%abc-include parts/phrase.abc\r\n[I:abc-include parts/phrase.abc]\r\n"
              "%%abc-include parts/self.abc\r\n");
    EXPECT_EQ(*library.GetStringTune(tune, true),
              "X:4\r\nT:" + texts.withoutTitle + "\r\nK:G\r\nK:D\r\n"
              "GABc d2 z2\r\nfed | AFD | EFG \r\n[I:abc-include parts/phrase.abc]\r\n");
    EXPECT_EQ(*library.GetStringHdrFile(key),
              "%abc\r\n%%abc-alias none\r\n" + gCreatorLine + "\r\n%%abc-include parts/missing.abc\r\n");
    EXPECT_EQ(*library.GetStringHdrFile(key, true), "%abc\r\n%%abc-alias none\r\n" + gCreatorLine + "\r\n");
}

// The saved text is added again as a new file at the same path. Its text must come back unchanged
// and its header must have as many children as before. Both checks fail if included or error lines
// were written into the text and then expanded a second time on reopening.
TEST_F(IncludesTest, SavingAndReopeningDoesNotPileUpDerivedLines)
{
    const QString key = openIncludes();
    const QString saved = *library.GetStringFile(key);
    const Result<QString> reopened = library.AddStringFile(testDataPath("includes/set.abc"),
                                                           saved, false, true, false);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(*library.GetStringFile(*reopened), saved);
    EXPECT_EQ(node(*reopened + "_hdrFile")->childCount(), node(key + "_hdrFile")->childCount());
}

// Two cases where nothing is expanded. A file named "<new>" gets the error node at "_lg1_err"
// because it has no folder. A tune in the trash "_file0" keeps only its two header children, the
// T: line and the directive. Its include path is absolute and would resolve without any folder, so
// the trash itself is what stops the expansion.
TEST_F(IncludesTest, NewFilesAndTrashTunesExpandNothing)
{
    const Result<QString> fresh = library.AddStringFile("<new>", "%%abc-include defs.abh\r\nX:1\r\nabc",
                                                        false, true, false);
    ASSERT_TRUE(fresh);
    EXPECT_NE(node(*fresh + "_hdrFile_lg1_err"), nullptr) << "a file never saved has no folder";

    QString trashTune = "X:1\r\nT:t\r\n%%abc-include " + testDataPath("includes/parts/phrase.abc");
    const Result<QString> inTrash = library.AddStringTune(trashTune, "_file0", true);
    ASSERT_TRUE(inTrash);
    EXPECT_EQ(node(*inTrash + "_hdrTune")->childCount(), 2);
}

// A small file naming a big one many times: each include line would make a
// node of every line again, at every open.
class IncludeCapTest : public LibraryTest
{
protected:
    // letters.abh sits in the fixture's temporary folder with 120000 lines of "a". In the tests
    // below, one include of it is accepted and any further include in the same file goes past the
    // cap.
    void SetUp() override
    {
        LibraryTest::SetUp();
        writeBytes(folder.filePath("letters.abh"), QByteArray("a\n").repeated(120000));
    }

    QString includeLine() const { return "%%abc-include letters.abh"; }
    // The set file is placed in the same folder, so the relative name in includeLine resolves to
    // letters.abh.
    QString setPath() const { return folder.filePath("set.abc"); }

    // Counts the included lines held under a node, for a whole file key or a single tune key.
    qsizetype includedLines(const QString &key) const
    {
        return IncludeExpansion::includedLinesIn(node(key));
    }

    // The exact text of the error child that stands in place of a refused include, with the cap's
    // value filled in.
    QString capLine() const
    {
        return QStringLiteral("% !!! ERR !!! : not included, a file includes %1 lines at most")
            .arg(IncludeExpansion::kMaxIncludedLines);
    }
};

// Of three header includes and one tune include, only the first is expanded, giving 120000 lines.
// The other two header directives and the tune's directive each get the cap line instead. The
// saved text still has all four directives, plus the "%abc", alias, creator and "K:C" lines added
// on saving, and no error text.
TEST_F(IncludeCapTest, IncludeLinesPastTheCapShowWhyInsteadOfTheLines)
{
    const Result<QString> key = library.AddStringFile(
        setPath(), crlf({includeLine(), includeLine(), includeLine(), "X:1", "T:t", includeLine(), "abc"}), false,
        true, false);
    ASSERT_TRUE(key) << key.error().toStdString();
    EXPECT_EQ(includedLines(*key), 120000) << "the first include line only fits";
    const QStringList header = childTexts(*key + "_hdrFile");
    EXPECT_EQ(header.count(capLine()), 2);
    EXPECT_EQ(childTexts(*key + "_tune1_hdrTune").filter(capLine()).size(), 1);
    EXPECT_EQ(*library.GetStringFile(*key),
              "%abc\r\n%%abc-alias none\r\n" + gCreatorLine + "\r\n" + includeLine() + "\r\n" + includeLine()
                  + "\r\n" + includeLine() + "\r\n\r\nX:1\r\nT:t\r\n" + includeLine() + "\r\nK:C\r\nabc\r\n\r\n")
        << "the reason is no line of the text";
}

// The cap is counted over the whole file. A tune added later is refused, because tune1 already
// holds 120000 included lines.
TEST_F(IncludeCapTest, TunesBuiltLaterCountTheFilesOtherIncludedLines)
{
    const Result<QString> key =
        library.AddStringFile(setPath(), crlf({"X:1", "T:t", includeLine(), "abc"}), false, true, false);
    ASSERT_TRUE(key);
    QString second = crlf({"X:2", "T:u", includeLine(), "abc"});
    const Result<QString> added = library.AddStringTune(second, *key);
    ASSERT_TRUE(added);
    EXPECT_EQ(childTexts(*added + "_hdrTune").filter(capLine()).size(), 1);

    QString again = crlf({"X:1", "T:t", includeLine(), "abcd"});
    // The fourth argument names tune1 as the tune being rebuilt. Its own 120000 lines are given
    // back before counting, so its include fits again instead of being refused.
    ASSERT_TRUE(library.AddStringTune(again, *key, false, *key + "_tune1", false));
    EXPECT_EQ(includedLines(*key + "_tune1"), 120000) << "a tune built again gives its own lines back first";

    // The new header's include is refused because tune1 still holds its lines, so the file's total
    // stays at 120000.
    ASSERT_TRUE(replaceFileHeader(library, *key, crlf({"%abc", includeLine()})));
    EXPECT_EQ(childTexts(*key + "_hdrFile").filter(capLine()).size(), 1);
    EXPECT_EQ(includedLines(*key), 120000);
}

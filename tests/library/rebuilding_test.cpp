/*
 * Tests how the library rebuilds the text of files, headers and tunes from what it stores: CRLF
 * line ends, a creator line after the first header line, K:C added where a tune has music but no
 * key, a blank line after the header and after each tune, and an X: number taken from the caption
 * or given by the caller. It also tests the key readers, charset lookup, and that readers return
 * errors on bad captions and unknown keys.
 */
#include "libraryfixture.h"

#include "testpaths.h"

namespace {

// A two-line header and one tune with no final line end; the rebuilt text adds the CRLF ends.
const QString kJigs = "%abc-2.1\r\n%%abc-alias Jigs\r\nX:1\r\nT:Kesh\r\nM:6/8\r\nK:G\r\nGAG GAB d2B";

} // namespace

TEST_F(LibraryTest, WorkedExampleRebuildsInStoredForm)
{
    const QString key = *library.AddStringFile("/home/u/Music/jigs.abc", kJigs, false, true, false);
    const QString tune = "X:1\r\nT:Kesh\r\nM:6/8\r\nK:G\r\nGAG GAB d2B\r\n";
    // gCreatorLine goes right after the first header line, before the alias line.
    EXPECT_EQ(*library.GetStringFile(key),
              "%abc-2.1\r\n" + gCreatorLine + "\r\n%%abc-alias Jigs\r\n\r\n" + tune + "\r\n");
    // true asks for the tunes alone, without the header and its blank line.
    EXPECT_EQ(*library.GetStringFile(key, true), tune + "\r\n");
    // The header alone ends after its last line, with no blank line.
    EXPECT_EQ(*library.GetStringHdrFile(key),
              "%abc-2.1\r\n" + gCreatorLine + "\r\n%%abc-alias Jigs\r\n");
}

TEST_F(LibraryTest, TuneTextsRebuildTheirNumber)
{
    // Three tunes: X:12 with music but no K:, X:1 [a] with no music, and X:4 with a comment in its
    // header and no music.
    const QString key = addFile({"X:12", "T:Reel", "abc", "X:1 [a]", "T:Odd", "X:4", "T:No body", "% note"});
    struct Case
    {
        const char *why;
        QString tune;
        int number;
        QString expected;
    };
    // A number of 0 keeps the caption's value and a positive one replaces it; K:C is added only
    // where the tune has music.
    const Case cases[] = {
        {"the caption's value", key + "_tune1", 0, "X:12\r\nT:Reel\r\nK:C\r\nabc\r\n"},
        {"a given number wins", key + "_tune1", 3, "X:3\r\nT:Reel\r\nK:C\r\nabc\r\n"},
        {"a value holding ] is written whole", key + "_tune2", 0, "X:1 [a]\r\nT:Odd\r\n"},
        {"no body group: X: and the header", key + "_tune3", -1, "X:4\r\nT:No body\r\n% note\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(*library.GetStringTune(c.tune, false, c.number), c.expected);
    }
    // The caption keeps a space after the title, and the rebuilt X: line follows the new number.
    ASSERT_TRUE(library.setTuneNumber(key + "_tune1", "40"));
    EXPECT_EQ(node(key + "_tune1")->text, "[40] Reel ");
    EXPECT_TRUE(library.GetStringTune(key + "_tune1")->startsWith("X:40\r\n"));
}

TEST_F(LibraryTest, ReadersGiveErrorsInsteadOfCrashing)
{
    const QString key = addFile({"X:1", "T:t", "abc"});
    // A caption without its bracket makes the tune unreadable, and the whole file's text fails
    // with it.
    library.store().setText(node(key + "_tune1"), "caption without bracket");
    EXPECT_FALSE(library.GetStringTune(key + "_tune1"));
    EXPECT_FALSE(library.GetStringFile(key));
    EXPECT_FALSE(library.GetStringTune("_file9_tune1"));
    EXPECT_FALSE(library.GetStringHdrFile("_file9"));
    EXPECT_FALSE(library.GetStringFile("_file9"));
    EXPECT_FALSE(library.GetPathFile("_file9"));
    EXPECT_FALSE(library.GetAliasFile("_file9"));
    // An empty key gives an empty path rather than an error.
    EXPECT_EQ(*library.GetPathFile(""), "");
    EXPECT_EQ(*library.GetAliasFile("_file0"), "") << "a header without an alias line";
}

TEST_F(LibraryTest, KeyReaders)
{
    struct Case
    {
        const char *key;
        const char *file;   // null: GetKFile fails
        const char *tune;
    };
    // GetKFile gives the _fileN part of a key with more after it and fails on a bare file key or a
    // key with no file part. GetKtune cuts a key back to its tune, keeping _bdyFile where it
    // stands, and gives an empty string where the table names no tune.
    const Case cases[] = {
        {"_file3_bdyFile_tune2", "_file3", "_file3_bdyFile_tune2"},
        {"_file3_bdyFile_tune2_bdyTune_lg4", "_file3", "_file3_bdyFile_tune2"},
        {"_file3_tune1_hdrTune", "_file3", "_file3_tune1"},
        {"_file3_tune1", "_file3", "_file3_tune1"},
        {"_file3_bdyFile", "_file3", ""},
        {"_file3_hdrFile_lgalias", "_file3", ""},
        {"_file0_tune1_hdrTune_lgex", "_file0", ""},
        {"_file3", nullptr, ""},
        {"abc", nullptr, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const Result<QString> file = Library::GetKFile(c.key);
        EXPECT_EQ(file.ok(), c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(*file, c.file);
        }
        EXPECT_EQ(Library::GetKtune(c.key), c.tune);
    }
}

TEST_F(LibraryTest, FileTextIsHeaderBlankLineThenTunesEachFollowedByABlankLine)
{
    const QString key = addFile({"%abc", "%%abc-alias A", "", "  % header note  ", "X:1", "T:One",
                                 "", "  abc  ", "X:2", "T:Two", "K: d", "def"});
    // Header lines are trimmed and blank ones dropped, the blank line inside tune 1 is dropped,
    // music is trimmed, and K: d becomes K:D.
    EXPECT_EQ(*library.GetStringFile(key),
              "%abc\r\n" + gCreatorLine + "\r\n%%abc-alias A\r\n% header note\r\n\r\n"
              "X:1\r\nT:One\r\nK:C\r\nabc\r\n\r\n"
              "X:2\r\nT:Two\r\nK:D\r\ndef\r\n\r\n");
    EXPECT_FALSE(observer.visible) << "the progress display is hidden at the end";
}

TEST_F(LibraryTest, FileWithEmptyBodyGivesItsHeaderAndABlankLine)
{
    const QString key = addFile({"%abc", "% header only"});
    // With no tunes the expected text has no creator line: just the header and a blank line.
    EXPECT_EQ(*library.GetStringFile(key), "%abc\r\n% header only\r\n\r\n");
}

TEST_F(LibraryTest, CharsetComesFromTheFirstDeclarationOfTheResolvedHeader)
{
    const QString defs = folder.filePath("defs.abh");
    // set.abc is created in the same folder, so its %%abc-include defs.abh reaches this file.
    writeBytes(defs, "%%abc-charset iso-8859-2\n");
    struct Case
    {
        const char *why;
        QStringList header;
        QString charset;
    };
    // Declared names come back as codec names: "ISO 8859-1" gives latin1, "iso-8859-2" gives
    // latin2.
    const Case cases[] = {
        {"declared in the header", {"%%abc-charset ISO 8859-1"}, "latin1"},
        {"the first declaration counts", {"%%abc-charset iso-8859-2", "%%abc-charset iso-8859-1"}, "latin2"},
        {"declared in an included file", {"%%abc-include defs.abh"}, "latin2"},
        {"not declared", {"% none"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = addFile(c.header + QStringList({"X:1", "a"}), folder.filePath("set.abc"));
        EXPECT_EQ(*library.GetFileCharset(key), c.charset);
        library.store().remove(node(key));
    }
    // An empty key gives an empty charset, while an unknown file key fails.
    EXPECT_EQ(*library.GetFileCharset(""), "");
    EXPECT_FALSE(library.GetFileCharset("_file9"));
}

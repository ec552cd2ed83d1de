/*
 * Tests how the library builds a tune's nodes from its text: where the header ends and the body
 * starts, which T:, K:C and key lines are added or normalised, how line keys are numbered and how
 * repeat signs are doubled. It also checks where a tune ends before free text, how block lines are
 * treated, the fixed keys of trash marks, wanted keys and insertion, rebuilding in place, and
 * failure on unknown keys. Each test starts from one file holding one tune, and addTune appends
 * further tunes to it.
 */
#include "libraryfixture.h"

#include "library/nodecolours.h"

class TuneBuildingTest : public LibraryTest
{
protected:
    // The file's own tune takes the key "_file1_tune1", which the wanted-key and rebuild tests
    // rely on.
    void SetUp() override
    {
        LibraryTest::SetUp();
        fileKey = addFile({"%abc", "%%abc-alias A", "X:1", "T:First", "K:D", "abc"});
    }

    // Appends the tune to the file and returns its key.
    QString addTune(const QStringList &lines)
    {
        QString text = crlf(lines);
        // AddStringTune may rewrite the text it is given (see the repeat-sign test), so a local
        // copy is passed.
        const Result<QString> key = library.AddStringTune(text, fileKey);
        EXPECT_TRUE(key) << key.error().toStdString();
        return key ? *key : QString();
    }

    QString fileKey;
};

TEST_F(TuneBuildingTest, HeaderAndBodyAreSplitAtTheFirstMusicLine)
{
    struct Case
    {
        const char *why;
        QStringList tune;
        QString caption;
        QStringList header;
        QStringList body;   // empty: no body group
    };
    const QString noTitle = texts.withoutTitle;
    // A caption is "[X value] title" with a trailing space, and the X: line itself gets no header
    // node. An empty body means the tune has only its header group, so childCount is 1 instead of
    // 2.
    const Case cases[] = {
        {"music right after X: gets T: and K:C", {"X:1", "abc"}, "[1] " + noTitle,
         {"T:" + noTitle, "K:C"}, {"abc"}},
        {"T: without K: gets K:C last", {"X:1", "T:Reel", "M:4/4", "abc"}, "[1] Reel ",
         {"T:Reel", "M:4/4", "K:C"}, {"abc"}},
        {"no music line: no body, nothing added", {"X:1", "T:t", "% note"}, "[1] t ",
         {"T:t", "% note"}, {}},
        {"P:A starts the body, P:AB stays", {"X:1", "T:t", "P:AB", "K:G", "P:A", "abc"}, "[1] t ",
         {"T:t", "P:AB", "K:G"}, {"P:A", "abc"}},
        {"an empty P: stays in the header, with the key after it",
         {"X:1", "T:t", "P:", "M:4/4", "L:1/8", "K:D", "DEFG A2 A2|"}, "[1] t ",
         {"T:t", "P:", "M:4/4", "L:1/8", "K:D"}, {"DEFG A2 A2|"}},
        {"V:1 stays in the header", {"X:1", "T:t", "K:G", "V:1", "abc"}, "[1] t ",
         {"T:t", "K:G", "V:1"}, {"abc"}},
        {"a T: after the music titles the caption", {"X:1", "abc", "T:Late"}, "[1] Late ",
         {"T:" + noTitle, "K:C"}, {"abc", "T:Late"}},
        {"blanks inside the X: value are reduced", {"X:  12", "T:t", "a"}, "[12] t ",
         {"T:t", "K:C"}, {"a"}},
        {"X: comment stays in the value", {"X:3 % note", "T:t", "a"}, "[3 % note] t ",
         {"T:t", "K:C"}, {"a"}},
        {"runs of blanks become one, tabs stay", {"X:3   %\tnote", "T:t", "a"}, "[3 %\tnote] t ",
         {"T:t", "K:C"}, {"a"}},
        {"lines trimmed, blank lines dropped, K: normalised",
         {"X:1", "  T: Jig % from Kesh ", "", "K: g", "   ", " abc "}, "[1] Jig ",
         {"T: Jig % from Kesh", "K:G"}, {"abc"}},
        {"a block never starts the body: K:C comes after it", {"X:1", "T:t", "%%beginps", "{ } loop", "%%endps", "abc"},
         "[1] t ", {"T:t", "%%beginps", "{ } loop", "%%endps", "K:C"}, {"abc"}},
        {"a block and no music: no body, nothing added", {"X:1", "T:t", "%%beginps", "/x 1 def", "%%endps"},
         "[1] t ", {"T:t", "%%beginps", "/x 1 def", "%%endps"}, {}},
        {"fields inside a block are block text", {"X:1", "%%begintext", "T:Said", "K:g", "%%endtext", "abc"},
         "[1] " + noTitle, {"T:" + noTitle, "%%begintext", "T:Said", "K:g", "%%endtext", "K:C"}, {"abc"}},
        {"a block in the body stays there", {"X:1", "T:t", "K:C", "abc", "%%beginps", "(:|:) show", "%%endps", "d"},
         "[1] t ", {"T:t", "K:C"}, {"abc", "%%beginps", "(:|:) show", "%%endps", "d"}},
        {"a %%beginps never closed starts no block", {"X:1", "T:t", "%%beginps", "abc"}, "[1] t ",
         {"T:t", "%%beginps", "K:C"}, {"abc"}},
        {"the line after a field ending with \\ continues it", {"X:1", "T:t", "N:first \\", "second.", "K:G", "abc"},
         "[1] t ", {"T:t", "N:first \\", "second.", "K:G"}, {"abc"}},
        {"so does each line after a continuation ending with \\",
         {"X:1", "T:t", "Z:a \\", "b \\", "c", "abc"}, "[1] t ", {"T:t", "Z:a \\", "b \\", "c", "K:C"}, {"abc"}},
        {"an empty line ends the continuation", {"X:1", "T:t", "Z:a \\", "b \\", "", "c", "abc"}, "[1] t ",
         {"T:t", "Z:a \\", "b \\", "K:C"}, {"c", "abc"}},
        {"a +: line continues the field", {"X:1", "T:t", "N:first", "+:second", "abc"}, "[1] t ",
         {"T:t", "N:first", "+:second", "K:C"}, {"abc"}},
        {"a field after a field ending with \\ is a field of its own", {"X:1", "T:t", "N:a \\", "K:G", "abc"},
         "[1] t ", {"T:t", "N:a \\", "K:G"}, {"abc"}},
        {"a comment ends the continued field", {"X:1", "T:t", "N:a \\", "% c", "abc"}, "[1] t ",
         {"T:t", "N:a \\", "% c", "K:C"}, {"abc"}},
        {"a line that is no field before the tune's K: stays in the header",
         {"X:1", "T:t", "M:4/4", "  a stray text line", "K:G", "GABc d2 d2|"}, "[1] t ",
         {"T:t", "M:4/4", "a stray text line", "K:G"}, {"GABc d2 d2|"}},
        {"so do several, over fields and comments",
         {"X:1", "T:t", "O:Sweden", "  kompositioner.", "% c", "N bars 13 and 21 are |f2ed|", "K:G", "abc"}, "[1] t ",
         {"T:t", "O:Sweden", "kompositioner.", "% c", "N bars 13 and 21 are |f2ed|", "K:G"}, {"abc"}},
        {"not with an empty line before the K:, which ends the tune", {"X:1", "T:t", "abc", "", "K:G", "d"}, "[1] t ",
         {"T:t", "K:C"}, {"abc", "K:G", "d"}},
        {"such a line with a part line before the K: starts the body", {"X:1", "T:t", "abc", "P:A", "K:G", "d"},
         "[1] t ", {"T:t", "K:C"}, {"abc", "P:A", "K:G", "d"}},
        {"a comment may follow the \\", {"X:1", "T:t", "N:new fea\\\t% strange", "tures", "M:C", "abc"}, "[1] t ",
         {"T:t", "N:new fea\\\t% strange", "tures", "M:C", "K:C"}, {"abc"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = addTune(c.tune);
        EXPECT_EQ(node(key)->text, c.caption);
        EXPECT_EQ(childTexts(key + "_hdrTune"), c.header);
        EXPECT_EQ(node(key)->childCount(), c.body.isEmpty() ? 1 : 2);
        if (!c.body.isEmpty()) {
            EXPECT_EQ(childTexts(key + "_bdyTune"), c.body);
        }
        // Each case's tune is removed so that the next case starts from the same file and key
        // numbering.
        library.store().remove(node(key));
    }
}

TEST_F(TuneBuildingTest, LineKeysCountHeaderAndBodyTogether)
{
    const QString key = addTune({"X:1", "abc", "def"});
    // A tune appended after the file's first tune is given a key under the body group, rather than
    // the "_file1_tune1" shape.
    EXPECT_EQ(key, "_file1_bdyFile_tune1");
    // Line numbers run on across both groups: the added T: and K:C lines are lg1 and lg2, so the
    // music lines become lg3 and lg4.
    EXPECT_EQ(childKeys(key + "_hdrTune"), QStringList({key + "_hdrTune_lg1", key + "_hdrTune_lg2"}));
    EXPECT_EQ(childKeys(key + "_bdyTune"), QStringList({key + "_bdyTune_lg3", key + "_bdyTune_lg4"}));
}

TEST_F(TuneBuildingTest, RepeatSignsAreDoubledEverywhereButInBlocks)
{
    // ":|:" is doubled to ":||:" in the comment and in the music, but not inside the %%beginps
    // block.
    QString text = "X:1\r\nT:t\r\n% a :|: b\r\n|:abc:|:def:|\r\n%%beginps\r\n(:|:) show\r\n%%endps";
    ASSERT_TRUE(library.AddStringTune(text, fileKey));
    EXPECT_EQ(text, "X:1\r\nT:t\r\n% a :||: b\r\n|:abc:||:def:|\r\n%%beginps\r\n(:|:) show\r\n%%endps")
        << "the caller's text is changed too";
    EXPECT_EQ(childTexts("_file1_bdyFile_tune1_bdyTune"),
              QStringList({"|:abc:||:def:|", "%%beginps", "(:|:) show", "%%endps"}));
}

// A repeat sign may share its bar lines with the next: each ":|:" of the
// line is doubled, so the text needs no second doubling.
TEST_F(TuneBuildingTest, OverlappingRepeatSignsAreDoubledAtOnce)
{
    // Trace: "ab:|:|:cd|" holds two overlapping ":|:", and both become ":||:", giving
    // "ab:||:||:cd|".
    const QString key = addTune({"X:1", "T:t", "ab:|:|:cd|", "efga:|:|:|", ":|:|:|:", "a:||:|:b"});
    const QStringList doubled = {"ab:||:||:cd|", "efga:||:||:|", ":||:||:||:", "a:||:||:b"};
    EXPECT_EQ(childTexts(key + "_bdyTune"), doubled);
    QString again = *library.GetStringTune(key);
    // Rebuilding the same key from its saved text must give the same lines, showing that doubled
    // signs are not doubled again.
    ASSERT_TRUE(library.AddStringTune(again, fileKey, false, key, false));
    EXPECT_EQ(childTexts(key + "_bdyTune"), doubled);
}

// In ABC a tune ends at an empty line: the text after it, up to the next
// X:, is free text, which abcm2ps would read as notes inside the tune. The
// tree keeps no empty line, only where the tune ends.
TEST_F(TuneBuildingTest, TheEmptyLineThatEndsATuneStaysBeforeTheTextAfterIt)
{
    struct Case
    {
        const char *why;
        QStringList tune;
        QStringList text;   // the tune's text as it is saved, line by line
    };
    // Only the first empty line after music or K: is kept, as the end of the tune. Later empty
    // lines, trailing ones, ones inside a block and ones in a header that has neither K: nor music
    // are dropped.
    const Case cases[] = {
        {"prose after the music", {"X:1", "T:t", "K:C", "abc|", "", "Thanks for playing these tunes", ""},
         {"X:1", "T:t", "K:C", "abc|", "", "Thanks for playing these tunes"}},
        {"a lone 0 after the music, over two empty lines", {"X:1", "T:t", "K:C", "abc|", "", "", "0"},
         {"X:1", "T:t", "K:C", "abc|", "", "0"}},
        {"only the first empty line is the end", {"X:1", "T:t", "K:C", "abc|", "", "Thanks", "", "% more", "abc"},
         {"X:1", "T:t", "K:C", "abc|", "", "Thanks", "% more", "abc"}},
        {"a tune of header lines ends at its empty line", {"X:1", "T:t", "K:C", "", "Thanks"},
         {"X:1", "T:t", "K:C", "", "Thanks"}},
        {"music without K: ends at its empty line", {"X:1", "T:t", "abc", "", "%%text after"},
         {"X:1", "T:t", "K:C", "abc", "", "%%text after"}},
        {"an empty line in a header without K: or music ends nothing", {"X:1", "T:t", "", "N:n", "", "abc"},
         {"X:1", "T:t", "N:n", "K:C", "abc"}},
        {"an empty line ends a field's continuation as it ends the tune",
         {"X:1", "T:t", "K:C", "abc", "N:a \\", "", "Thanks for playing these tunes"},
         {"X:1", "T:t", "K:C", "abc", "N:a \\", "", "Thanks for playing these tunes"}},
        {"so does it in words and lyrics", {"X:1", "T:t", "K:C", "abc", "w:la \\", "", "Thanks", "W:a \\", "", "b"},
         {"X:1", "T:t", "K:C", "abc", "w:la \\", "", "Thanks", "W:a \\", "b"}},
        {"empty lines inside a block are the block's",
         {"X:1", "T:t", "K:C", "abc", "%%begintext", "a", "", "b", "%%endtext", "def"},
         {"X:1", "T:t", "K:C", "abc", "%%begintext", "a", "b", "%%endtext", "def"}},
        {"a block after the end", {"X:1", "T:t", "K:C", "abc", "", "%%begintext", "a", "%%endtext"},
         {"X:1", "T:t", "K:C", "abc", "", "%%begintext", "a", "%%endtext"}},
        {"empty lines after the last line end nothing", {"X:1", "T:t", "K:C", "abc", "", ""},
         {"X:1", "T:t", "K:C", "abc"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const QString key = addTune(c.tune);
        // Saved tune text ends with CRLF, so the split yields a final empty item.
        EXPECT_EQ(library.GetStringTune(key)->split("\r\n"), c.text + QStringList{""});
        for (const auto &group : node(key)->children)
            EXPECT_FALSE(childTexts(group->key).contains("")) << "no line node is empty";
        QString again = *library.GetStringTune(key);
        // Rebuilding the tune from its own saved text must reproduce that text exactly.
        ASSERT_TRUE(library.AddStringTune(again, fileKey, false, key, false));
        EXPECT_EQ(*library.GetStringTune(key), again) << "the tune built from its text gives that text";
        library.store().remove(node(key));
    }
}

TEST_F(TuneBuildingTest, BlockLinesAreNoAbcAndExpandNothing)
{
    const QString key = addTune({"X:1", "T:t", "%%beginps", "%%abc-include defs.abh", "/x 1 def", "%%endps", "abc"});
    QStringList images;
    for (const auto &line : node(key + "_hdrTune")->children)
        images.append(line->image);
    // Fields show "propr", %%beginps and %%endps show "chpetend", and the lines inside the block
    // are "noabc". The %%abc-include inside the block is kept as a single line and is not
    // expanded.
    EXPECT_EQ(images, QStringList({"propr", "chpetend", "noabc", "noabc", "chpetend", "propr"}));
    EXPECT_EQ(node(key + "_hdrTune")->childCount(), 6) << "no line for the include inside the block";
}

TEST_F(TuneBuildingTest, TrashMarksHaveFixedKeysOnce)
{
    // Only the first EX and first LE marks get the fixed keys lgex and lgle. The second EX mark is
    // numbered like an ordinary line, lg3.
    QString text = "X:1\r\n%~~~EX~~~/a.abc\r\n%~~~LE~~~14/12/2026 10:00\r\n%~~~EX~~~/b.abc\r\nT:t\r\nabc";
    const Result<QString> key = library.AddStringTune(text, "_file0", true);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "_file0_bdyFile_tune1");
    EXPECT_EQ(childKeys(*key + "_hdrTune"),
              QStringList({*key + "_hdrTune_lgex", *key + "_hdrTune_lgle", *key + "_hdrTune_lg3",
                           *key + "_hdrTune_lg4", *key + "_hdrTune_lg5"}));
    EXPECT_EQ(node(*key + "_hdrTune_lg3")->text, "%~~~EX~~~/b.abc");
    EXPECT_EQ(node(*key)->foreColor, NodeColour::trashTune);
    // Trash tunes are coloured as trash, and GetKtune returns an empty string for them.
    EXPECT_EQ(Library::GetKtune(*key), "") << "trash nodes are no tunes for GetKtune";
}

TEST_F(TuneBuildingTest, WantedKeysAndInsertion)
{
    QString wanted = "_file1_tune1";
    QString text = "X:2\r\nT:Two\r\nabc";
    // "_file1_tune1" is already taken, so a generated key is used instead and wanted is cleared to
    // tell the caller.
    const Result<QString> taken = library.AddStringTune(text, fileKey, false, {}, false, &wanted);
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, "_file1_bdyFile_tune1");
    EXPECT_TRUE(wanted.isEmpty()) << "a wanted key in use is given back empty";

    wanted = "_file1_tune9";
    text = "X:3\r\nT:Three\r\nabc";
    // The tune is inserted before "_file1_tune1" and takes the free wanted key, so it comes first
    // in the body group.
    const Result<QString> inserted = library.AddStringTune(text, fileKey, false, "_file1_tune1", true, &wanted);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(*inserted, "_file1_tune9");
    EXPECT_EQ(childKeys("_file1_bdyFile"),
              QStringList({"_file1_tune9", "_file1_tune1", "_file1_bdyFile_tune1"}));
}

TEST_F(TuneBuildingTest, RebuildKeepsTheTuneNode)
{
    LibraryNode *tune = node("_file1_tune1");
    library.store().setImage(tune, "tunem");
    library.store().setBackColor(tune, NodeColour::marked);
    library.store().setExpanded(tune, true);
    const int index = library.store().index(tune);
    const int row = tune->row;

    QString text = "X:7\r\nT:Renamed\r\nK:a\r\ncde";
    // Rebuilding reuses the same node, keeping its image, back colour, expansion, row and index,
    // while its caption and lines are replaced. The key value "a" is normalised to "K:A".
    const Result<QString> key = library.AddStringTune(text, fileKey, false, "_file1_tune1", false);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "_file1_tune1");
    EXPECT_EQ(node("_file1_tune1"), tune);
    EXPECT_EQ(tune->text, "[7] Renamed ");
    EXPECT_EQ(tune->image, "tunem");
    EXPECT_EQ(tune->backColor, NodeColour::marked);
    EXPECT_TRUE(tune->expanded);
    EXPECT_EQ(tune->row, row);
    EXPECT_EQ(library.store().index(tune), index);
    EXPECT_EQ(childTexts("_file1_tune1_hdrTune"), QStringList({"T:Renamed", "K:A"}));
    EXPECT_EQ(*library.GetStringTune("_file1_tune1"), "X:7\r\nT:Renamed\r\nK:A\r\ncde\r\n");
}

TEST_F(TuneBuildingTest, UnknownKeysFailAndChangeNothing)
{
    const int nodes = library.store().count();
    QString text = "X:1\r\nabc";
    // An unknown file and an unknown tune key both fail, whether inserting or replacing, and the
    // node count shows nothing was added.
    EXPECT_FALSE(library.AddStringTune(text, "_file9"));
    EXPECT_FALSE(library.AddStringTune(text, fileKey, false, "_file1_tune9", false));
    EXPECT_FALSE(library.AddStringTune(text, fileKey, false, "_file1_tune9", true));
    EXPECT_EQ(library.store().count(), nodes);
}

/*
 * Tests replaceFileHeader, which rebuilds a file's header group from edited text. The first line,
 * when it starts with %abc, takes key _lgabc, and the first alias and creator lines take _lgalias
 * and _lgcreator. Other lines take _lg plus their 0-based line index, and blank lines are dropped.
 * Missing %abc, alias and creator lines are supplied, and the file's caption follows the alias.
 */
#include "libraryfixture.h"

#include "library/headerrebuild.h"
#include "testpaths.h"

namespace {

const QString kCreator = "%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]";

struct HeaderCase
{
    const char *why;
    QStringList edited;
    QStringList keys;    // after the group key
    QStringList texts;
    QString caption;
};

const HeaderCase kHeaderCases[] = {
    {"empty text gets the three lines", {""},
     {"_lgabc", "_lgalias", "_lgcreator"}, {"%abc", "%%abc-alias none", kCreator}, "Old [set.abc]"},
    {"blank first line: the typed %abc is an ordinary line", {"", "%abc", "%%abc-alias A", kCreator},
     {"_lgabc", "_lg1", "_lgalias", "_lgcreator"}, {"%abc", "%abc", "%%abc-alias A", kCreator}, "A [set.abc]"},
    {"%abc with a version is the %abc line", {"%abc-2.1", "%%abc-alias B", kCreator},
     {"_lgabc", "_lgalias", "_lgcreator"}, {"%abc-2.1", "%%abc-alias B", kCreator}, "B [set.abc]"},
    {"an older creator line is made current where it stands",
     {"%abc", "%%abc-alias C", "%%pagewidth 20cm", "%%abc-creator Fiddlecrest 0.1"},
     {"_lgabc", "_lgalias", "_lg2", "_lgcreator"},
     {"%abc", "%%abc-alias C", "%%pagewidth 20cm", kCreator}, "C [set.abc]"},
    {"alias none leaves the caption without alias", {"%abc", "%%abc-alias none", kCreator},
     {"_lgabc", "_lgalias", "_lgcreator"}, {"%abc", "%%abc-alias none", kCreator}, " [set.abc]"},
    {"a deleted alias line is added and the caption keeps its alias", {"%abc", kCreator},
     {"_lgabc", "_lgalias", "_lgcreator"}, {"%abc", "%%abc-alias none", kCreator}, "Old [set.abc]"},
    {"spaces stay, blank lines go but keep their number",
     {"%abc", "  %%scale 0.8 ", "   ", "%%abc-alias D", kCreator, "", "\t%%x"},
     {"_lgabc", "_lg1", "_lgalias", "_lgcreator", "_lg6"},
     {"%abc", "  %%scale 0.8 ", "%%abc-alias D", kCreator, "\t%%x"}, "D [set.abc]"},
    {"second alias and creator lines are ordinary lines",
     {"%abc", "%%abc-alias E", "%%abc-alias F", kCreator, "%%abc-creator Fiddlecrest 0.2"},
     {"_lgabc", "_lgalias", "_lg2", "_lgcreator", "_lg4"},
     {"%abc", "%%abc-alias E", "%%abc-alias F", kCreator, "%%abc-creator Fiddlecrest 0.2"}, "E [set.abc]"},
};

} // namespace

class HeaderRebuildTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        // Every case starts from this header, alias Old.
        file = addFile({"%abc", "%%abc-alias Old", kCreator, "X:1", "T:One", "K:D", "abc|"});
        group = file + "_hdrFile";
    }

    QStringList keysAfterGroup() const
    {
        QStringList keys = childKeys(group);
        // Leaves only the part of each key after the group key, such as _lgalias.
        for (QString &key : keys)
            key.remove(0, group.size());
        return keys;
    }

    QString file;
    QString group;
};

TEST_F(HeaderRebuildTest, LinesKeysCompletionAndCaption)
{
    for (const HeaderCase &c : kHeaderCases) {
        SCOPED_TRACE(c.why);
        // The caption is reset on each pass, so the cases that keep Old really test keeping it.
        library.store().setText(node(file), "Old [set.abc]");
        ASSERT_TRUE(replaceFileHeader(library, file, crlf(c.edited)));
        EXPECT_EQ(keysAfterGroup(), c.keys);
        EXPECT_EQ(childTexts(group), c.texts);
        EXPECT_EQ(node(file)->text, c.caption);
    }
}

TEST_F(HeaderRebuildTest, AnUnchangedHeaderWithRepeatedLinesValidates)
{
    // Second alias and creator lines become ordinary lines, so the unchanged text must rebuild to
    // the same children and read back identically.
    const QString twice = addFile({"%abc", "%%abc-alias G", "%%abc-alias H", kCreator, kCreator,
                                   "X:1", "K:C", "abc"}, "/home/u/twice.abc");
    const Result<QString> header = library.GetStringHdrFile(twice);
    ASSERT_TRUE(header);
    const QStringList before = childTexts(twice + "_hdrFile");
    ASSERT_TRUE(replaceFileHeader(library, twice, *header));
    EXPECT_EQ(childTexts(twice + "_hdrFile"), before);
    EXPECT_EQ(library.GetStringHdrFile(twice).value(), *header);
}

TEST_F(HeaderRebuildTest, IncludeLineShowsTheIncludedLines)
{
    // The include name is resolved next to the file's tag, so the tag is set to a path inside the
    // temporary folder.
    writeBytes(folder.filePath("common.fmt"), "%%titlefont Times 20\r\n");
    library.store().setTag(node(file), folder.filePath("set.abc"));
    ASSERT_TRUE(replaceFileHeader(library, file, crlf({"%abc", "%%abc-include common.fmt"})));
    EXPECT_TRUE(childTexts(group).contains("%%titlefont Times 20"));
    // The stored header keeps the include line, not the included text, gains the alias and creator
    // lines, and ends in CR LF.
    EXPECT_EQ(library.GetStringHdrFile(file).value(),
              crlf({"%abc", "%%abc-alias none", kCreator, "%%abc-include common.fmt"}) + "\r\n");
}

TEST_F(HeaderRebuildTest, UnknownFileFailsAndChangesNothing)
{
    const QStringList before = childTexts(group);
    // An unknown key fails before touching any header.
    EXPECT_FALSE(replaceFileHeader(library, "_file9", "%abc"));
    EXPECT_EQ(childTexts(group), before);
}

/*
 * Checks how WebSiteTree::CheckWebStructure builds an abcweb folder under a root from the
 * resources/abcweb sources. The first call makes the subfolders and copies the style sheet and
 * pictures. Later calls leave the site's own copies alone until the img folder itself is gone.
 * Failures come back as a false Status whose error names the path at fault, and each test works in
 * its own QTemporaryDir.
 */
#include "publish/websitetree.h"

#include "testpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
QString sources()
{
    return sourcePath(QStringLiteral("resources/abcweb"));
}

// Lists a folder's files and subfolders sorted by name, leaving out . and .., so two listings are
// equal only when they hold the same names.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}
} // namespace

TEST(WebSiteTree, MakesTheFoldersAndCopiesStyleSheetAndPictures)
{
    QTemporaryDir root;
    const WebSiteTree site(root.path());
    ASSERT_TRUE(site.CheckWebStructure(sources()));
    EXPECT_EQ(entries(root.filePath(u"abcweb"_s)),
              (QStringList{u"abc.css"_s, u"abcf"_s, u"abct"_s, u"htm"_s, u"img"_s, u"midi"_s, u"pdf"_s}));
    EXPECT_EQ(entries(root.filePath(u"abcweb/img"_s)), entries(sources() + u"/img"_s));
    EXPECT_EQ(readBytes(root.filePath(u"abcweb/abc.css"_s)), readBytes(sources() + u"/abc.css"_s));
    // tunePage turns a tune key into the path of its page under abcweb/htm, with an .htm ending.
    EXPECT_EQ(site.tunePage(u"A_1"_s), root.path() + u"/abcweb/htm/A_1.htm"_s);
}

TEST(WebSiteTree, KeepsASiteOwnStyleSheetAndPicturesUntilTheirFolderIsGone)
{
    QTemporaryDir root;
    const WebSiteTree site(root.path());
    ASSERT_TRUE(site.CheckWebStructure(sources()));
    writeBytes(root.filePath(u"abcweb/abc.css"_s), "h1 { color: red; }");
    writeBytes(root.filePath(u"abcweb/img/back.gif"_s), "own picture");
    ASSERT_TRUE(QFile::remove(root.filePath(u"abcweb/img/abc.gif"_s)));

    ASSERT_TRUE(site.CheckWebStructure(sources()));
    EXPECT_EQ(readBytes(root.filePath(u"abcweb/abc.css"_s)), "h1 { color: red; }");
    EXPECT_EQ(readBytes(root.filePath(u"abcweb/img/back.gif"_s)), "own picture");
    EXPECT_FALSE(QFileInfo::exists(root.filePath(u"abcweb/img/abc.gif"_s)));

    // Only removing the whole img folder makes the next check copy the pictures again, so back.gif
    // then matches the source and no longer holds the site's own text.
    ASSERT_TRUE(QDir(root.filePath(u"abcweb/img"_s)).removeRecursively());
    ASSERT_TRUE(site.CheckWebStructure(sources()));
    EXPECT_EQ(entries(root.filePath(u"abcweb/img"_s)), entries(sources() + u"/img"_s));
    EXPECT_EQ(readBytes(root.filePath(u"abcweb/img/back.gif"_s)), readBytes(sources() + u"/img/back.gif"_s));
}

TEST(WebSiteTree, TellsWhatItCouldNotMake)
{
    QTemporaryDir root;
    // A plain file named abcweb stands where the folder must go, so the folder cannot be made.
    writeBytes(root.filePath(u"abcweb"_s), "a file in the way");
    const Status inTheWay = WebSiteTree(root.path()).CheckWebStructure(sources());
    EXPECT_FALSE(inTheWay);
    EXPECT_TRUE(inTheWay.error().contains(u"abcweb"_s));

    QTemporaryDir other;
    const Status noSources = WebSiteTree(other.path()).CheckWebStructure(other.filePath(u"missing"_s));
    EXPECT_FALSE(noSources);
    EXPECT_TRUE(noSources.error().contains(u"missing"_s));
}

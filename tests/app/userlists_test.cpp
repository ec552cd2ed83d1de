/*
 * Tests how UserLists lists the visible ordinary files of a folder by name, and how it turns those
 * file names into template names by dropping the last extension.
 */
#include "app/userlists.h"

#include "testpaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(UserLists, TemplateNamesLoseOnlyTheirLastExtension)
{
    const struct
    {
        const char *why;
        QString file;
        QString name;
    } cases[] = {
        {"one extension", "Reel.abc", "Reel"},
        {"cut at the last dot", "My.Reel.txt", "My.Reel"},
        {"no dot keeps the whole name", "Hornpipe", "Hornpipe"},
        {"trailing dot", "Jig.", "Jig"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(UserLists::templateName(c.file), c.name);
    }
}

TEST(UserLists, OnlyOrdinaryVisibleFilesAreListed)
{
    QTemporaryDir dir;
    // The files are written out of order. The hidden file and the folder whose name holds a dot
    // must both be left out.
    for (const char *name : {"b.txt", "a.txt", ".hidden", "NewMask1"})
        writeBytes(dir.filePath(QLatin1String(name)), "x");
    QDir(dir.path()).mkdir(QStringLiteral("sub.folder"));
    // The capital N sorts before the lowercase names.
    EXPECT_EQ(UserLists::fileNames(dir.path()), (QStringList{"NewMask1", "a.txt", "b.txt"}));
    EXPECT_EQ(UserLists::templateNames(dir.path()), (QStringList{"NewMask1", "a", "b"}));
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(UserLists::fileNames(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

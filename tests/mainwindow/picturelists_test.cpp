/*
 * Checks that PictureLists loads pictures from a folder into two lists, keys16 and keys13. Keys
 * follow its static table, in table order. A missing or unreadable file drops only its own key,
 * and a missing folder leaves both lists empty. Tests read either the shipped img folder or a
 * thinned copy in a temporary folder.
 */
#include "mainwindow/picturelists.h"

#include "app/resourcefolder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Collects the keys the static table assigns to one list, in table order, for comparison with what
// load produced.
QStringList tableKeys(PictureLists::List list)
{
    QStringList keys;
    for (const PictureLists::Entry &entry : PictureLists::table()) {
        if (entry.list == list)
            keys.append(QLatin1String(entry.key));
    }
    return keys;
}

// A copy of the program's picture folder that a test may thin out.
QString copyOfImages(const QTemporaryDir &dir)
{
    // Only plain files are copied, so a test can remove or overwrite one without touching the
    // shipped folder.
    const QDir source(resourcePath(QStringLiteral("img")));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), dir.filePath(name));
    return dir.path();
}

} // namespace

TEST(PictureLists, EveryPictureShipsAndLoadsInTableOrder)
{
    PictureLists pictures;
    pictures.load(resourcePath(QStringLiteral("img")));
    // 43 and 16 entries, which KeysAreUnique counts as 59 distinct keys.
    EXPECT_EQ(pictures.keys16().size(), 43);
    EXPECT_EQ(pictures.keys13().size(), 16);
    EXPECT_EQ(pictures.keys16(), tableKeys(PictureLists::List::Small16));
    EXPECT_EQ(pictures.keys13(), tableKeys(PictureLists::List::Menu13));
    // Every key in the first list must have a picture that actually loaded.
    for (const QString &key : pictures.keys16())
        EXPECT_FALSE(pictures.imglst_16().value(key).isNull()) << key.toStdString();
    EXPECT_EQ(pictures.keys16().first(), QStringLiteral("open"));
    EXPECT_EQ(pictures.keys16().last(), QStringLiteral("scanrep"));
}

TEST(PictureLists, KeysAreUnique)
{
    QSet<QString> keys;
    for (const PictureLists::Entry &entry : PictureLists::table()) {
        EXPECT_FALSE(keys.contains(QLatin1String(entry.key))) << entry.key;
        keys.insert(QLatin1String(entry.key));
    }
    EXPECT_EQ(keys.size(), 59);
}

TEST(PictureLists, AMissingPictureLeavesOnlyItsKeyOut)
{
    QTemporaryDir dir;
    const QString folder = copyOfImages(dir);
    // Removing save_1.svg must drop the key save, and filling pdf.svg with text must drop topdf.
    // The other keys stay, leaving 43 - 2 = 41.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/save_1.svg")));
    QFile garbage(folder + QStringLiteral("/pdf.svg"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly | QIODevice::Truncate));
    garbage.write("not a picture");
    garbage.close();

    PictureLists pictures;
    pictures.load(folder);
    EXPECT_FALSE(pictures.imglst_16().contains(QStringLiteral("save")));
    EXPECT_FALSE(pictures.imglst_16().contains(QStringLiteral("topdf"))) << "an unreadable picture is left out";
    EXPECT_EQ(pictures.keys16().size(), 41);
    EXPECT_TRUE(pictures.imglst_16().contains(QStringLiteral("saveall")));
    EXPECT_EQ(pictures.keys13().size(), 16);
}

TEST(PictureLists, AMissingFolderLeavesBothListsEmpty)
{
    PictureLists pictures;
    // With no folder, both lists are empty, and icon gives a null icon for a key it lacks.
    pictures.load(QStringLiteral("/nonexistent/img"));
    EXPECT_TRUE(pictures.imglst_16().isEmpty());
    EXPECT_TRUE(pictures.imglst_13().isEmpty());
    EXPECT_TRUE(pictures.icon(QStringLiteral("open")).isNull());
}

/*
 * Opens every ABC file of a test corpus through FileOpener into a library with its trash. Each
 * file must give a key, give the same key when opened again, hold tunes exactly when its text has
 * an X: line, and leave a .BAK copy. The messages shown must be warnings only, one for each file
 * without tunes, in opening order.
 */
#include "library/fileopener.h"
#include "library/library.h"
#include "library/libraryopentarget.h"
#include "library/recentfiles.h"

#include "openingfakes.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Counts the tunes under a file node's second child. Returns -1 when the key is unknown or the
// node has fewer than two children.
int tuneCount(const Library &library, const QString &fileKey)
{
    const LibraryNode *file = library.store().node(fileKey);
    return file && file->childCount() > 1 ? file->child(1)->childCount() : -1;
}

} // namespace

// The whole open, as the main window does it: read, normalised and built
// into the library's tree. The only messages are the warnings about files
// that hold no tune, one for each such file.
TEST_F(OpeningTest, EveryCorpusFileOpensIntoTheLibraryWithoutAnError)
{
    SKIP_WITHOUT_CORPUS();
    // A fixed creator line makes the normalised output the same on every run.
    gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]");
    Library library;
    ASSERT_TRUE(library.createRootAndTrash(path("data/trash")));
    RecentFiles recents;
    LibraryOpenTarget target(library, recents);
    FileOpener opener(target);

    const QStringList abcFiles = copyOfCorpusAbcFiles(path("corpus"));
    ASSERT_GE(abcFiles.size(), 40);
    QStringList filesWithoutTunes;
    for (const QString &file : abcFiles) {
        SCOPED_TRACE(file.toStdString());
        const QString key = opener.FichierOuvrir(file, false, true, false);
        ASSERT_FALSE(key.isEmpty()) << shownTexts().join("\n").toStdString();
        // Opening a file that is already open must give its existing key, not a second copy.
        EXPECT_EQ(opener.FichierOuvrir(file, false, true, false), key);
        // A file holds tunes when an X: field starts its text or any line.
        const bool holdsTunes = QString::fromLatin1(readBytes(file)).contains(QRegularExpression("(^|\n)X:"));
        EXPECT_EQ(tuneCount(library, key) > 0, holdsTunes);
        if (!holdsTunes)
            filesWithoutTunes.append(file);
        EXPECT_TRUE(QFile::exists(file + ".BAK"));
    }
    QStringList warnedFiles;
    for (const QString &text : shownTexts())
        warnedFiles.append(text.section("\r\n", 0, 0));
    EXPECT_EQ(warnedFiles, filesWithoutTunes) << shownTexts().join("\n").toStdString();
    // The most recent entry is the last file opened.
    EXPECT_EQ(recents.entries().first(), abcFiles.last());
}

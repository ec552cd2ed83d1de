/*
 * Shared fixture for the tune command tests: it opens two small files in the library and supplies
 * a recording view and an opener wired to that library. The commands under test act on library
 * keys and report through the view. The view stores each call in order, so a test can compare
 * whole lists. FileOpener opens through LibraryTarget, which adds the file to the same library.
 * TearDown clears the global current tune, clipboard and drag buffer, which would otherwise carry
 * into the next test.
 */
#pragma once

#include "filesfixture.h"

#include "library/fileopener.h"
#include "library/tunechangelistener.h"
#include "library/tunecommandsview.h"

// A main window stand-in for the tune commands: what they selected, marked
// modified, did to the paste commands and reported of their changes, in order.
struct RecordingTuneView : TuneCommandsView, TuneChangeListener
{
    void SimulerNodeClick(const QString &key) override
    {
        selected.append(key);
        // The file key is the text before the first underscore after position 0, e.g.
        // "_file2_tune1" gives "_file2"; a key with no later underscore is kept whole, since
        // QString::left with -1 returns the entire string.
        gKFileCur = key.left(key.indexOf(u'_', 1));
        // Only a tune key becomes the current tune; clicking a file or a group clears it.
        gKTuneCur = key.contains(QLatin1String("_tune")) ? key : QString();
    }
    void SetFlagModifFile(const QString &kFile) override { modified.append(kFile); }
    void setPasteEnabled(bool enabled, bool withButton) override { paste.append({enabled, withButton}); }
    void fileTunesChanged(const QString &kFile) override { changes.append("tunes of " + kFile); }
    void tunesRemoved() override { changes.append("tunes removed"); }
    void tuneMoved(const QString &kBefore, const QString &kAfter) override
    {
        changes.append("moved " + kBefore + " to " + kAfter);
    }
    void tuneCut(const QString &kTune) override { changes.append("cut " + kTune); }
    void cutTunePasted(const QString &kPasted) override { changes.append("cut pasted as " + kPasted); }
    void tuneDroppedAsPart(const QString &kSource, const QString &kTarget) override
    {
        changes.append("part " + kSource + " of " + kTarget);
    }

    QStringList selected;
    QStringList modified;
    QList<std::pair<bool, bool>> paste;
    QStringList changes;
};

// Opening into the test's library, as the main window wires the opener.
struct LibraryTarget : OpenTarget
{
    explicit LibraryTarget(Library &library) : library(library) {}

    QList<OpenFile> openFiles() const override
    {
        QList<OpenFile> files;
        const LibraryNode *root = library.store().node("abc");
        // Row 0 of the root is skipped; each later child is reported with its key and its tag.
        for (int row = 1; row < root->childCount(); ++row)
            files.append({root->child(row)->key, root->child(row)->tag});
        return files;
    }
    Result<QString> addFile(const PreparedFile &file) override
    {
        // Passes on the prepared file's path, text, trash flag, read-only flag and encoding, and
        // asks the library to reuse a node.
        return library.AddStringFile(file.path, file.text, file.isTrash, true, file.readOnly, {}, {},
                                     Library::ReuseNode, file.encoding);
    }
    void addRecentFile(const QString &) override {}

    Library &library;
};

// Two small files on disk, open in the library: "a.abc" with tunes X:5,
// X:7 and X:9, "b.abc" with X:1 and X:2.
class TuneCommandsTest : public FilesTest
{
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        fileA = openBytes("a.abc", "%abc\r\nX:5\r\nT:Five\r\nK:D\r\nabc\r\n\r\nX:7\r\nT:Seven\r\nK:G\r\nBcd\r\n\r\n"
                                   "X:9\r\nT:Nine\r\nK:A\r\ncde\r\n");
        fileB = openBytes("b.abc", "%abc\r\nX:1\r\nT:One\r\nK:D\r\nfed\r\n\r\nX:2\r\nT:Two\r\nK:Em\r\nEFG\r\n");
    }

    void TearDown() override
    {
        // These globals outlive a single test, so they are cleared before the base fixture tears
        // down.
        gKTuneCur.clear();
        gTuneClipboard.clear();
        gTuneDragBuffer.clear();
        FilesTest::TearDown();
    }

    // A file's tunes are the children of its body group, in row order.
    QStringList tunes(const QString &fileKey) const { return childKeys(fileKey + "_bdyFile"); }
    QString tune(const QString &fileKey, int row) const { return tunes(fileKey).value(row); }
    QString captionOf(const QString &key) const { return node(key)->text; }
    QStringList captions(const QString &fileKey) const { return childTexts(fileKey + "_bdyFile"); }
    QString fileText(const QString &fileKey) const { return *library.GetStringFile(fileKey); }
    QString trashFileText() const { return QString::fromUtf8(readBytes(FileSaver::trashFilePath())); }

    QString fileA, fileB;
    RecordingTuneView view;
    LibraryTarget target{library};
    FileOpener opener{target};
};

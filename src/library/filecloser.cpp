/*
 * Marks files as modified, rebuilds a file from new text, and closes one file or all of them,
 * asking to save a modified file first. Closing goes through FichierFermer, which asks, saves
 * through FileSaver and removes the node; the menu handlers then recount the files and emit
 * filesClosed. A rebuild reuses the file's node and tells the observer how the old and new tunes
 * pair up.
 */
#include "library/filecloser.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/filesaver.h"
#include "library/library.h"
#include "library/libraryobserver.h"
#include "library/rebuilttunes.h"

namespace {

// Key of the trash node, which FichierFermer never closes.
const QString kTrashKey = QStringLiteral("_file0");

Prompter::Answer askSaveModified(const LibraryNode &file)
{
    return Prompter::instance().message(saveModifiedQuestion(file.text), Prompter::Buttons::YesNoCancel,
                                        Prompter::Icon::Question);
}

} // namespace

QString saveModifiedQuestion(const QString &fileCaption)
{
    return GetLangString(QStringLiteral("Msg"), QStringLiteral("<fileModified>")) + QStringLiteral("\r\n\r\n")
           + fileCaption + QStringLiteral("\r\n\r\n")
           + GetLangString(QStringLiteral("Msg"), QStringLiteral("<saveModif>"));
}

FileCloser::FileCloser(Library &library, FileSaver &saver, QObject *parent)
    : QObject(parent), m_library(library), m_saver(saver)
{
}

void FileCloser::SetFlagModifFile(const QString &kFile)
{
    NodeStore &store = m_library.store();
    LibraryNode *file = store.node(kFile);
    if (!file)
        return;
    // Only the two unmodified images switch to their modified form; any other image stays as it
    // is, yet fileModified is still emitted.
    if (file->image == u"fileabc")
        store.setImage(file, QStringLiteral("fileabcm"));
    else if (file->image == u"filero")
        store.setImage(file, QStringLiteral("filerom"));
    emit fileModified(kFile);
}

// The library rebuilds the file node in place: its old content is put back
// whole when the new one cannot be built. The new tunes take keys by their
// place, so the observer learns which old tune each of them is.
bool FileCloser::SwapStringFile(const QString &strFile, QString &kFile)
{
    const LibraryNode *file = m_library.store().node(kFile);
    if (!file) {
        Prompter::instance().errorReport(QStringLiteral("SwapStringFile"),
                                         QStringLiteral("No open file has the key \"%1\".").arg(kFile));
        return false;
    }
    // The node's tag holds the file path that is handed back to AddStringFile.
    const QString path = file->tag;
    // Must be read before AddStringFile, which rebuilds this node in place.
    const QList<KeyedTune> before = keyedTunesOf(m_library, kFile);
    const Result<QString> key = m_library.AddStringFile(path, strFile, false, true, file->isReadOnlyFile(),
                                                        kFile, {}, Library::ReuseNode, file->encoding);
    if (!key) {
        Prompter::instance().errorReport(QStringLiteral("SwapStringFile"), key.error());
        return false;
    }
    // kFile is updated through the reference with the key that AddStringFile returned.
    kFile = *key;
    m_library.observer().tunesRebuilt(matchRebuiltTunes(before, keyedTunesOf(m_library, kFile)));
    return true;
}

bool FileCloser::FichierFermer(const QString &kFile)
{
    LibraryNode *file = m_library.store().node(kFile);
    // The trash key and unknown keys are never closed, which also ends the loop in
    // mnu_closeAll_Click.
    if (kFile == kTrashKey || !file)
        return false;
    if (file->isModifiedFile()) {
        const Prompter::Answer answer = askSaveModified(*file);
        if (answer == Prompter::Answer::Cancel)
            return false;
        // A save that fails keeps the file open; answering No closes it without saving.
        if (answer == Prompter::Answer::Yes && !m_saver.saveBeforeClosing(kFile))
            return false;
    }
    m_library.store().remove(file);
    return true;
}

void FileCloser::mnu_closeFile_Click()
{
    if (FichierFermer(gKFileCur))
        afterClosing();
}

void FileCloser::mnu_closeAll_Click()
{
    for (;;) {
        const LibraryNode *root = m_library.store().node(QStringLiteral("abc"));
        // Child 1 of the abc root is taken on every pass, since each close removes it and the next
        // file takes its place.
        const LibraryNode *file = root ? root->child(1) : nullptr;
        // The loop stops at the first file that is not closed, on Cancel for example, and later
        // files stay open.
        if (!file || !FichierFermer(file->key))
            break;
    }
    // The recount runs even when nothing was closed.
    afterClosing();
}

void FileCloser::afterClosing()
{
    m_library.CompterFiles();
    emit filesClosed();
}

FileCloser::RestoreElsewhere FileCloser::lst_fichOuverts_Click(int selectedIndex)
{
    // Both flags are true for an index of 1 or more, and false for 0 or a negative index.
    const bool aFileIsChosen = selectedIndex >= 1;
    return {aFileIsChosen, aFileIsChosen};
}

#include "library/filesaver.h"

#include "app/accents.h"
#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/newfilename.h"
#include "app/prompter.h"
#include "app/waitcursor.h"
#include "library/filenodes.h"
#include "library/library.h"
#include "library/libraryobserver.h"
#include "library/openfiles.h"
#include "library/recentfiles.h"
#include "library/savedialog.h"
#include "platform/pathidentity.h"
#include "platform/specialfolders.h"
#include "platform/textfile.h"

#include <QFileInfo>

namespace {

const QString kTrashKey = QStringLiteral("_file0");
const QString kNewFileTag = QStringLiteral("<new>");
const QString kSaveContext = QStringLiteral("FichierEnregistrer");
const QString kCloseContext = QStringLiteral("FichierFermer");
const QString kCrLfCrLf = QStringLiteral("\r\n\r\n");

// The line-end code of the Save As dialog's filter: 2 LF, 3 CR, else CR LF.
QString lineEndCode(int filterIndex)
{
    if (filterIndex == 2)
        return QStringLiteral("lf");
    if (filterIndex == 3)
        return QStringLiteral("cr");
    return {};
}

// A file never saved, or read-only, is written only under a path the user
// picks.
bool needsNewPath(const LibraryNode &file)
{
    return file.tag == kNewFileTag || file.isReadOnlyFile();
}

} // namespace

FileSaver::FileSaver(Library &library, SaveDialog &dialog, RecentFiles &recents, QObject *parent)
    : QObject(parent), m_library(library), m_dialog(dialog), m_recents(recents)
{
}

QString FileSaver::trashFilePath()
{
    return gDirUser + QStringLiteral("/trash");
}

Result<bool> FileSaver::FichierSaveFromKey(const QString &kFile, const QString &fichname,
                                           const QString &crlf)
{
    const WaitCursor waitCursor;
    const Result<bool> written = writeFile(kFile, fichname, crlf);
    m_library.observer().setProgressVisible(false);
    return written;
}

Result<bool> FileSaver::writeFile(const QString &kFile, const QString &fichname, const QString &crlf)
{
    LibraryObserver &progress = m_library.observer();
    progress.setProgressValue(0);
    progress.setProgressCaption(QStringLiteral("Extract..."));
    progress.setProgressVisible(true);
    const Result<QString> text = textToWrite(kFile, crlf);
    if (!text)
        return Failure{text.error()};
    const std::optional<QByteArray> bytes = encodeForFile(kFile, fichname, *text);
    if (!bytes)
        return false;
    progress.setProgressCaption(QStringLiteral("Save..."));
    const Status written = writeFileAtomically(fichname, *bytes);
    if (!written)
        return Failure{written.error()};
    m_library.setDiskStamp(m_library.store().node(kFile), fichname, DiskStamp::of(*bytes));
    return true;
}

// The file's text as written: header unless left out, tunes, mnemonics when
// asked for, the chosen line ends, then a final CR LF.
Result<QString> FileSaver::textToWrite(const QString &kFile, const QString &crlf)
{
    const bool removeHdr = generalSetting(QStringLiteral("noSaveHdrFile"), QStringLiteral("0")) == u"1"
                           && kFile != kTrashKey;
    Result<QString> text = m_library.GetStringFile(kFile, removeHdr, false);
    if (!text)
        return text;
    LibraryObserver &progress = m_library.observer();
    progress.setProgressValue(0);
    progress.setProgressCaption(QStringLiteral("ABC strings..."));
    progress.setProgressVisible(true);
    if (generalSetting(QStringLiteral("ABCstr"), QStringLiteral("0")) == u"1") {
        *text = ConvAccentsToAbc(*text, [&progress](int value, int maximum) {
            progress.setProgressMaximum(maximum);
            progress.setProgressValue(value);
        });
    }
    if (crlf == u"cr")
        text->replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    else if (crlf == u"lf")
        text->replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return *text + QStringLiteral("\r\n");
}

// The text in the file's encoding. A character that encoding cannot hold is
// never replaced: the user may take UTF-8 instead, which the file keeps from
// then on; nothing when the user declines.
std::optional<QByteArray> FileSaver::encodeForFile(const QString &kFile, const QString &fichname,
                                                  const QString &text)
{
    LibraryNode *file = m_library.store().node(kFile);
    const Result<QByteArray> bytes = encodeText(text, file->encoding);
    if (bytes)
        return *bytes;
    const QString question = GetLangString(QStringLiteral("Msg"), QStringLiteral("<saveUtf8>"));
    const QString message = fichname + kCrLfCrLf + bytes.error() + kCrLfCrLf + question;
    const Prompter::Answer answer =
        Prompter::instance().message(message, Prompter::Buttons::YesNo, Prompter::Icon::Question);
    if (answer != Prompter::Answer::Yes)
        return std::nullopt;
    file->encoding = TextEncoding::Utf8;
    return text.toUtf8();
}

bool FileSaver::writeReported(const QString &kFile, const QString &path, const QString &crlf,
                              const QString &context)
{
    const Result<bool> written = FichierSaveFromKey(kFile, path, crlf);
    if (!written)
        Prompter::instance().errorReport(context, written.error());
    return written && *written;
}

bool FileSaver::FichierEnregistrer(const QString &kFile, int index)
{
    const LibraryNode *file = m_library.store().node(kFile);
    if (!file) {
        const QString noFile = QStringLiteral("No open file has the key \"%1\".").arg(kFile);
        Prompter::instance().errorReport(kSaveContext, noFile);
        return false;
    }
    if (kFile == kTrashKey)
        return saveTrashCopy();
    const QString path = file->tag;
    if (index == SaveAs || needsNewPath(*file))
        return saveAs(kFile, path);
    return saveInPlace(kFile, path, Purpose::Save);
}

bool FileSaver::saveBeforeClosing(const QString &kFile)
{
    const LibraryNode *file = m_library.store().node(kFile);
    if (needsNewPath(*file))
        return saveAs(kFile, file->tag);
    return saveInPlace(kFile, file->tag, Purpose::Close);
}

// A file that another program changed since it was read or last written
// here is written over only when the user says so. A file about to close
// keeps its marks: its node goes next.
bool FileSaver::saveInPlace(const QString &kFile, const QString &path, Purpose purpose)
{
    switch (changedFileAnswer(kFile, path)) {
    case Prompter::Answer::Yes:
        break;
    case Prompter::Answer::No:
        return saveAs(kFile, path);
    default:
        return false;
    }
    if (!writeReported(kFile, path, {}, purpose == Purpose::Close ? kCloseContext : kSaveContext))
        return false;
    if (purpose == Purpose::Save)
        markSaved(kFile, path);
    return true;
}

// Yes (write) for a file unchanged on disk, else the user's answer: Yes
// overwrites, No saves under another name, Cancel saves nothing.
Prompter::Answer FileSaver::changedFileAnswer(const QString &kFile, const QString &path) const
{
    const std::optional<DiskStamp> stamp = m_library.diskStamp(m_library.store().node(kFile), path);
    if (!stamp || !stamp->differsFrom(path))
        return Prompter::Answer::Yes;
    const QString question = GetLangString(QStringLiteral("Msg"), QStringLiteral("<changedOnDisk>")) + kCrLfCrLf
                             + GetLangString(QStringLiteral("Msg"), QStringLiteral("<changedOnDiskAsk>"));
    return Prompter::instance().message(path + kCrLfCrLf + question, Prompter::Buttons::YesNoCancel,
                                        Prompter::Icon::Question);
}

bool FileSaver::saveAs(const QString &kFile, const QString &oldPath)
{
    const std::optional<SaveChoice> choice = chooseTarget(oldPath);
    if (!choice || isRefusedTarget(choice->path))
        return false;
    if (!writeReported(kFile, choice->path, lineEndCode(choice->filterIndex), kSaveContext))
        return false;
    takeNewPath(kFile, choice->path);
    markSaved(kFile, choice->path);
    return true;
}

// The trash has no path of its own to save to: its tunes go to a copy, and
// the trash stays the trash.
bool FileSaver::saveTrashCopy()
{
    const std::optional<SaveChoice> choice = chooseTarget(kNewFileTag);
    if (!choice || isRefusedTarget(choice->path))
        return false;
    return writeReported(kTrashKey, choice->path, lineEndCode(choice->filterIndex), kSaveContext);
}

// A saved file proposes its own path; a new one "NewAbcFile<n>.abc" in the
// default folder, else in the documents folder.
std::optional<SaveChoice> FileSaver::chooseTarget(const QString &oldPath)
{
    if (oldPath != kNewFileTag)
        return m_dialog.chooseSavePath(oldPath, {});
    QString folder = generalSetting(QStringLiteral("dirDef"));
    if (folder.isEmpty())
        folder = GetSpecialFolderPath(5);
    const QString name = GetNewFileName(QStringLiteral("NewAbcFile"), QStringLiteral(".abc"), folder);
    return m_dialog.chooseSavePath(name + QStringLiteral(".abc"), folder);
}

// An open file, the file being saved included, or the trash file: writing
// there would lose the text of the file open at that path.
bool FileSaver::isRefusedTarget(const QString &path) const
{
    if (IsOpenFile(m_library, path))
        return true;
    if (pathIdentity(path) != pathIdentity(trashFilePath()))
        return false;
    const QString openAlready = GetLangString(QStringLiteral("Msg"), QStringLiteral("<openSyn>"));
    Prompter::instance().message(path + kCrLfCrLf + openAlready, Prompter::Buttons::Ok,
                                 Prompter::Icon::Warning);
    return true;
}

void FileSaver::takeNewPath(const QString &kFile, const QString &path)
{
    NodeStore &store = m_library.store();
    LibraryNode *file = store.node(kFile);
    const Result<QString> alias = m_library.GetAliasFile(kFile);
    store.setText(file, (alias ? *alias : QString()) + QStringLiteral(" [") + QFileInfo(path).fileName() + u']');
    store.setTag(file, path);
}

void FileSaver::markSaved(const QString &kFile, const QString &path)
{
    NodeStore &store = m_library.store();
    LibraryNode *file = store.node(kFile);
    if (LibraryNode *body = file->child(1)) {
        for (const auto &tune : body->children)
            store.setImage(tune.get(), QStringLiteral("tune"));
    }
    store.setImage(file, QStringLiteral("fileabc"));
    emit fileSaved(kFile);
    m_recents.RecentAjouter(path);
}

bool FileSaver::mnu_save_Click(int index)
{
    if (gKFileCur.isEmpty() || (gKFileCur == kTrashKey && !trashHoldsTunes())) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<selectFile>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return false;
    }
    if (gKFileCur == kTrashKey) {
        const QString question = GetLangString(QStringLiteral("Msg"), QStringLiteral("<trashSelected>"));
        const Prompter::Answer answer =
            Prompter::instance().message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question);
        if (answer != Prompter::Answer::Yes)
            return false;
    }
    return FichierEnregistrer(gKFileCur, index);
}

bool FileSaver::trashHoldsTunes() const
{
    const LibraryNode *trash = m_library.store().node(kTrashKey);
    return trash && trash->child(1) && trash->child(1)->childCount() > 0;
}

void FileSaver::mnu_SaveAll_Click()
{
    QStringList modified;
    for (const LibraryNode *file : openFileNodes(m_library.store())) {
        if (file->isModifiedFile())
            modified.append(file->key);
    }
    for (const QString &key : modified)
        FichierEnregistrer(key, Save);
}

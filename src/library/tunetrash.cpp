/*
 * Moves tunes between open files and the trash node, key "_file0", and keeps the trash file on
 * disk in step. Deleting into the trash copies the tune's stored text with an origin mark and a
 * date mark after its X: line, adds it to the trash node and writes the trash file before the
 * original goes; a failed write takes the copy back out. Restoring rebuilds a trash tune's text
 * without its two mark nodes, appends it to the target file, then removes it from the trash and
 * rewrites the trash file.
 */
#include "library/tunetrash.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/filenodes.h"
#include "library/fileopener.h"
#include "library/filesaver.h"
#include "library/library.h"
#include "library/rebuiltexts.h"
#include "library/tunechangelistener.h"
#include "library/tunecommandsview.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString kTrashKey = QStringLiteral("_file0");
const QString kCrLf = QStringLiteral("\r\n");
const QLatin1String kOriginMark("%~~~EX~~~");
const QLatin1String kDateMark("%~~~LE~~~");

QString deletionTime()
{
    // The system locale's short date and long time, joined by one space, become the date mark's
    // text.
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + u' '
           + locale.toString(now.time(), QLocale::LongFormat);
}

// The trash text: the X: line, the two marks, then the tune's other lines.
QString withTrashMarks(const QString &tuneText, const QString &originPath)
{
    // Example: "X:1\r\nT:A" becomes X:1, the origin mark with the path, the date mark with the
    // time, then T:A, each line ending in CR LF; a text without CR LF counts as its X: line alone.
    const qsizetype firstLineEnd = tuneText.indexOf(kCrLf);
    const QString xLine = firstLineEnd < 0 ? tuneText : tuneText.left(firstLineEnd);
    const QString rest = firstLineEnd < 0 ? QString() : tuneText.mid(firstLineEnd + kCrLf.size());
    return xLine + kCrLf + kOriginMark + originPath + kCrLf + kDateMark + deletionTime() + kCrLf + rest;
}

// Only the two mark lines go: a line of the tune's own that begins like a
// mark is part of the tune.
Result<QString> textWithoutTrashMarks(const NodeStore &store, const QString &kT)
{
    const LibraryNode *tune = store.node(kT);
    if (!tune)
        return Failure{QStringLiteral("No tune has the key \"%1\".").arg(kT)};
    // The mark lines are found by key under the tune's header; _lgex holds the origin mark, as
    // originPath reads it.
    const QList<const LibraryNode *> marks{store.node(kT + QStringLiteral("_hdrTune_lgex")),
                                           store.node(kT + QStringLiteral("_hdrTune_lgle"))};
    QString text;
    const Status written = RebuiltTexts::appendTune(text, *tune, RebuiltTexts::Form::Stored, 0, marks);
    if (!written)
        return Failure{written.error()};
    return text;
}

} // namespace

TuneTrash::TuneTrash(Library &library, FileSaver &saver, TuneCommandsView &view, TuneChangeListener &changes)
    : m_library(library), m_saver(saver), m_view(view), m_changes(changes)
{
}

bool TuneTrash::DelTune(const QString &kTune, bool flagConfirm, bool sendToTrash)
{
    const Result<QString> kFile = Library::GetKFile(kTune);
    // Both the file key and the tune's node must exist before anything is asked or changed.
    if (!kFile || !m_library.store().node(kTune)) {
        Prompter::instance().errorReport(QStringLiteral("DelTune"),
                                         QStringLiteral("No tune has the key \"%1\".").arg(kTune));
        return false;
    }
    if (flagConfirm && !confirmDelete(kTune, *kFile, sendToTrash))
        return false;
    if (sendToTrash) {
        // The trash copy comes first; when it fails the tune stays in its file.
        const Result<QString> trashed = copyIntoTrash(kTune);
        if (!trashed) {
            Prompter::instance().errorReport(QStringLiteral("DelTune"), trashed.error());
            return false;
        }
    }
    removeTune(kTune);
    m_library.CompterTunesDansFichier(*kFile);
    m_view.SetFlagModifFile(*kFile);
    m_view.SimulerNodeClick(*kFile);
    return true;
}

bool TuneTrash::confirmDelete(const QString &kTune, const QString &kFile, bool sendToTrash) const
{
    const QString file = GetLangString(QStringLiteral("MainForm"), QStringLiteral("<file>")).toUpper();
    const QString tune = GetLangString(QStringLiteral("MainForm"), QStringLiteral("<tune>")).toUpper();
    const QString what = sendToTrash ? GetLangString(QStringLiteral("Msg"), QStringLiteral("<tuneToTrash>"))
                                     : GetLangString(QStringLiteral("Msg"), QStringLiteral("<tuneToErase>"));
    const NodeStore &store = m_library.store();
    // The question shows the file's and the tune's captions under upper-case labels, a line of 80
    // dashes, then the trash or erase question; only Yes confirms.
    const QStringList lines{QStringLiteral("- ") + file + QStringLiteral(" :"),
                            u'\t' + store.node(kFile)->text,
                            QString(),
                            QStringLiteral("- ") + tune + QStringLiteral(" :"),
                            u'\t' + store.node(kTune)->text,
                            QString(),
                            QString(80, u'-'),
                            QString(),
                            what};
    const Prompter::Answer answer =
        Prompter::instance().message(lines.join(kCrLf), Prompter::Buttons::YesNo, Prompter::Icon::Question);
    return answer == Prompter::Answer::Yes;
}

// The copy enters the trash node and the trash file; when the file cannot
// be written it leaves the trash node again, so the tune is in one place.
Result<QString> TuneTrash::copyIntoTrash(const QString &kTune)
{
    const Result<QString> text = m_library.GetStringTune(kTune, false, 0);
    const Result<QString> kFile = Library::GetKFile(kTune);
    // Either lookup failing fails the copy before the trash is touched.
    if (!text || !kFile)
        return Failure{text.error() + kFile.error()};
    const Result<QString> path = m_library.GetPathFile(*kFile);
    if (!path)
        return Failure{path.error()};
    // The origin mark records the path of the tune's file, which restoreToOrigin later reopens.
    QString trashText = withTrashMarks(*text, *path);
    const Result<QString> trashKey = m_library.AddStringTune(trashText, kTrashKey, true);
    if (!trashKey)
        return trashKey;
    m_library.CompterTunesDansFichier(kTrashKey);
    // The trash is recounted before the write; on a failed write the copy is removed and the trash
    // recounted again, so the caller's tune stays only in its own file.
    if (const Status saved = saveTrash(); !saved) {
        removeTune(*trashKey);
        m_library.CompterTunesDansFichier(kTrashKey);
        return Failure{saved.error()};
    }
    return trashKey;
}

void TuneTrash::mnu_delTune_Click(int index)
{
    // Index 0 sends the tune to the trash; any other index erases it for good.
    DelTune(gKTuneCur, true, index == 0);
    m_changes.fileTunesChanged(gKFileCur);
    m_changes.tunesRemoved();
}

// The marks come off a copy of the text; the trash tune goes only once
// the copy is in its target.
QString TuneTrash::restoreTo(const QString &kT, const QString &targetFile)
{
    // A failure here or in the insertion below leaves the trash tune where it is.
    const Result<QString> text = textWithoutTrashMarks(m_library.store(), kT);
    if (!text) {
        Prompter::instance().errorReport(QStringLiteral("bt_Rest_Click"), text.error());
        return {};
    }
    QString tuneText = *text;
    const Result<QString> key = m_library.AddStringTune(tuneText, targetFile);
    if (!key) {
        Prompter::instance().errorReport(QStringLiteral("bt_Rest_Click"), key.error());
        return {};
    }
    // The target side is updated and selected before the trash tune is removed.
    m_library.CompterTunesDansFichier(targetFile);
    m_view.SetFlagModifFile(targetFile);
    m_view.SimulerNodeClick(*key);
    m_changes.fileTunesChanged(targetFile);
    removeTune(kT);
    m_library.CompterTunesDansFichier(kTrashKey);
    // A failed trash write is reported, yet the new key is returned: the tune has already left the
    // trash node.
    reportTrashWrite(QStringLiteral("bt_Rest_Click"), saveTrash());
    return *key;
}

QString TuneTrash::restoreToOrigin(const QString &kT, FileOpener &opener)
{
    // An empty origin path is no file, so a tune without an origin mark restores nothing.
    const QFileInfo origin(originPath(m_library, kT));
    if (!origin.isFile())
        return {};
    // The last argument is true when the origin file is not writable; an empty key means the file
    // was not opened.
    const QString target = opener.FichierOuvrir(origin.filePath(), false, false, !origin.isWritable());
    return target.isEmpty() ? QString() : restoreTo(kT, target);
}

QString TuneTrash::bt_Rest_Click(const QString &kT, const RestoreChoice &choice, FileOpener &opener)
{
    if (choice.elsewhere)
        return choice.elsewhereFile.isEmpty() ? QString() : restoreTo(kT, choice.elsewhereFile);
    return choice.toOrigin ? restoreToOrigin(kT, opener) : QString();
}

bool TuneTrash::deleteForGood(const QString &kT)
{
    // The node goes whatever the write's outcome; the return value reports only the write.
    removeTune(kT);
    m_library.CompterTunesDansFichier(kTrashKey);
    const Status saved = saveTrash();
    reportTrashWrite(QStringLiteral("bt_supprTunePoubelle_Click"), saved);
    return saved.ok();
}

bool TuneTrash::emptyTrash()
{
    const QString question = GetLangString(QStringLiteral("Msg"), QStringLiteral("<unfillTrash>"));
    const Prompter::Answer answer =
        Prompter::instance().message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question);
    if (answer != Prompter::Answer::Yes)
        return false;
    NodeStore &store = m_library.store();
    const LibraryNode *body = store.node(kTrashKey + QStringLiteral("_bdyFile"));
    // Removing the first child each time avoids walking a child list that every removal changes; a
    // missing body removes nothing but still recounts and writes.
    while (body && body->firstChild())
        store.remove(body->firstChild());
    m_library.CompterTunesDansFichier(kTrashKey);
    reportTrashWrite(QStringLiteral("bt_emptyTrash_Click"), saveTrash());
    return true;
}

QString TuneTrash::originPath(const Library &library, const QString &kT)
{
    const LibraryNode *mark = library.store().node(kT + QStringLiteral("_hdrTune_lgex"));
    // Example: a mark line "%~~~EX~~~/music/a.abc" gives "/music/a.abc"; a line without the mark
    // at its start gives an empty path.
    return mark && mark->text.startsWith(kOriginMark) ? mark->text.mid(kOriginMark.size()) : QString();
}

QList<RestoreTarget> TuneTrash::restoreTargets(const Library &library)
{
    QList<RestoreTarget> targets;
    for (const LibraryNode *file : openFileNodes(library.store()))
        targets.append({file->text, file->key});
    return targets;
}

Status TuneTrash::saveTrash()
{
    const QString path = FileSaver::trashFilePath();
    // A write can fail with an error or by returning false; both become a failure, the second
    // naming the path.
    const Result<bool> written = m_saver.FichierSaveFromKey(kTrashKey, path, {});
    if (!written)
        return Failure{written.error()};
    if (!*written)
        return Failure{QStringLiteral("The trash file %1 was not written.").arg(path)};
    return {};
}

void TuneTrash::reportTrashWrite(const QString &operation, const Status &saved)
{
    if (!saved)
        Prompter::instance().errorReport(operation, saved.error());
}

void TuneTrash::removeTune(const QString &kTune)
{
    // A key with no node is ignored.
    if (LibraryNode *tune = m_library.store().node(kTune))
        m_library.store().remove(tune);
}

/*
 * Gathers the tunes that no filter has greyed from the current file or from every open file,
 * numbers them again from 1 into one ABC text, and writes that text to a new file the user picks.
 * The menu handler picks the source files, reads two general settings, builds the text with
 * fileText, then hands it to saveNewAbcFile. That function asks for a path, refuses open files and
 * the trash file, and writes with writeFileAtomically. The user is asked whether to open the new
 * file only after a successful write. A failed tune read or a failed write stops the chain and is
 * reported.
 */
#include "library/chosentunes.h"

#include "app/accents.h"
#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/filenodes.h"
#include "library/fileopener.h"
#include "library/filesaver.h"
#include "library/library.h"
#include "library/openfiles.h"
#include "library/savedialog.h"
#include "library/tunefiltermarks.h"
#include "platform/pathidentity.h"
#include "platform/textfile.h"

namespace {

// Line end used between every part of the generated text, whatever the platform.
const QString kCrLf = QStringLiteral("\r\n");
// Key of the trash node; it is never taken as a current file to save from.
const QString kTrashKey = QStringLiteral("_file0");
// Context under which read and write errors of this command are reported.
const QString kContext = QStringLiteral("mnu_saveSelTunes_Click");

} // namespace

ChosenTunes::ChosenTunes(const Library &library, SaveDialog &dialog, FileOpener &opener)
    : m_library(library), m_dialog(dialog), m_opener(opener)
{
}

Result<QString> ChosenTunes::fileText(const Library &library, const QStringList &fileKeys, bool withHeader,
                                      bool abcStr)
{
    // Greyed tunes are skipped here, so the numbering in numberedTunesText counts only kept tunes:
    // with tunes A, B (greyed) and C, A gets 1 and C gets 2.
    QStringList tuneKeys;
    for (const QString &fileKey : fileKeys) {
        for (const LibraryNode *tune : tuneNodesOf(library.store(), fileKey)) {
            if (!isFilteredOut(*tune))
                tuneKeys.append(tune->key);
        }
    }
    return numberedTunesText(library, tuneKeys, withHeader, abcStr);
}

Result<QString> ChosenTunes::numberedTunesText(const Library &library, const QStringList &tuneKeys,
                                               bool withHeader, bool abcStr)
{
    QString text;
    if (withHeader)
        text = QStringLiteral("%abc") + kCrLf + gCreatorLine + kCrLf + kCrLf;
    int number = 0;
    for (const QString &tuneKey : tuneKeys) {
        // The number is increased before the call, so the first tune gets 1. The first tune that
        // cannot be read aborts the whole text, and its error is returned as is.
        const Result<QString> tune = library.GetStringTune(tuneKey, false, ++number);
        if (!tune)
            return tune;
        text += (abcStr ? ConvAccentsToAbc(*tune) : *tune) + kCrLf;
    }
    // The last line end follows the line end of the last tune; with no tunes and no header, the
    // text is a single line end.
    return text + kCrLf;
}

void ChosenTunes::mnu_saveSelTunes_Click(int index)
{
    const QStringList files = sourceFiles(index);
    // Only the current-file choice warns when there is no file; with index 1 and no open files, a
    // text holding at most the header still goes on to the save dialog.
    if (index == 0 && files.isEmpty()) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<selectFile>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    // The header is written when noSaveHdrFile is 0, which is also the default when the setting is
    // missing; any other value drops it.
    const bool withHeader = generalSetting(QStringLiteral("noSaveHdrFile"), QStringLiteral("0")) == u"0";
    // Accents become mnemonics only when ABCstr is exactly 1; any other value leaves them as
    // typed.
    const bool abcStr = generalSetting(QStringLiteral("ABCstr")) == u"1";
    const Result<QString> text = fileText(m_library, files, withHeader, abcStr);
    if (!text) {
        Prompter::instance().errorReport(kContext, text.error());
        return;
    }
    if (const std::optional<QString> path =
            saveNewAbcFile(m_library, m_dialog, *text, QStringLiteral("Nouveau.abc"), kContext))
        offerToOpen(*path);
}

void ChosenTunes::offerToOpen(const QString &path)
{
    if (askToOpenWrittenFile())
        m_opener.FichierOuvrir(path, false, false, false);
}

QStringList ChosenTunes::sourceFiles(int index) const
{
    // An empty current key or the trash key gives no files, which the caller turns into the
    // select-a-file warning.
    if (index == 0)
        return gKFileCur.isEmpty() || gKFileCur == kTrashKey ? QStringList() : QStringList{gKFileCur};
    QStringList files;
    // Any index other than 0 takes every open file node, in the order openFileNodes gives them.
    for (const LibraryNode *file : openFileNodes(m_library.store()))
        files.append(file->key);
    return files;
}

namespace {

// Writing over an open file or the trash file would lose the text the
// library holds for it.
bool isRefusedTarget(const Library &library, const QString &path)
{
    // An open path is refused here without a message of this function's own; only the trash path
    // gets the message below.
    if (IsOpenFile(library, path))
        return true;
    // Both paths go through pathIdentity before they are compared, so the check follows that
    // function's notion of the same file.
    if (pathIdentity(path) != pathIdentity(FileSaver::trashFilePath()))
        return false;
    const QString openAlready = GetLangString(QStringLiteral("Msg"), QStringLiteral("<openSyn>"));
    Prompter::instance().message(path + kCrLf + kCrLf + openAlready, Prompter::Buttons::Ok,
                                 Prompter::Icon::Warning);
    return true;
}

} // namespace

std::optional<QString> saveNewAbcFile(const Library &library, SaveDialog &dialog, const QString &text,
                                      const QString &suggestedName, const QString &context)
{
    const std::optional<SaveChoice> choice =
        dialog.chooseSavePath(suggestedName, generalSetting(QStringLiteral("dirDef")));
    // A cancelled dialog and a refused target end the same way: nothing is written and no path is
    // returned.
    if (!choice || isRefusedTarget(library, choice->path))
        return std::nullopt;
    // The text is written as UTF-8 bytes; a failed write is reported under the caller's context,
    // not under this function's.
    if (const Status written = writeFileAtomically(choice->path, text.toUtf8()); !written) {
        Prompter::instance().errorReport(context, written.error());
        return std::nullopt;
    }
    return choice->path;
}

bool askToOpenWrittenFile()
{
    const QString question = GetLangString(QStringLiteral("Msg"), QStringLiteral("<askOpen>"));
    // Only a Yes answer opens the file; any other answer leaves it closed.
    return Prompter::instance().message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question)
        == Prompter::Answer::Yes;
}

/*
 * Works out, from a clicked node's key, what the main window shows. First the node's kind and file
 * are found, then what that kind shows, then the file's and the trash's states. All of it goes
 * into one NodeSelection. Tune and file-header kinds read their text from the library and mark the
 * clicked line in it. A trash tune gets a restore panel, and a file gets coloured information on
 * itself and its backup.
 */
#include "library/nodeselection.h"

#include "library/library.h"

#include <QFileInfo>
#include <QLocale>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTrashKey = QStringLiteral("_file0");
const QColor kFileBlockColour(0, 0, 255);
const QColor kBackupBlockColour(150, 150, 150);
constexpr int kMarkLength = 9;  // "%~~~EX~~~" and "%~~~LE~~~"

QString orEmpty(const Result<QString> &text)
{
    // A failed lookup gives an empty string instead of an error.
    return text ? *text : QString();
}

QString nodeText(const Library &library, const QString &key)
{
    const LibraryNode *node = library.store().node(key);
    return node ? node->text : QString();
}

// "Size" and "Modified" lines of an existing file, each ending in CR LF.
QString sizeAndDate(const QFileInfo &file)
{
    // A missing path or a directory gives no lines.
    if (!file.isFile())
        return {};
    const QDateTime modified = file.lastModified();
    // The date follows the locale's short format, while the time is always 24-hour HH:mm:ss.
    return QStringLiteral(" Size     : %1 Bytes").arg(file.size()) + kCrLf + QStringLiteral(" Modified : ")
           + QLocale().toString(modified.date(), QLocale::ShortFormat) + u' '
           + modified.time().toString(QStringLiteral("HH:mm:ss")) + kCrLf;
}

QString fileBlock(const Library &library, const QString &fileKey, const QString &path)
{
    return kCrLf + QStringLiteral(" ------ ABC FILE -------") + kCrLf + QStringLiteral(" Alias    : ")
           + orEmpty(library.GetAliasFile(fileKey)) + kCrLf + QStringLiteral(" Path     : ") + path + kCrLf
           + sizeAndDate(QFileInfo(path)) + kCrLf;
}

QString backupBlock(const QString &path)
{
    const QString heading = QStringLiteral(" --- ABC BACKUP FILE ---") + kCrLf;
    // The backup is the path with ".BAK" appended: tunes.abc gives tunes.abc.BAK.
    const QFileInfo backup(path + QStringLiteral(".BAK"));
    if (!backup.isFile())
        return heading + QStringLiteral("  (none)");
    return heading + QStringLiteral(" Path     : ") + backup.filePath() + kCrLf + sizeAndDate(backup) + kCrLf;
}

// The first occurrence of the clicked node's text in the editor text.
std::optional<std::pair<int, int>> lineSelection(const QString &editorText, const QString &lineText)
{
    // Any text contains the empty string at 0, so an empty line text selects nothing instead.
    const qsizetype at = lineText.isEmpty() ? -1 : editorText.indexOf(lineText);
    if (at < 0)
        return std::nullopt;
    // The start and the length, both counted in characters.
    return std::pair<int, int>(int(at), int(lineText.size()));
}

// The tune key is the key up to the "_" that follows "_tune".
TrashPanelContent trashPanel(const Library &library, const QString &key)
{
    const qsizetype tuneAt = key.indexOf(QLatin1String("_tune"));
    // For "_file0_tune4_hdrTune_lg2" the next "_" after "_tune" ends the tune key "_file0_tune4";
    // a tune key itself has no later "_" and is kept whole.
    const qsizetype end = key.indexOf(u'_', tuneAt + 1);
    TrashPanelContent panel;
    panel.tuneKey = end < 0 ? key : key.left(end);
    panel.tuneCaption = nodeText(library, panel.tuneKey);
    panel.sourcePath = TuneTrash::originPath(library, panel.tuneKey);
    panel.sourceExists = QFileInfo(panel.sourcePath).isFile();
    // The tune header line with suffix "_hdrTune_lgle" holds the mark and then the deletion text;
    // mid drops the mark.
    panel.deletedAt = nodeText(library, panel.tuneKey + QStringLiteral("_hdrTune_lgle")).mid(kMarkLength);
    panel.restoreTargets = TuneTrash::restoreTargets(library);
    return panel;
}

Status showTune(const Library &library, const QString &key, NodeSelection &selection)
{
    // Any of the tune kinds' keys gives its tune, so a click on a line still shows the whole tune.
    selection.tuneKey = Library::GetKtune(key);
    const Result<QString> text = library.GetStringTune(selection.tuneKey, false, 0);
    if (!text)
        return Failure{text.error()};
    selection.editorText = *text;
    selection.colourAsAbc = true;
    selection.markSearchMatches = true;
    // A click on the tune node selects nothing; a group or line selects the first place its text
    // occurs, and a text absent from the tune selects nothing.
    if (selection.kind != NodeKind::Tune)
        selection.selectedLine = lineSelection(*text, nodeText(library, key));
    selection.refreshScore = true;
    selection.resetScorePage = true;
    selection.title = nodeText(library, selection.tuneKey);
    return {};
}

Status showFileHeader(const Library &library, const QString &key, NodeSelection &selection)
{
    // The file key was set by fileKeyOf before this runs.
    const Result<QString> text = library.GetStringHdrFile(selection.fileKey, false);
    if (!text)
        return Failure{text.error()};
    selection.editorText = *text;
    selection.colourAsAbc = true;
    selection.selectedLine = lineSelection(*text, nodeText(library, key));
    selection.refreshScore = true;
    return {};
}

Status showKind(const Library &library, const QString &key, NodeSelection &selection)
{
    switch (selection.kind) {
    case NodeKind::TrashTune:
        selection.trashPanel = trashPanel(library, key);
        break;
    case NodeKind::Tune:
    case NodeKind::TuneHeader:
    case NodeKind::TuneBody:
        return showTune(library, key, selection);
    case NodeKind::FileHeader:
        return showFileHeader(library, key, selection);
    case NodeKind::File:
        selection.fileInformation = fileInformation(library, selection.fileKey);
        break;
    case NodeKind::None:
        // Every other kind keeps the empty text set at the start; here the editor text is cleared
        // to nothing.
        selection.editorText.reset();
        break;
    case NodeKind::TrashOther:
    case NodeKind::FileBody:
    case NodeKind::Root:
        // These kinds change nothing, leaving the empty editor text set at the start.
        break;
    }
    return {};
}

QString fileKeyOf(NodeKind kind, const QString &key)
{
    switch (kind) {
    case NodeKind::TrashTune:
    case NodeKind::TrashOther:
        // Every trash node belongs to the trash file "_file0".
        return kTrashKey;
    case NodeKind::File:
        return key;
    case NodeKind::Root:
    case NodeKind::None:
        return {};
    default:
        // If the file key cannot be found, the result is an empty key.
        return orEmpty(Library::GetKFile(key));
    }
}

void readFileStates(const Library &library, NodeSelection &selection)
{
    const LibraryNode *file = library.store().node(selection.fileKey);
    // With no file node, as for the root, the file is not modified and the path is empty.
    selection.currentFileModified = file && file->isModifiedFile();
    selection.filePath = file ? file->tag : QString();
    const LibraryNode *trash = library.store().node(kTrashKey);
    // The trash's body is its second child; any child there means the trash holds tunes.
    const LibraryNode *trashBody = trash ? trash->child(1) : nullptr;
    selection.trashHoldsTunes = trashBody && trashBody->childCount() > 0;
}

} // namespace

Result<NodeSelection> decideNodeSelection(const Library &library, const QString &key)
{
    // An unknown key is refused before any field is filled.
    if (!library.store().node(key))
        return Failure{QStringLiteral("No node of the library has the key \"%1\".").arg(key)};
    NodeSelection selection;
    selection.kind = nodeKindOf(key);
    selection.fileKey = fileKeyOf(selection.kind, key);
    selection.editorText = QString();
    if (const Status shown = showKind(library, key, selection); !shown)
        return Failure{shown.error()};
    // Kinds that set no title get the program's name.
    if (selection.title.isEmpty())
        selection.title = QStringLiteral("Fiddlecrest");
    // Read last and for every kind, once the file key is known.
    readFileStates(library, selection);
    return selection;
}

QList<ColouredText> fileInformation(const Library &library, const QString &fileKey)
{
    const QString path = orEmpty(library.GetPathFile(fileKey));
    // The file's block is blue and the backup's block grey.
    return {{fileBlock(library, fileKey, path), kFileBlockColour}, {backupBlock(path), kBackupBlockColour}};
}

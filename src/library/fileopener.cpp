/*
 * Brings a file on disk into the library through OpenTarget. openFile returns the key of an
 * already-open file with the same identity, refuses anything that exists but is not a regular
 * file, may write a .BAK copy, then reads, decodes and normalises the text while the progress
 * panel shows each stage, and has the target add it. Failed .BAK copies pile up in m_failedBackups
 * until reportFailedBackups shows them in one message: FichierOuvrir does so after a single open,
 * while a command opening several files calls openFile for each and reports once at the end.
 */
#include "library/fileopener.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/waitcursor.h"
#include "library/normaliseopenedtext.h"
#include "platform/pathidentity.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kOperation = QStringLiteral("FichierOuvrir");

// Hides the progress panel however the open ends.
class PanelHider
{
public:
    // The panel may be null; the destructor then does nothing.
    explicit PanelHider(OpenProgress *progress) : m_progress(progress) {}
    ~PanelHider()
    {
        if (m_progress)
            m_progress->hide();
    }
    PanelHider(const PanelHider &) = delete;
    PanelHider &operator=(const PanelHider &) = delete;

private:
    OpenProgress *m_progress;
};

// The trash file in the per-user data folder, compared with an opened path to make it read-only.
QString trashPath()
{
    return gDirUser + QStringLiteral("/trash");
}

void warnEmptyFile(const QString &path)
{
    Prompter::instance().message(path + kCrLf + kCrLf + GetLangString("Msg", "<openFail>"),
                                 Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

// A FIFO would block the read for ever and a device such as /dev/zero never
// ends; a path that does not exist is left to the read, which reports it.
bool isRefusedKind(const QString &path)
{
    const QFileInfo file(path);
    return file.exists() && !file.isFile();
}

void warnNotAFile(const QString &path)
{
    Prompter::instance().message(path + kCrLf + kCrLf + GetLangString("Msg", "<notAFile>"),
                                 Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

FileOpener::FileOpener(OpenTarget &target, OpenProgress *progress)
    : m_target(target), m_progress(progress)
{
}

// Reporting right after the one open shows a failed .BAK copy at once.
QString FileOpener::FichierOuvrir(const QString &fich, bool isPoubelle, bool shuntAskAlias, bool isReadOnly)
{
    const QString key =
        openFile(fich, {.isTrash = isPoubelle, .skipAliasQuestion = shuntAskAlias, .readOnly = isReadOnly});
    reportFailedBackups();
    return key;
}

QString FileOpener::openFile(const QString &path, const OpenOptions &options)
{
    const WaitCursor waitCursor;
    // The trash is opened without the already-open check, so its path is never matched against
    // open files.
    if (!options.isTrash) {
        const QString openKey = openFileKey(path);
        if (!openKey.isEmpty())
            return openKey;
    }
    // Checked before the panel appears, so a refused path shows only the warning.
    if (isRefusedKind(path)) {
        warnNotAFile(path);
        return {};
    }
    // From here on every return, failed or not, hides the panel.
    const PanelHider panelHider(m_progress);
    showCaption(QStringLiteral("..."));
    // The copy is written before the read. Its failure is kept only when the file was added; an
    // open that fails afterwards drops it.
    const Status backup = wantsBackup(options) ? writeBackup(path) : Status();
    const Result<PreparedFile> file = prepare(path, options);
    if (!file) {
        Prompter::instance().errorReport(kOperation, file.error());
        return {};
    }
    // A file whose normalised text is empty is not added; the user is warned instead.
    if (file->text.isEmpty()) {
        warnEmptyFile(path);
        return {};
    }
    const Result<QString> key = m_target.addFile(*file);
    if (!key) {
        Prompter::instance().errorReport(kOperation, key.error());
        return {};
    }
    if (!backup)
        m_failedBackups.append(backup.error());
    // The trash never enters the recent files.
    if (!options.isTrash)
        m_target.addRecentFile(path);
    return *key;
}

void FileOpener::reportFailedBackups()
{
    if (m_failedBackups.isEmpty())
        return;
    // The list is cleared before the message is shown, so each failure is reported once.
    const QString text = GetLangString("Msg", "<bakFail>") + kCrLf + kCrLf + m_failedBackups.join(kCrLf);
    m_failedBackups.clear();
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

QString FileOpener::openFileKey(const QString &path) const
{
    const QString identity = pathIdentity(path);
    // A path whose identity cannot be worked out never matches an open file.
    if (identity.isEmpty())
        return {};
    for (const OpenTarget::OpenFile &file : m_target.openFiles()) {
        if (identityOfOpenFile(file.path) == identity)
            return file.key;
    }
    return {};
}

// Opening a folder compares each new file with every open one: an open
// file's identity is worked out once, when it is first compared.
QString FileOpener::identityOfOpenFile(const QString &path) const
{
    const auto known = m_openFileIdentities.constFind(path);
    if (known != m_openFileIdentities.cend())
        return *known;
    // insert returns an iterator to the stored value, so the new identity is cached and returned
    // in one step.
    return *m_openFileIdentities.insert(path, pathIdentity(path));
}

bool FileOpener::wantsBackup(const OpenOptions &options) const
{
    if (options.isTrash)
        return false;
    // Without an ini file, or without the FichBak entry, the default "1" turns backups on; any
    // value but "1" turns them off.
    const QString setting = gIni ? gIni->getValue("General", "FichBak", "1") : QStringLiteral("1");
    return setting == u"1";
}

// A copy of the bytes on disk; an old copy is replaced only by a complete
// one. The file itself stays on disk, so the copy need not wait for the disk.
Status FileOpener::writeBackup(const QString &path)
{
    showCaption(QStringLiteral("Save BAK..."));
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return Failure{QStringLiteral("Cannot read the file \"%1\": %2.").arg(path, source.errorString())};
    // The copy holds the raw bytes as read, before any decoding or normalising.
    return writeCopyAtomically(path + QStringLiteral(".BAK"), source.readAll());
}

Result<PreparedFile> FileOpener::prepare(const QString &path, const OpenOptions &options)
{
    showCaption(QStringLiteral("Open..."));
    const Result<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return Failure{bytes.error()};
    const DecodedText decoded = decodeText(*bytes);
    showCaption(QStringLiteral("ABC-strings..."));
    // The panel may be null, so each progress step checks it.
    const ProgressReport progress = [this](int value, int maximum) {
        if (m_progress)
            m_progress->setProgress(value, maximum);
    };
    PreparedFile file;
    file.path = path;
    file.text = normaliseOpenedText(decoded, progress);
    file.encoding = decoded.encoding;
    // The stamp comes from the same bytes that were decoded, so it records exactly what the file
    // held when read.
    file.stamp = DiskStamp::of(*bytes);
    file.isTrash = options.isTrash;
    file.skipAliasQuestion = options.skipAliasQuestion;
    // The trash path opened as an ordinary file is read-only; the trash itself, opened with
    // isTrash, is not.
    file.readOnly = options.readOnly || (!options.isTrash && isSameFile(path, trashPath()));
    return file;
}

void FileOpener::showCaption(const QString &caption)
{
    if (m_progress)
        m_progress->showCaption(caption);
}

bool isSameFile(const QString &path, const QString &otherPath)
{
    const QString identity = pathIdentity(path);
    // An empty identity never matches, so two paths whose identities both fail are not the same
    // file.
    return !identity.isEmpty() && identity == pathIdentity(otherPath);
}

/*
 * Downloads one ABC file from an address into a new folder under the user cache and opens it.
 * DownloadAbcFile makes the folder and names the file after the address's last path segment with
 * downloadFileName. It shows progress while downloadToFile runs. On any failure it removes the
 * folder and warns with the address and the reason; on success it returns what the file opener
 * gives.
 */
#include "publish/abcdownload.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/newfilename.h"
#include "app/prompter.h"
#include "app/usercache.h"
#include "app/waitcursor.h"
#include "library/fileopener.h"

#include <QDir>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The longest file name Linux file systems take, in bytes of UTF-8.
constexpr qsizetype kMaxNameBytes = 255;

bool isSafeNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u' ' || QStringLiteral(".-_+()").contains(character);
}

// The longest start of the text that takes at most `bytes` bytes of UTF-8,
// never ending inside a character: the cut moves back off continuation bytes.
QString cutToBytes(const QString &text, qsizetype bytes)
{
    const QByteArray utf8 = text.toUtf8();
    qsizetype cut = std::min(bytes, utf8.size());
    // A byte of the form 10xxxxxx continues a character. For "é" (2 bytes) with a limit of 1, the
    // cut falls back to 0 and gives an empty text.
    while (cut > 0 && cut < utf8.size() && (utf8.at(cut) & 0xC0) == 0x80)
        --cut;
    return QString::fromUtf8(utf8.first(cut));
}

// A name too long for the file system loses the end of its base name; a
// short extension stays.
QString fittedName(const QString &name)
{
    if (name.toUtf8().size() <= kMaxNameBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position 0 is not taken as the start of an extension. The extension's byte count
    // includes its dot.
    const qsizetype extensionBytes = dot > 0 ? QStringView(name).sliced(dot).toUtf8().size() : 0;
    if (extensionBytes == 0 || extensionBytes > kMaxNameBytes / 2)
        return cutToBytes(name, kMaxNameBytes);
    // A 300-byte name ending in ".abc" keeps the first 251 bytes of its base name plus the 4-byte
    // ".abc". An extension over 127 bytes is cut along with the rest of the name.
    return cutToBytes(name.first(dot), kMaxNameBytes - extensionBytes) + name.sliced(dot);
}

Result<QString> makeDownloadFolder()
{
    const QString cache = userCacheFolder();
    QDir folder(cache);
    const QString name = GetNewFileName(QStringLiteral("download"), {}, cache);
    if (!folder.mkpath(name))
        return Failure{QStringLiteral("The folder %1 could not be made.").arg(folder.filePath(name))};
    return folder.filePath(name);
}

void showProgress(QProgressBar *progress, QTimer *timer, bool running)
{
    if (!progress)
        return;
    // The bar returns to its minimum both before and after the download.
    progress->setValue(progress->minimum());
    if (timer && running)
        timer->start();
    else if (timer)
        timer->stop();
}

void warn(const QString &text, const QString &address, const QString &why)
{
    Prompter::instance().message(text + kCrLf + kCrLf + address + kCrLf + why,
                                 Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

QString downloadFileName(const QUrl &url)
{
    const QString path = url.path(QUrl::FullyEncoded);
    // Decoding happens after the last segment is taken, so an encoded "%2F" stays inside the name.
    // It is then replaced by "_", like every character other than letters, digits, space and
    // ".-_+()".
    QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toUtf8());
    for (QChar &character : name) {
        if (!isSafeNameCharacter(character))
            character = u'_';
    }
    // A leading dot becomes "_", so the file is never hidden and ".." cannot come out.
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return name.trimmed().isEmpty() ? QStringLiteral("download.abc") : fittedName(name);
}

QString DownloadAbcFile(FileOpener &opener, const QString &address, QProgressBar *progress, QTimer *timer,
                        const DownloadLimits &limits)
{
    // This is held in an optional so the wait cursor can be dropped before any warning appears.
    std::optional<WaitCursor> hourglass(std::in_place);
    const QUrl url(address, QUrl::TolerantMode);
    const Result<QString> folder = makeDownloadFolder();
    if (!folder) {
        hourglass.reset();
        warn(GetLangString("Msg", "<dwnldFail>"), address, folder.error());
        return {};
    }
    const QString target = QDir(*folder).filePath(downloadFileName(url));
    showProgress(progress, timer, true);
    const DownloadOutcome outcome = downloadToFile(url, target, limits);
    showProgress(progress, timer, false);
    hourglass.reset();
    if (!outcome.isSaved()) {
        // Removing the whole folder also removes any partly written file.
        QDir(*folder).removeRecursively();
        warn(outcome.status == DownloadOutcome::Status::Unreachable ? GetLangString("Msg", "<disconnected>")
                                                                     : GetLangString("Msg", "<dwnldFail>"),
             address, outcome.text);
        return {};
    }
    return opener.FichierOuvrir(target, false, true, true);
}

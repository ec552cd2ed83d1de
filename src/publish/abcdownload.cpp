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

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr qsizetype kMaxNameLength = 120;

bool isSafeNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u' ' || QStringLiteral(".-_+()").contains(character);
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
    QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf(u'/') + 1).toUtf8()).left(kMaxNameLength);
    for (QChar &character : name) {
        if (!isSafeNameCharacter(character))
            character = u'_';
    }
    if (name.startsWith(u'.'))
        name[0] = u'_';
    return name.trimmed().isEmpty() ? QStringLiteral("download.abc") : name;
}

QString DownloadAbcFile(FileOpener &opener, const QString &address, QProgressBar *progress, QTimer *timer,
                        const DownloadLimits &limits)
{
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
        QDir(*folder).removeRecursively();
        warn(outcome.status == DownloadOutcome::Status::Unreachable ? GetLangString("Msg", "<disconnected>")
                                                                     : GetLangString("Msg", "<dwnldFail>"),
             address, outcome.text);
        return {};
    }
    return opener.FichierOuvrir(target, false, true, true);
}

/*
 * A single VersionCheck, made on the first call of the free CheckNewVersion, fetches a small
 * version file from the maker's server and compares it with programVersion(). While a run is
 * pending, m_running blocks a second one. m_silent tells whether the pending run shows its
 * outcome, and readReply sets it back to true. A check with no server, and each run, ends with
 * finished().
 */
#include "app/versioncheck.h"

#include "app/desktopopen.h"
#include "app/langtexts.h"
#include "app/makeraddresses.h"
#include "app/programversion.h"
#include "app/prompter.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString msg(const QString &key)
{
    return GetLangString(QStringLiteral("Msg"), key);
}

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

// The server's base address with a path of the maker's below it.
QUrl serverUrl(const QString &server, const QString &path, const QString &query = {})
{
    QUrl url = QUrl::fromUserInput(server);
    QString basePath = url.path();
    // A trailing slash is dropped so the join has one slash: base path "/tunes/" and
    // "/inc/fidcx.ver" give "/tunes/inc/fidcx.ver".
    if (basePath.endsWith(u'/'))
        basePath.chop(1);
    url.setPath(basePath + path);
    url.setQuery(query);
    return url;
}
} // namespace

VersionCheck::VersionCheck(QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

void VersionCheck::CheckNewVersion(bool silent)
{
    // No second request is sent; an asked-for check only switches the pending one to visible, with
    // the busy pointer and the outcome box.
    if (m_running) {
        if (!silent)
            tellEveryOutcome();
        return;
    }
    const QString server = makerVersionServer();
    if (server.isEmpty()) {
        if (!silent)
            warn(msg(QStringLiteral("<noVersionServer>")));
        emit finished(Outcome::NoServer);
        return;
    }
    m_running = true;
    if (!silent)
        tellEveryOutcome();
    QNetworkRequest request(serverUrl(server, QStringLiteral("/inc/fidcx.ver")));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setTransferTimeout(kTimeLimitMs);
    QNetworkReply *reply = m_network->get(request);
    // Checked at each progress step against both the bytes received and the announced total, so a
    // large announced size aborts before the download; the abort ends the reply with an error,
    // which readReply reports as a failed check.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxFileSize || total > kMaxFileSize)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { readReply(reply); });
}

// An asked check shows the busy pointer until its outcome is told; the
// silent one at start-up runs unseen.
void VersionCheck::tellEveryOutcome()
{
    // exchange returns the old value: a silent run asked for visibly turns m_silent from true to
    // false and sets the cursor, and a further request finds false and returns, so each run
    // overrides the cursor once, matching the single restore in readReply.
    if (!std::exchange(m_silent, false))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

std::optional<QVersionNumber> VersionCheck::remoteVersion(const QByteArray &versionFile)
{
    // Only the second line counts: from x "1.5.2 beta" the text after the quote is cut at the
    // blank, giving "1.5.2"; from "1.5.2" with no blank it is cut at the closing quote.
    const QStringList lines = QString::fromUtf8(versionFile).split(u'\n');
    if (lines.size() < 2)
        return std::nullopt;
    QString rest = lines[1];
    rest.remove(u'\r');
    const qsizetype quote = rest.indexOf(u'"');
    if (quote >= 0)
        rest = rest.mid(quote + 1);
    const qsizetype blank = rest.indexOf(u' ');
    const QString text = (blank >= 0 ? rest.left(blank) : rest.section(u'"', 0, 0)).trimmed();
    qsizetype suffix = 0;
    const QVersionNumber version = QVersionNumber::fromString(text, &suffix);
    // The suffix index must reach the end: "1.5.2a" parses as 1.5.2 with index 5 against length 6,
    // so it is refused.
    if (version.isNull() || suffix != text.size())
        return std::nullopt;
    return version;
}

// The run ends before the outcome is told, so a check asked while its box
// shows starts afresh.
void VersionCheck::readReply(QNetworkReply *reply)
{
    reply->deleteLater();
    m_running = false;
    // Takes this run's mode and leaves the next run silent unless it is asked for.
    const bool silent = std::exchange(m_silent, true);
    if (!silent)
        QGuiApplication::restoreOverrideCursor();
    const std::optional<QVersionNumber> remote = versionOfReply(reply);
    if (!remote) {
        if (!silent)
            warn(msg(QStringLiteral("<chkFail>")));
        emit finished(Outcome::Failed);
    } else if (*remote <= programVersion()) {
        if (!silent)
            Prompter::instance().message(programVersionText() + kCrLf + kCrLf + msg(QStringLiteral("<chkOk>")),
                                         Prompter::Buttons::Ok, Prompter::Icon::Information);
        emit finished(Outcome::UpToDate);
    } else {
        announceNewer(*remote);
        emit finished(Outcome::Newer);
    }
}

std::optional<QVersionNumber> VersionCheck::versionOfReply(QNetworkReply *reply)
{
    // A reply with no HTTP status reads as 0 and is refused along with network errors and codes
    // outside 2xx.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        return std::nullopt;
    // One byte more than the limit is read so an oversized body shows: with limit N, a body of N+1
    // bytes is refused.
    const QByteArray bytes = reply->read(kMaxFileSize + 1);
    if (bytes.size() > kMaxFileSize)
        return std::nullopt;
    return remoteVersion(bytes);
}

void VersionCheck::announceNewer(const QVersionNumber &remote)
{
    const QString text = msg(QStringLiteral("<newVersion>")) + kCrLf + kCrLf
                         + msg(QStringLiteral("<currentVersion>")) + QStringLiteral("\t:\t") + programVersionText() + kCrLf
                         + msg(QStringLiteral("<versionDispo>")) + QStringLiteral("\t:\t") + remote.toString() + kCrLf + kCrLf
                         + msg(QStringLiteral("<newVer2>"));
    const Prompter::Answer answer =
        Prompter::instance().message(text, Prompter::Buttons::YesNo, Prompter::Icon::Information);
    if (answer == Prompter::Answer::Yes)
        openOnDesktop(serverUrl(makerVersionServer(), QStringLiteral("/fidc2.php"), QStringLiteral("ex=") + programVersionText()));
}

void CheckNewVersion(bool silent)
{
    // Made on the first call with qApp as its parent; later calls reuse it, so its m_running guard
    // spans every call.
    static VersionCheck *const checker = new VersionCheck(qApp);
    checker->CheckNewVersion(silent);
}

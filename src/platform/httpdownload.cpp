/*
 * Fetches one address into a QSaveFile while a local event loop waits for the reply. Transfer
 * connects the reply's signals to the file. It checks the announced length when headers arrive and
 * writes each chunk as it comes. It keeps the first reason to stop and aborts the reply. Once the
 * loop ends, outcome turns that reason, a network error or the HTTP status into a DownloadOutcome,
 * and commits the file only when all went well. The timer, Esc and a loop left early all end
 * through stop.
 */
#include "platform/httpdownload.h"

#include "core/tooloutcome.h"
#include "core/waitinputguard.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace {

DownloadOutcome failed(const QString &text)
{
    return {DownloadOutcome::Status::Failed, text};
}

// These errors read as the host not being reached; any other network error is a plain failure.
bool isUnreachable(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}

// One transfer: the body goes into the file as it comes, and the first
// reason to stop aborts the reply.
class Transfer
{
public:
    Transfer(QNetworkReply *reply, QSaveFile &file, const DownloadLimits &limits)
        : m_reply(reply), m_file(file), m_limits(limits)
    {
    }

    void checkAnnouncedSize()
    {
        // Headers have come, so a time limit reached from now on is Failed rather than
        // Unreachable.
        m_answered = true;
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        // A missing Content-Length, or one within the cap, still leaves take to count the real
        // bytes.
        if (length.isValid() && length.toLongLong() > m_limits.maxBytes)
            stop(tooLarge());
    }

    void take()
    {
        const QByteArray bytes = m_reply->readAll();
        // Counted before writing, so the chunk that crosses the cap is never written: with
        // maxBytes 10 and chunks of 6 and 6, the second one stops at 12.
        m_received += bytes.size();
        if (m_received > m_limits.maxBytes)
            stop(tooLarge());
        else if (m_file.write(bytes) != bytes.size())
            stop(QStringLiteral("%1 could not be written: %2").arg(m_file.fileName(), m_file.errorString()));
    }

    void stop(const QString &why, DownloadOutcome::Status status = DownloadOutcome::Status::Failed)
    {
        // Only the first reason is kept, so a later timeout or Esc cannot overwrite why the
        // transfer ended.
        if (!m_stopReason.isEmpty())
            return;
        m_stopReason = why;
        m_stopStatus = status;
        m_reply->abort();
    }

    // A host that gave no answer at all within the limit was not reached.
    void stopAtTimeLimit(int limitMs)
    {
        // Whole seconds only: 60000 ms reads 60, and 1500 ms reads 1.
        stop(QStringLiteral("No answer came within %1 seconds.").arg(limitMs / 1000),
             m_answered ? DownloadOutcome::Status::Failed : DownloadOutcome::Status::Unreachable);
    }

    DownloadOutcome outcome()
    {
        // A stop reason outranks the reply's own error, which after abort would only say that it
        // was cancelled.
        if (!m_stopReason.isEmpty())
            return {m_stopStatus, m_stopReason};
        if (m_reply->error() != QNetworkReply::NoError)
            return {isUnreachable(m_reply->error()) ? DownloadOutcome::Status::Unreachable
                                                     : DownloadOutcome::Status::Failed,
                    m_reply->errorString()};
        // A reply with no status gives 0, which falls outside 200-299 as well.
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status < 200 || status > 299)
            return failed(QStringLiteral("The server answered %1 %2.")
                              .arg(status)
                              .arg(m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
        // Takes the bytes still buffered after the last readyRead, under the same cap and write
        // checks.
        take();
        if (!m_stopReason.isEmpty())
            return failed(m_stopReason);
        // Only commit replaces the target; each return before it leaves QSaveFile to discard its
        // temporary file, and the old file stays as it was.
        if (!m_file.commit())
            return failed(QStringLiteral("%1 could not be written: %2").arg(m_file.fileName(), m_file.errorString()));
        return {};
    }

private:
    QString tooLarge() const
    {
        return QStringLiteral("The file is larger than %1 bytes.").arg(m_limits.maxBytes);
    }

    QNetworkReply *m_reply;
    QSaveFile &m_file;
    DownloadLimits m_limits;
    qint64 m_received = 0;
    bool m_answered = false;
    QString m_stopReason;
    DownloadOutcome::Status m_stopStatus = DownloadOutcome::Status::Failed;
};

QNetworkRequest freshRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // Always fetched from the network and never stored, so the file gets what the server holds
    // now.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

} // namespace

DownloadOutcome downloadToFile(const QUrl &url, const QString &path, const DownloadLimits &limits)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https"))
        return failed(QStringLiteral("%1 is not an http or https address.").arg(url.toString()));
    QSaveFile file(path);
    // Unbuffered, so that each write tells whether the bytes reached the disk.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(QStringLiteral("%1 could not be written: %2").arg(path, file.errorString()));
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(freshRequest(url));
    Transfer transfer(reply, file, limits);
    const WaitInputGuard guard;
    QTimer limit;
    limit.setSingleShot(true);
    QEventLoop loop;
    // Each connection has the reply as its context, so these lambdas, which capture locals by
    // reference, are disconnected when the reply is deleted.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] { transfer.checkAnnouncedSize(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] { transfer.take(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, reply, [&] { transfer.stopAtTimeLimit(limits.timeLimitMs); });
    QObject::connect(&guard, &WaitInputGuard::escapePressed, reply, [&] { transfer.stop(kEscapeText); });
    limit.start(limits.timeLimitMs);
    // The loop is entered only while the reply is unfinished, so its finished signal is still to
    // come.
    if (!reply->isFinished())
        loop.exec();
    // A loop that returned with the reply still open stops it, so outcome never reads a transfer
    // in progress.
    if (!reply->isFinished())
        transfer.stop(QStringLiteral("The download was stopped."));
    const DownloadOutcome result = transfer.outcome();
    delete reply;
    return result;
}

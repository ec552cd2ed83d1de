#pragma once

#include <QObject>
#include <QString>
#include <QVersionNumber>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Asks the maker's server ([General] versionServer) which version is current
// and offers the download page when it is newer than the running one.
// Silent (at start-up): only the news of a newer version is shown, and with
// no server set no request is made. Interactive (help menu): every outcome
// is told, under the busy pointer. The request runs in the background;
// finished tells the outcome.
class VersionCheck : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { NoServer, Failed, UpToDate, Newer };
    Q_ENUM(Outcome)

    explicit VersionCheck(QObject *parent = nullptr);

    // A check already running is left to finish and this one joins it: an
    // interactive check asked while a silent one runs tells its outcome.
    void CheckNewVersion(bool silent);

    // The version on the second line of a version file, after its first
    // double quote and up to a blank or the closing quote; nothing when the
    // file or the version is malformed.
    static std::optional<QVersionNumber> remoteVersion(const QByteArray &versionFile);

    static constexpr qint64 kMaxFileSize = 64 * 1024;
    static constexpr int kTimeLimitMs = 15000;

signals:
    void finished(VersionCheck::Outcome outcome);

private:
    void tellEveryOutcome();
    void readReply(QNetworkReply *reply);
    // Nothing on a network error, a status other than 2xx, a file over the
    // size cap or a malformed version.
    static std::optional<QVersionNumber> versionOfReply(QNetworkReply *reply);
    void announceNewer(const QVersionNumber &remote);

    QNetworkAccessManager *m_network;
    bool m_running = false;
    bool m_silent = true;  // of the run going on: its outcome is told only when it is news
};

// The check as the start-up and the help menu start it, on one checker kept
// for the run.
void CheckNewVersion(bool silent);

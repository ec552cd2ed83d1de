#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Keeps the program to one running instance per user, display and data
// folder. The first start listens on a local socket; a later start hands its
// file path to it and ends.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // serverName: a socket name or an absolute socket path (serverNameFor).
    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is now the running instance; false when another
    // instance answers. A socket left by a crashed instance is removed.
    bool claim();

    // The running instance answers from its event loop, late while it starts
    // up or opens a large file; a late answer is an answer, not a refusal.
    static constexpr int kAnswerWaitMs = 30000;

    // Sends a path to the running instance; true when it accepted it (it
    // accepts only a path to an existing regular file).
    bool sendPath(const QString &path, int timeoutMs = kAnswerWaitMs);

    // The socket of the current user on this display (WAYLAND_DISPLAY, else
    // DISPLAY) with this data folder, in XDG_RUNTIME_DIR when there is one.
    static QString serverNameFor(const QString &dataFolder);
    // The same from its parts: one name for each user, display and data
    // folder (two spellings of one folder give one name), short enough for
    // a socket path however long the folder's path.
    static QString serverName(const QString &runtimeDir, uint userId, const QString &display,
                              const QString &dataFolder);

signals:
    // A later start handed over this path (an existing regular file).
    void pathReceived(const QString &path);

private:
    void acceptConnections();

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};

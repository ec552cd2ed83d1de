/*
 * Lets the first start of the program own a local socket, and lets later starts hand it a file
 * path. claim() probes the socket and listens only when nobody answers. sendPath() writes one
 * UTF-8 line ending in a newline and reads a one-byte reply: '1' means accepted, '0' means
 * refused. Both sides must use the same name from serverName().
 */
#include "platform/singleinstance.h"

#include "platform/pathidentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

constexpr char kAccepted = '1';
constexpr char kRefused = '0';
// A peer that sends this many bytes without a newline is cut off rather than buffered without end.
constexpr qsizetype kMaxPathBytes = 64 * 1024;

bool isExistingRegularFile(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.exists();
}

} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent), m_serverName(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::serverNameFor(const QString &dataFolder)
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    return serverName(qEnvironmentVariable("XDG_RUNTIME_DIR"), getuid(), display, dataFolder);
}

QString SingleInstance::serverName(const QString &runtimeDir, uint userId, const QString &display,
                                   const QString &dataFolder)
{
    // The newline keeps display and folder apart, so display "a" with folder "bc" and display "ab"
    // with folder "c" hash differently.
    const QString session = display + u'\n' + pathIdentity(dataFolder);
    const QByteArray digest = QCryptographicHash::hash(session.toUtf8(), QCryptographicHash::Sha256).toHex();
    // Sixteen hex digits of the hash keep the name short whatever the folder path; for user 1000
    // it reads fiddlecrest-1000-<16 hex digits>.socket.
    const QString name = QStringLiteral("fiddlecrest-%1-%2.socket").arg(userId).arg(QLatin1String(digest.left(16)));
    if (!runtimeDir.isEmpty() && QFileInfo(runtimeDir).isDir())
        return QDir(runtimeDir).filePath(name);
    return name;
}

bool SingleInstance::claim()
{
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    // A successful connection means a listener exists, so this process is not the first.
    if (probe.waitForConnected(500))
        return false;

    // Nobody answers: whatever socket file is left belongs to a crashed run.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName))
        return true; // Still the only instance; hand-offs just cannot reach it.
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Runs on each arrival of data and does nothing until a whole line is buffered.
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxPathBytes)
                    socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine().chopped(1));
            const bool accepted = isExistingRegularFile(path);
            socket->write(accepted ? &kAccepted : &kRefused, 1);
            socket->flush();
            // The answer is written and the connection closed before pathReceived is emitted, so
            // work done by that signal's receivers comes after the reply.
            socket->disconnectFromServer();
            if (accepted)
                emit pathReceived(path);
        });
    }
}

bool SingleInstance::sendPath(const QString &path, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(path.toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs) || !socket.waitForReadyRead(timeoutMs))
        return false;
    // Any reply other than '1', including an empty read, counts as refused.
    return socket.read(1) == QByteArray(1, kAccepted);
}

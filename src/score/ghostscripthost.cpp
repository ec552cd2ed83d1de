#include "score/ghostscripthost.h"

#include "score/gshostprotocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalBlocker>

#include <utility>

namespace {

GhostscriptResult errorResult(const QString &message)
{
    return {GhostscriptResult::Outcome::Error, 0, message};
}

// The helper's own limit, for a helper the program can no longer kill:
// twice the program's, so that the program's comes first.
qint32 helperProcessorSeconds(std::chrono::milliseconds limit)
{
    return qint32(2 * std::chrono::ceil<std::chrono::seconds>(limit).count());
}

} // namespace

QString GhostscriptHost::defaultProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/fiddlecrest-gshost");
}

GhostscriptHost::GhostscriptHost(const QString &program, const QStringList &programArguments,
                                 QObject *parent)
    : QObject(parent)
{
    m_process.setProgram(program);
    m_process.setArguments(programArguments);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_limitTimer.setSingleShot(true);

    connect(&m_process, &QProcess::readyReadStandardOutput, this, &GhostscriptHost::readReplies);
    connect(&m_process, &QProcess::finished, this, &GhostscriptHost::hostEnded);
    connect(&m_limitTimer, &QTimer::timeout, this, &GhostscriptHost::abandonRun);
}

GhostscriptHost::~GhostscriptHost()
{
    m_busy = false;
    stopHost();
}

GhostscriptResult GhostscriptHost::RunGhostscript(const QStringList &args)
{
    if (m_busy)
        return errorResult(QStringLiteral("Ghostscript is busy with another run."));
    if (const std::optional<GhostscriptResult> failure = ensureHostRunning())
        return *failure;

    sendRequest(args);
    m_busy = true;
    m_blocking = true;
    const QDeadlineTimer deadline(m_timeLimit);
    // Waiting for the reply emits the process's signals, which complete the run.
    while (m_busy && !deadline.hasExpired()) {
        if (!m_process.waitForReadyRead(int(deadline.remainingTime()))
            && m_process.state() == QProcess::NotRunning)
            hostEnded();
    }
    if (m_busy)
        abandonRun();
    m_blocking = false;
    return *std::exchange(m_blockingResult, std::nullopt);
}

void GhostscriptHost::start(const QStringList &args)
{
    cancel();
    m_busy = true;
    if (const std::optional<GhostscriptResult> failure = ensureHostRunning()) {
        reportLater(*failure);
        return;
    }
    sendRequest(args);
    m_limitTimer.start(m_timeLimit);
}

void GhostscriptHost::cancel()
{
    ++m_runNumber;
    if (!m_busy)
        return;
    m_busy = false;
    m_limitTimer.stop();
    stopHost();
}

// Without the helper, Ghostscript cannot be used at all in this run: the
// same case for the callers as a missing library.
std::optional<GhostscriptResult> GhostscriptHost::ensureHostRunning()
{
    if (m_process.state() != QProcess::NotRunning)
        return std::nullopt;
    m_replyBuffer.clear();
    m_process.start();
    if (m_process.waitForStarted())
        return std::nullopt;
    return GhostscriptResult{GhostscriptResult::Outcome::LibraryMissing, 0,
                             QStringLiteral("The Ghostscript helper %1 cannot be started: %2")
                                 .arg(m_process.program(), m_process.errorString())};
}

void GhostscriptHost::sendRequest(const QStringList &args)
{
    m_process.write(GsHostProtocol::frame(GsHostProtocol::encodeRequest({args, helperProcessorSeconds(m_timeLimit)})));
}

void GhostscriptHost::readReplies()
{
    m_replyBuffer += m_process.readAllStandardOutput();
    while (const std::optional<QByteArray> payload = GsHostProtocol::takeFrame(m_replyBuffer)) {
        if (!m_busy)
            continue;
        const std::optional<GhostscriptResult> reply = GsHostProtocol::decodeReply(*payload);
        if (reply) {
            complete(*reply);
            continue;
        }
        // Out of step with the helper: the next run starts a fresh one.
        stopHost();
        complete(errorResult(QStringLiteral("The Ghostscript helper sent a garbled reply.")));
    }
}

void GhostscriptHost::hostEnded()
{
    if (m_busy)
        complete(errorResult(QStringLiteral("The Ghostscript helper stopped unexpectedly.")));
}

void GhostscriptHost::abandonRun()
{
    stopHost();
    complete({GhostscriptResult::Outcome::TimedOut, 0,
              QStringLiteral("Ghostscript did not finish within %1 seconds and was stopped.")
                  .arg(m_timeLimit.count() / 1000.0)});
}

void GhostscriptHost::complete(const GhostscriptResult &result)
{
    m_busy = false;
    m_limitTimer.stop();
    if (m_blocking)
        m_blockingResult = result;
    else
        emit finished(result);
}

// A run that fails before it starts is still reported through finished(),
// but never from inside start().
void GhostscriptHost::reportLater(const GhostscriptResult &result)
{
    QMetaObject::invokeMethod(this, [this, result, run = m_runNumber] {
        if (run == m_runNumber && m_busy)
            complete(result);
    }, Qt::QueuedConnection);
}

// The helper holds no data of its own: killing it at once loses nothing.
void GhostscriptHost::stopHost()
{
    const QSignalBlocker blocker(&m_process);
    m_process.kill();
    m_process.waitForFinished();
    m_replyBuffer.clear();
}

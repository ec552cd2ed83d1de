#include "platform/mailcomposer.h"

#include "core/tooloutcome.h"
#include "core/waitinputguard.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

const QString kProgram = QStringLiteral("xdg-email");

// xdg-email's exit code when it found no way to open a mail program.
constexpr int kNoMailMethod = 3;

MailOutcome outcome(MailOutcome::Status status, const QString &text)
{
    return {status, text};
}

MailOutcome judgeExit(QProcess &process)
{
    if (process.exitStatus() != QProcess::NormalExit)
        return outcome(MailOutcome::Status::Failed, QStringLiteral("%1 was stopped before it ended.").arg(kProgram));
    const int code = process.exitCode();
    if (code == 0)
        return {};
    QString text = QStringLiteral("%1 ended with exit code %2.").arg(kProgram).arg(code);
    const QString said = firstOutputLines(process.readAllStandardError(), 4);
    if (!said.isEmpty())
        text += QStringLiteral("\r\n") + said;
    return outcome(code == kNoMailMethod ? MailOutcome::Status::NoMailProgram : MailOutcome::Status::Failed, text);
}

// Leaves a process still running to end in its own time.
void letRunOn(QProcess *process)
{
    process->setParent(nullptr);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

} // namespace

QStringList mailComposerArguments(const MailMessage &message)
{
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    if (!message.attachment.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachment;
    for (const QString &recipient : message.recipients)
        arguments << QStringLiteral("--to") << recipient;
    return arguments;
}

bool isMailComposerAvailable()
{
    return !QStandardPaths::findExecutable(kProgram).isEmpty();
}

MailOutcome composeMail(const MailMessage &message, int limitMs)
{
    auto *process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(kProgram, mailComposerArguments(message));
    if (!process->waitForStarted()) {
        const QString why = process->errorString();
        delete process;
        return outcome(MailOutcome::Status::NoMailProgram,
                       QStringLiteral("%1 could not be started: %2").arg(kProgram, why));
    }
    const WaitInputGuard guard;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(limitMs);
    loop.exec();
    if (process->state() != QProcess::NotRunning) {
        letRunOn(process);
        return {};
    }
    const MailOutcome result = judgeExit(*process);
    delete process;
    return result;
}

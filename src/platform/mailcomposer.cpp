/*
 * Turns a MailMessage into xdg-email's command line and hands it to runDesktopHelper, whose
 * outcome is returned as it is.
 */
#include "platform/mailcomposer.h"

#include <QStandardPaths>

namespace {
const QString kProgram = QStringLiteral("xdg-email");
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
    // Recipients come last, each after its own --to, in the order given; an empty list adds none.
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
    return runDesktopHelper(kProgram, mailComposerArguments(message), limitMs);
}

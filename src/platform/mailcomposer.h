#pragma once

#include "platform/desktophelper.h"

#include <QString>
#include <QStringList>

// One message handed to the desktop's mail program (xdg-email), which opens
// it in a window of its own; the user sends it from there.
struct MailMessage
{
    QStringList recipients;
    QString subject;
    QString body;
    QString attachment;   // path of the one attached file; empty: none
};

// How handing a message over ended; NoProgram: xdg-email is missing, or
// found no mail program.
using MailOutcome = DesktopHelperOutcome;

// xdg-email's arguments for the message: every text in UTF-8, each
// recipient after --to so that no typed text is read as an option or a
// mailto: address; an empty subject or body is left out, as xdg-email
// refuses an empty one.
QStringList mailComposerArguments(const MailMessage &message);

// True when xdg-email is found on PATH.
bool isMailComposerAvailable();

// Runs xdg-email and waits for it (runDesktopHelper).
MailOutcome composeMail(const MailMessage &message, int limitMs = 20000);

#pragma once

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

// How handing a message over ended.
struct MailOutcome
{
    enum class Status {
        Handed,          // the mail program has the message
        NoMailProgram,   // xdg-email is missing, or found no mail program
        Failed,          // xdg-email or the mail program failed
    };

    Status status = Status::Handed;
    QString text;   // empty when handed, else why, for the error report

    bool isHanded() const { return status == Status::Handed; }
};

// xdg-email's arguments for the message: every text in UTF-8, each
// recipient after --to so that no typed text is read as an option or a
// mailto: address; an empty subject or body is left out, as xdg-email
// refuses an empty one.
QStringList mailComposerArguments(const MailMessage &message);

// True when xdg-email is found on PATH.
bool isMailComposerAvailable();

// Runs xdg-email and waits for it, letting windows repaint but taking no
// user input. A mail program started in the foreground keeps xdg-email
// running: after limitMs the message counts as handed over and xdg-email
// is left to run on, never killed.
MailOutcome composeMail(const MailMessage &message, int limitMs = 20000);

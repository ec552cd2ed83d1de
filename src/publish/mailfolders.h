#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QString>

// The folders of the mails handed to the mail program, user/mail/send<n>
// of the data folder, one a send. Shut-down leaves them alone: the mail
// program reads an attachment only when the user presses its Send.
class MailFolders
{
public:
    explicit MailFolders(const QString &dataFolder);

    // A new, empty folder for one send.
    Result<QString> create() const;
    // Removes the send folders whose content last changed more than a
    // week before now; anything else in user/mail stays.
    void removeStale(const QDateTime &now) const;

private:
    QString m_root;
};

#pragma once

#include <QString>
#include <QStringList>

// The recipient field as Send reads it: every "," made ";" and every blank
// removed, then split at ";". Empty pieces (a ";" at the end, ";;") stay,
// as recipients that cannot be given to the mail program.
struct TypedRecipients
{
    QString field;       // the rewritten text, put back into the field
    QStringList names;   // its pieces, in order

    explicit TypedRecipients(const QString &typed);

    // The first empty piece, or -1 when every piece names someone.
    int firstEmpty() const;
    // Where piece `index` begins in the rewritten field.
    int startOf(int index) const;
};

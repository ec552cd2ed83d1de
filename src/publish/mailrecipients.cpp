/*
 * Rewrites a typed recipient field and finds where each of its pieces lies within it.
 */
#include "publish/mailrecipients.h"

TypedRecipients::TypedRecipients(const QString &typed)
    : field(QString(typed).replace(u',', u';').remove(u' ')), names(field.split(u';'))
{
}

int TypedRecipients::firstEmpty() const
{
    return int(names.indexOf(QString()));
}

int TypedRecipients::startOf(int index) const
{
    int start = 0;
    // Each earlier piece adds its length plus one for its ";": for pieces "a" and "bc", piece 2
    // starts at 2 + 3 = 5.
    for (int i = 0; i < index && i < names.size(); ++i)
        start += int(names[i].size()) + 1;
    return start;
}

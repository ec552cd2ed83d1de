/*
 * Plain character tests only; ".." is refused by its leading dot.
 */
#include "app/usernames.h"

bool isAcceptableUserName(const QString &name)
{
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(u'\\')
        && !name.contains(QChar(0));
}

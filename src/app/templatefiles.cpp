/*
 * Builds paths under <gDirUser>/user/tmpl, reading gDirUser afresh on each call, and lists
 * template names through UserLists.
 */
#include "app/templatefiles.h"

#include "app/general.h"
#include "app/userlists.h"

namespace TuneTemplates {

QString folder()
{
    return gDirUser + QStringLiteral("/user/tmpl");
}

QString fileOf(const QString &name)
{
    return folder() + u'/' + name + QStringLiteral(".txt");
}

QStringList names()
{
    return UserLists::templateNames(folder());
}

} // namespace TuneTemplates

#include "score/abcm2psarguments.h"

#include "app/resourcefolder.h"
#include "app/toolcommand.h"

QStringList scoreAbcm2psArguments(const QString &abcPath, const QStringList &tablatureOption,
                                  const QStringList &fontOption, const QString &userOptions,
                                  const QString &postScriptPath)
{
    return QStringList{abcPath} + tablatureOption + fontOption + splitToolOptions(userOptions)
        + QStringList{postScriptPath};
}

QStringList tablatureOption(const QString &formatFile, int index, int itemCount)
{
    if (index <= 0)
        return {};
    QStringList option{QStringLiteral("-F"), formatFile};
    if (itemCount > 2)
        option << QStringLiteral("-T") + QString::number(index);
    return option;
}

QStringList cyrillicFontOption(bool on)
{
    if (!on)
        return {};
    return {QStringLiteral("-F"), resourcePath(QStringLiteral("rufnt.fmt"))};
}

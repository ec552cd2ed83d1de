/*
 * Meant to run in this order: prepareDataFolder sets gDirUser, createSettings needs it for the ini
 * path and sets gIni, and readLanguage reads through gIni.
 */
#include "app/startup.h"

#include "app/general.h"
#include "app/inifile.h"
#include "platform/specialfolders.h"

#include <QDir>

bool StartUp::prepareDataFolder(QString *failure)
{
    gDirUser = GetSpecialFolderPath(26) + QStringLiteral("Fiddlecrest");
    // QDir::mkdir makes only the last level, so a missing parent folder makes this fail.
    if (QDir(gDirUser).exists() || QDir().mkdir(gDirUser))
        return true;
    *failure = QStringLiteral("The data folder %1 could not be created.")
                   .arg(QDir::toNativeSeparators(gDirUser));
    return false;
}

IniFile &StartUp::createSettings()
{
    // Built on the first call only; later calls return the same object, even if gDirUser has
    // changed.
    static IniFile settings(gDirUser + QStringLiteral("/fidcrest.ini"));
    gIni = &settings;
    return settings;
}

void StartUp::readLanguage()
{
    gLangue = gIni->getValue(QStringLiteral("General"), QStringLiteral("lang"));
}

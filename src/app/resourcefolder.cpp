/*
 * Picks the resource folder in a fixed order: the environment variable, then the source tree when
 * the executable lies in the build folder, else the install folder set at build time.
 */
#include "app/resourcefolder.h"

#include <QCoreApplication>
#include <QDir>

QString resourceFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("FIDDLECREST_RESOURCES");
    if (!fromEnvironment.isEmpty())
        return QDir::cleanPath(fromEnvironment);

    const QString buildDir = QDir::cleanPath(QStringLiteral(FIDDLECREST_BUILD_DIR));
    const QString programDir = QDir::cleanPath(QCoreApplication::applicationDirPath());
    // The added "/" keeps a sibling such as "<build>-old" from counting as inside the build
    // folder, while "<build>/bin" does count.
    if (programDir == buildDir || programDir.startsWith(buildDir + QLatin1Char('/')))
        return QStringLiteral(FIDDLECREST_SOURCE_RESOURCES);
    return QStringLiteral(FIDDLECREST_INSTALLED_RESOURCES);
}

QString resourcePath(const QString &relativePath)
{
    return resourceFolder() + QLatin1Char('/') + relativePath;
}

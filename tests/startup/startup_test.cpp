/*
 * Checks the StartUp steps in the order the test calls them. The data folder is made under the
 * generic data location and named in gDirUser. The settings file is created inside it and set as
 * gIni, and the stored language is read into gLangue. A second test puts a regular file where the
 * folder goes, so making it fails and the failure text names it. A third checks that
 * settleLanguage loads Qt's own translations for a language already in gLangue.
 */
#include "startup/startup.h"

#include "app/general.h"
#include "app/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(StartUp, MakesTheDataFolderAndKeepsTheSettingsInIt)
{
    QString failure;
    ASSERT_TRUE(StartUp::prepareDataFolder(&failure)) << failure.toStdString();
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Fiddlecrest");
    EXPECT_EQ(gDirUser, expected);
    EXPECT_TRUE(QFileInfo(gDirUser).isDir());

    IniFile &settings = StartUp::createSettings();
    EXPECT_EQ(gIni, &settings);
    EXPECT_EQ(settings.path(), gDirUser + QStringLiteral("/fidcrest.ini"));
    settings.writeValue(QStringLiteral("General"), QStringLiteral("lang"), QStringLiteral("Francais"));
    StartUp::readLanguage();
    EXPECT_EQ(gLangue, QStringLiteral("Francais"));
}

TEST(StartUp, ReportsADataFolderThatCannotBeMade)
{
    // A regular file where the folder must go holds for root too.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // The data home may not exist yet, and anything left at the folder's path is removed so the
    // blocker is a plain new file.
    QDir().mkpath(dataHome);
    QFile blocker(dataHome + QStringLiteral("/Fiddlecrest"));
    QFile::remove(blocker.fileName());
    QDir(blocker.fileName()).removeRecursively();
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QString failure;
    EXPECT_FALSE(StartUp::prepareDataFolder(&failure));
    EXPECT_TRUE(failure.contains(QStringLiteral("Fiddlecrest")));
    blocker.remove();
}

// A language already chosen asks nothing, yet Qt's own buttons speak it
// from the first question on.
TEST(StartUp, QtsOwnTextsSpeakTheLanguageAlreadyChosen)
{
    gLangue = QStringLiteral("Francais");
    StartUp::settleLanguage();
    EXPECT_EQ(gLangue, QStringLiteral("Francais"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
}

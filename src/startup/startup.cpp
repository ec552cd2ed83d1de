/*
 * Runs the first startup steps, each of which sets process-wide globals: gDirUser, gIni, gLangue
 * and gNewTuneTmpl. prepareDataFolder must run before createSettings, which builds its path from
 * gDirUser. The settings must exist before readLanguage or askFirstStart reads them.
 */
#include "startup/startup.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/languagechoice.h"
#include "app/qttexts.h"
#include "platform/specialfolders.h"
#include "startup/f_firststart.h"
#include "startup/f_lg.h"

#include <QDir>

#include <memory>

QString StartUp::dataFolder()
{
    return GetSpecialFolderPath(26) + QStringLiteral("Fiddlecrest");
}

bool StartUp::prepareDataFolder(QString *failure)
{
    gDirUser = dataFolder();
    // QDir::mkdir makes only the last level of the path, so a missing parent folder makes this
    // fail.
    if (QDir(gDirUser).exists() || QDir().mkdir(gDirUser))
        return true;
    *failure = QStringLiteral("The data folder %1 could not be created.")
                   .arg(QDir::toNativeSeparators(gDirUser));
    return false;
}

IniFile &StartUp::createSettings()
{
    // The static owner keeps the settings alive for the whole run. Reassigning it destroys the
    // previous object, so pointers to the old one must not be used after a later call.
    static std::unique_ptr<IniFile> settings;
    settings = std::make_unique<IniFile>(gDirUser + QStringLiteral("/fidcrest.ini"));
    gIni = settings.get();
    return *settings;
}

void StartUp::readLanguage()
{
    gLangue = generalSetting(QStringLiteral("lang"));
}

void StartUp::settleLanguage()
{
    const QStringList languages = availableLanguages();
    if (gLangue.isEmpty() || !languages.contains(gLangue)) {
        f_lg chooser;
        chooser.exec();
        // The chooser may or may not have left a listed language in gLangue. Checking again covers
        // a chooser closed without a choice.
        if (!languages.contains(gLangue))
            gLangue = fallbackLanguage(languages);
    }
    useQtTextsFor(gLangue);
}

void StartUp::buildNewTuneTemplate()
{
    // The template uses CRLF line ends, and its title is the localised default title.
    gNewTuneTmpl = QStringLiteral("X:0\r\nT:(%1)\r\nM:4/4\r\nL:1/8\r\nK:C\r\n")
                       .arg(GetLangString("TTText", "<titleDef>"));
}

void StartUp::askFirstStart()
{
    if (!generalSetting(QStringLiteral("FichBak")).isEmpty())
        return;
    f_firststart window;
    window.exec();
}

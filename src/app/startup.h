#pragma once

#include <QString>

class IniFile;

// The first steps of a run: the per-user data folder, the one settings
// object and the interface language.
class StartUp
{
public:
    // gDirUser: <application data>/Fiddlecrest, created when missing.
    // False when the folder cannot be made; the failure names it.
    static bool prepareDataFolder(QString *failure);

    // Creates gIni on <data folder>/fidcrest.ini for the whole run.
    static IniFile &createSettings();

    // gLangue from [General] lang.
    static void readLanguage();
};

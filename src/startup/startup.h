#pragma once

#include <QString>

class IniFile;

// The first steps of a run: the per-user data folder, the one settings
// object, the interface language and the first-start question.
class StartUp
{
public:
    // <application data>/Fiddlecrest, the per-user data folder.
    static QString dataFolder();

    // gDirUser: the data folder, created when missing.
    // False when the folder cannot be made; the failure names it.
    static bool prepareDataFolder(QString *failure);

    // Creates gIni on <data folder>/fidcrest.ini for the whole run; a later
    // call replaces it (a test starting again in another data folder).
    static IniFile &createSettings();

    // gLangue from [General] lang.
    static void readLanguage();

    // Shows the language chooser unless gLangue names a language file
    // exactly. Closed without a choice, the run goes on in English (else
    // the first language) and nothing is stored, so it asks again next time.
    static void settleLanguage();

    // gNewTuneTmpl, its title in the settled language.
    static void buildNewTuneTemplate();

    // Shows the first-start window while [General] FichBak is empty.
    static void askFirstStart();
};

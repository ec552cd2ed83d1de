/*
 * Lists the object names of the commands to disable at start; a toolbar button is written as the
 * toolbar name and command name joined by a colon.
 */
#include "mainwindow/initialstate.h"

const QStringList &initiallyDisabledCommands()
{
    // Built once on the first call; the returned reference stays valid for the rest of the
    // program.
    static const QStringList commands = {
        "mnu_Outils", "mnu_lst", "mnu_Morceau",
        "tb_main:tunecut", "tb_main:tunecopy", "tb_main:tunepaste", "tb_main:tunedel", "tb_main:tomidi",
        "mnu_save(0)", "mnu_save(1)", "tb_main:save", "mnu_SaveAll", "tb_main:saveall", "mnu_saveTunesFltr",
        "tb_edit:abcedit", "mnu_closeFile", "tb_main:closeabc", "mnu_pasteTune",
        "mnu_doNew(0)", "mnu_doNew(1)", "tb_main:newtune", "mnu_playTunes", "tb_main:playfile",
        "mnu_ExportFile", "tb_main:topdf", "tb_main:print", "mnu_fileTools(1)",
    };
    return commands;
}

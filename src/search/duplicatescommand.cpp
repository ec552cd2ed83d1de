/*
 * Menu command: shows a warning and stops when no file is current, otherwise passes the current
 * file and true to ShowDoublonsX.
 */
#include "search/duplicatescommand.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "search/showdoublons.h"

void mnu_showDoublons_Click()
{
    if (gKFileCur.isEmpty()) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<selectFile>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    ShowDoublonsX(gKFileCur, true);
}

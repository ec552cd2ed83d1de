/*
 * Closes each tools window that is not yet unloaded through its close button; when gToolsOpen is
 * false, it does not search at all.
 */
#include "texttools/toolswindowclose.h"

#include "app/general.h"
#include "texttools/f_tools.h"

#include <QApplication>

void closeToolsWindow()
{
    if (!gToolsOpen)
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *tools = qobject_cast<f_tools *>(window);
        if (tools && !tools->isUnloaded())
            tools->bt_Close_Click();
    }
}

#include "texttools/toolscontroller.h"

#include "app/windowontop.h"
#include "texttools/f_tools.h"

ToolsController::ToolsController(ToolsHost &host, QWidget *mainWindow) : m_host(host), m_mainWindow(mainWindow) {}

ToolsController::~ToolsController()
{
    delete m_window;
}

// A window of the other mode, or one closed and not yet deleted, makes way.
void ToolsController::mnu_fileTools_Click(int index)
{
    const bool fileMode = index == 0;
    if (m_window && (m_window->isUnloaded() || m_window->M_ModeFile() != fileMode)) {
        m_window->bt_Close_Click();
        delete m_window;
    }
    if (!m_window)
        m_window = new f_tools(m_host, m_memo, fileMode, m_limits, m_mainWindow);
    showInFront(m_window);
}

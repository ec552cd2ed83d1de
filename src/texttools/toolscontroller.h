#pragma once

#include "texttools/f_tools.h"
#include "texttools/filememo.h"

#include <QPointer>

class QWidget;
class ToolsHost;

// The tools window of the main window: opened in file or tune mode, one at
// a time, and the restore memo that outlives it for the whole run.
class ToolsController
{
public:
    ToolsController(ToolsHost &host, QWidget *mainWindow);
    ~ToolsController();

    // Index 0: file mode, 1: tune mode. An open window is brought to the front.
    void mnu_fileTools_Click(int index);
    // The open window, or null.
    f_tools *window() const { return m_window; }
    // For the windows opened from now on.
    void setLimits(const ToolLimits &limits) { m_limits = limits; }

private:
    ToolsHost &m_host;
    QWidget *m_mainWindow;
    FileMemo m_memo;
    ToolLimits m_limits;
    QPointer<f_tools> m_window;
};

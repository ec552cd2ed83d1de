#include "texttools/toolswindowclose.h"

// Filled by the tools window.
void closeToolsWindow()
{
}

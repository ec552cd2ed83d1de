#pragma once

// Closes the tools window through its close button when it is open.
void closeToolsWindow();

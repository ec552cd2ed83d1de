#pragma once

// Marks the tunes of the current file that share a reference number,
// whatever the duplicate display option says; warns when no file is current.
void mnu_showDoublons_Click();

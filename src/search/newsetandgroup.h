#pragma once

// The New menu's items for the tune lists and the groups of files.

// A set tune in the current file, retitled and selected.
void createNewSet();
// The groups window, showing a new group whose label the user types.
void showNewGroup();

#pragma once

// The New menu's item for the tune lists.

// A set tune in the current file, retitled and selected.
void createNewSet();
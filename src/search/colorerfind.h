#pragma once

class AbcEditor;

// Marks in the editor every match of the applied search filter; with no
// filter applied (gFlagFiltre off) it does nothing.
void ColorerFind(AbcEditor &editor);

#include "options/editoroptions.h"

// The options window fills this in; until then nothing opens.
void showEditorOptions(QWidget *) {}

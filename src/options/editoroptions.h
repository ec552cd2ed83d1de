#pragma once

class QWidget;

// Shows the options window modal on its editor tab, where the four
// programmable keys are edited.
void showEditorOptions(QWidget *owner);

#pragma once

#include <functional>

// The main window's options command, given a page of f_Options; set when
// the main window is built, so that every opening goes through it.
void setOptionsCommand(std::function<void(int page)> command);

// Shows the options window modal on its editor page, where the four
// programmable keys are edited.
void showEditorOptions();

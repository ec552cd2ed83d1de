/*
 * Keeps one process-wide options command, set by the main window, and calls it with the editor
 * page.
 */
#include "options/editoroptions.h"

#include "options/f_Options.h"

namespace {

std::function<void(int)> &optionsCommand()
{
    // A function-local static starts empty.
    static std::function<void(int)> command;
    return command;
}

} // namespace

void setOptionsCommand(std::function<void(int page)> command)
{
    optionsCommand() = std::move(command);
}

void showEditorOptions()
{
    // Before setOptionsCommand has been called, nothing happens.
    if (optionsCommand())
        optionsCommand()(f_Options::Editor);
}

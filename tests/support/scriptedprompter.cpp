/*
 * Each box is recorded, then answered from the front of its queue. A message falls back to Ok and
 * an input box to no text once its queue runs dry.
 */
#include "scriptedprompter.h"

Prompter::Answer ScriptedPrompter::message(const QString &text, Buttons buttons, Icon icon,
                                           const QString &title)
{
    shown.append({text, buttons, icon, title});
    return answers.isEmpty() ? Answer::Ok : answers.takeFirst();
}

std::optional<QString> ScriptedPrompter::input(const QString &prompt, const QString &,
                                               const QString &)
{
    prompts.append(prompt);
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

ScriptedPrompter *ScriptedPrompter::install()
{
    // The raw pointer is taken before the unique_ptr is handed over, so the test still gets the
    // prompter that install() now holds.
    auto prompter = std::make_unique<ScriptedPrompter>();
    ScriptedPrompter *installed = prompter.get();
    Prompter::install(std::move(prompter));
    return installed;
}

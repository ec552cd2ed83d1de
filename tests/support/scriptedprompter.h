#pragma once

#include "app/prompter.h"

#include <QList>
#include <QStringList>

// A prompter for tests: records every message and input box and answers
// them from queues; an empty queue answers Ok (or Cancel for an input box).
class ScriptedPrompter : public Prompter
{
public:
    struct Shown
    {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
    };

    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;

    QList<Answer> answers;                     // given in order to message boxes
    QList<std::optional<QString>> inputs;      // given in order to input boxes
    QList<Shown> shown;                        // every message box, in order
    QStringList prompts;                       // every input box's prompt, in order

    // Installs a new scripted prompter as the program's prompter and returns it.
    static ScriptedPrompter *install();
};

// Helpers the benchmark programs share: timing and a prompter without windows.
#pragma once

#include "app/prompter.h"

#include <functional>

// The median, in milliseconds, of `runs` timed calls of `run`.
double medianMs(const std::function<void()> &run, int runs);

// Questions and warnings are answered without a window.
class SilentPrompter : public Prompter
{
public:
    Answer message(const QString &, Buttons, Icon, const QString &) override;
    std::optional<QString> input(const QString &, const QString &, const QString &) override;
};

#pragma once

#include <QString>

#include <memory>
#include <optional>

// Every message box and question of the program goes through the one
// prompter, so that start-up, shut-down and every dialog flow run in tests.
class Prompter
{
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
    enum class Icon { None, Information, Warning, Critical, Question };
    enum class Answer { Ok, Cancel, Yes, No, Retry };

    virtual ~Prompter() = default;

    // A message box; an empty title stands for the program's name.
    virtual Answer message(const QString &text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const QString &title = {}) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> input(const QString &prompt, const QString &title,
                                         const QString &defaultText) = 0;

    // The error report: "Context: <operation>", a blank line, the description.
    void errorReport(const QString &operation, const QString &description);

    static Prompter &instance();
    // Takes ownership; the previous prompter is destroyed.
    static void install(std::unique_ptr<Prompter> prompter);
};

// The prompter of the running program: Qt's message and input boxes.
class MessageBoxPrompter : public Prompter
{
public:
    Answer message(const QString &text, Buttons buttons, Icon icon, const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;
};

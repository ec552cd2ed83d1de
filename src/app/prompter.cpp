/*
 * Routes every message box and input box through one replaceable Prompter held in a function-local
 * static. instance() creates a MessageBoxPrompter the first time none is installed, and install()
 * swaps in another, for example in tests. MessageBoxPrompter maps the enums to QMessageBox buttons
 * and icons, converts CR LF to LF, fills in an empty title, and maps the clicked button back to an
 * Answer.
 */
#include "app/prompter.h"

#include "app/literalcaption.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

std::unique_ptr<Prompter> &installedPrompter()
{
    static std::unique_ptr<Prompter> prompter;
    return prompter;
}

QMessageBox::StandardButtons standardButtons(Prompter::Buttons buttons)
{
    switch (buttons) {
    case Prompter::Buttons::Ok:
        return QMessageBox::Ok;
    case Prompter::Buttons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case Prompter::Buttons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case Prompter::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Prompter::Buttons::RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enum, since the switch covers each enumerator.
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::None:
        return QMessageBox::NoIcon;
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Texts of the program end their lines with CR LF; a label shows a CR.
QString withLineFeeds(const QString &text)
{
    // Only CR LF pairs are replaced; a lone CR stays.
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString windowTitle(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Fiddlecrest") : title;
}

Prompter::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes:
        return Prompter::Answer::Yes;
    case QMessageBox::No:
        return Prompter::Answer::No;
    case QMessageBox::Retry:
        return Prompter::Answer::Retry;
    case QMessageBox::Ok:
        return Prompter::Answer::Ok;
    // Any other result, Cancel among them, reads as Cancel.
    default:
        return Prompter::Answer::Cancel;
    }
}

} // namespace

void Prompter::errorReport(const QString &operation, const QString &description)
{
    // The report uses CR LF breaks like the program's other texts; MessageBoxPrompter turns them
    // into LF.
    message(QStringLiteral("Context: %1\r\n\r\n%2").arg(operation, description), Buttons::Ok,
            Icon::Warning);
}

Prompter &Prompter::instance()
{
    std::unique_ptr<Prompter> &prompter = installedPrompter();
    // The default prompter is made on first use, so calls made before any install get Qt's boxes.
    if (!prompter)
        prompter = std::make_unique<MessageBoxPrompter>();
    return *prompter;
}

void Prompter::install(std::unique_ptr<Prompter> prompter)
{
    installedPrompter() = std::move(prompter);
}

Prompter::Answer MessageBoxPrompter::message(const QString &text, Buttons buttons, Icon icon,
                                             const QString &title)
{
    QMessageBox box(standardIcon(icon), windowTitle(title), withLineFeeds(text), standardButtons(buttons),
                    QApplication::activeWindow());
    return answerOf(box.exec());
}

std::optional<QString> MessageBoxPrompter::input(const QString &prompt, const QString &title,
                                                 const QString &defaultText)
{
    QInputDialog box(QApplication::activeWindow());
    box.setWindowTitle(windowTitle(title));
    // The prompt's label has the input box for its buddy; a prompt often
    // holds a file or tune name.
    box.setLabelText(literalCaption(withLineFeeds(prompt)));
    box.setTextValue(defaultText);
    // Closing or cancelling the dialog gives no value, not the default text.
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.textValue();
}

// The tune templates page of the options window: every file operation is
// done at once, and the main window's template list follows it.

#include "options/f_Options.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "options/optionshost.h"
#include "options/templatefolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {

// Fetches the language-file text for a key of the "Msg" group.
QString msg(const char *key)
{
    return GetLangString(QStringLiteral("Msg"), QLatin1String(key));
}

// Shows the text with an OK button and a warning icon; the answer is not used.
void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

// The folder is listed once for the page's lists and the main window's.
void f_Options::templatesChanged(const QString &chosenDefault)
{
    const QStringList names = TemplateFolder::names();
    // The current default is passed through so the refilled default list can keep the same choice.
    fillTemplateLists(names, chosenDefault);
    m_host.setTemplateNames(names);
}

void f_Options::lst_Mdl_Click()
{
    const QListWidgetItem *chosen = lst_Mdl->currentItem();
    // No entry, or the entry already shown, does nothing, so choosing the shown template again
    // never asks about unsaved edits.
    if (!chosen || chosen->text() == m_shownTemplate)
        return;
    const QString name = chosen->text();
    if (!leaveShownTemplate()) {
        // When the user cancels, or the save fails or is refused, the list goes back to the shown
        // template so the list and the text still agree.
        chooseTemplate(m_shownTemplate);
        return;
    }
    chooseTemplate(name);
    showTemplate(name);
}

// A template that cannot be read is said, and the page shows no text.
void f_Options::showTemplate(const QString &name)
{
    const Result<QString> text = TemplateFolder::read(name);
    txt_fichMdl->setText(name);
    txt_Mdl->setPlainText(text ? *text : QString());
    // This comes after the text and name box are set because the Save button's state is read from
    // them.
    setShownTemplate(name);
    if (!text)
        Prompter::instance().errorReport(QStringLiteral("OpenTemplate"), text.error());
}

void f_Options::setShownTemplate(const QString &name)
{
    m_shownTemplate = name;
    enableTemplateButtons();
}

bool f_Options::leaveShownTemplate()
{
    if (!txt_Mdl->document()->isModified())
        return true;
    // Yes returns what saving returns, so a refused replace or a failed write keeps the page where
    // it is. No drops the edit. Cancel or any other answer keeps it.
    switch (Prompter::instance().message(msg("<tmplModified>").arg(txt_fichMdl->text()),
                                         Prompter::Buttons::YesNoCancel, Prompter::Icon::Question)) {
    case Prompter::Answer::Yes:
        return saveShownTemplate();
    case Prompter::Answer::No:
        return true;
    default:
        return false;
    }
}

void f_Options::enableTemplateButtons()
{
    const bool shown = !m_shownTemplate.isEmpty();
    bt_newName->setEnabled(shown);
    bt_delTmpl->setEnabled(shown);
    // Editing only the name box leaves Save disabled until the text itself is modified.
    bt_saveMdl->setEnabled(txt_Mdl->document()->isModified() && !txt_fichMdl->text().isEmpty());
}

// Makes the template of that name the chosen entry, without loading it;
// no entry is chosen when none has that name.
void f_Options::chooseTemplate(const QString &name)
{
    const QList<QListWidgetItem *> found = lst_Mdl->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An empty search gives a null item from value(0), which clears the current entry.
    lst_Mdl->setCurrentItem(found.value(0));
}

void f_Options::bt_newTmpl_Click()
{
    if (!leaveShownTemplate())
        return;
    // This runs only after any unsaved edit has been dealt with. It returns the name of the
    // created template, which is then chosen and shown.
    const Result<QString> created = TemplateFolder::create(gNewTuneTmpl);
    if (!created) {
        Prompter::instance().errorReport(QStringLiteral("bt_newTmpl_Click"), created.error());
        return;
    }
    templatesChanged(lst_mdlDef->currentText());
    chooseTemplate(*created);
    showTemplate(*created);
}

void f_Options::bt_newName_Click()
{
    const QString newName = txt_fichMdl->text();
    if (newName.isEmpty()) {
        warn(msg("<emptyFilename>"));
        return;
    }
    const QString name = m_shownTemplate;
    // With nothing shown, or the name unchanged, nothing happens; an empty name box is refused
    // first with a warning.
    if (name.isEmpty() || name == newName)
        return;
    if (const Status renamed = TemplateFolder::rename(name, newName); !renamed) {
        warn(renamed.error());
        return;
    }
    setShownTemplate(newName);
    const QString chosenDefault = lst_mdlDef->currentText();
    // If the renamed template was the default, the default follows it. For example, default "a"
    // renamed to "b" refills the list with "b" chosen.
    templatesChanged(chosenDefault == name ? newName : chosenDefault);
    chooseTemplate(newName);
}

void f_Options::bt_saveMdl_Click()
{
    saveShownTemplate();
}

// Saved under the name in the name box; the page goes on with the template
// of that name, listed when it is new.
bool f_Options::saveShownTemplate()
{
    const QString name = txt_fichMdl->text();
    const bool isNew = !TemplateFolder::exists(name);
    // Example: with "x" shown and "y" typed in the name box, if "y" already exists the user must
    // confirm the replace. Saving "x" over itself asks nothing.
    const bool overAnother = !isNew && name != m_shownTemplate;
    if (overAnother
        && Prompter::instance().message(msg("<replaceTmpl>").arg(name), Prompter::Buttons::YesNo,
                                        Prompter::Icon::Question)
               != Prompter::Answer::Yes)
        return false;
    if (const Status saved = TemplateFolder::write(name, txt_Mdl->toPlainText()); !saved) {
        warn(saved.error());
        return false;
    }
    // Clearing the flag stops a later leave from asking again and disables Save.
    txt_Mdl->document()->setModified(false);
    setShownTemplate(name);
    // The lists are refilled only when a new file was made; an overwrite changes no names.
    if (isNew)
        templatesChanged(lst_mdlDef->currentText());
    chooseTemplate(name);
    return true;
}

void f_Options::bt_delTmpl_Click()
{
    const QString name = m_shownTemplate;
    if (name.isEmpty()
        || Prompter::instance().message(msg("<delTmpl>").arg(name), Prompter::Buttons::YesNo,
                                        Prompter::Icon::Question)
               != Prompter::Answer::Yes)
        return;
    if (const Status removed = TemplateFolder::remove(name); !removed) {
        Prompter::instance().errorReport(QStringLiteral("bt_delTmpl_Click"), removed.error());
        return;
    }
    txt_Mdl->clear();
    txt_fichMdl->clear();
    setShownTemplate({});
    const QString chosenDefault = lst_mdlDef->currentText();
    // Deleting the default template leaves no default chosen.
    templatesChanged(chosenDefault == name ? QString() : chosenDefault);
}

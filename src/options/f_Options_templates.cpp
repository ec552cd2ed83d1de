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

QString msg(const char *key)
{
    return GetLangString(QStringLiteral("Msg"), QLatin1String(key));
}

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

// The folder is listed once for the page's lists and the main window's.
void f_Options::templatesChanged(const QString &chosenDefault)
{
    const QStringList names = TemplateFolder::names();
    fillTemplateLists(names, chosenDefault);
    m_host.setTemplateNames(names);
}

void f_Options::lst_Mdl_Click()
{
    const QListWidgetItem *chosen = lst_Mdl->currentItem();
    if (!chosen)
        return;
    txt_fichMdl->setText(chosen->text());
    showTemplate(chosen->text());
}

// A template that cannot be read is said, and the page shows no text.
void f_Options::showTemplate(const QString &name)
{
    const Result<QString> text = TemplateFolder::read(name);
    txt_Mdl->setPlainText(text ? *text : QString());
    if (!text)
        Prompter::instance().errorReport(QStringLiteral("OpenTemplate"), text.error());
}

void f_Options::enableTemplateButtons()
{
    const bool chosen = lst_Mdl->currentItem() != nullptr;
    bt_newName->setEnabled(chosen);
    bt_delTmpl->setEnabled(chosen);
    bt_saveMdl->setEnabled(txt_Mdl->document()->isModified() && !txt_fichMdl->text().isEmpty());
}

// Makes the template of that name the chosen entry, without loading it.
void f_Options::chooseTemplate(const QString &name)
{
    const QList<QListWidgetItem *> found = lst_Mdl->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty())
        lst_Mdl->setCurrentItem(found.first());
}

void f_Options::bt_newTmpl_Click()
{
    const Result<QString> created = TemplateFolder::create(gNewTuneTmpl);
    if (!created) {
        Prompter::instance().errorReport(QStringLiteral("bt_newTmpl_Click"), created.error());
        return;
    }
    templatesChanged(lst_mdlDef->currentText());
    chooseTemplate(*created);
    lst_Mdl_Click();
}

void f_Options::bt_newName_Click()
{
    const QString newName = txt_fichMdl->text();
    const QListWidgetItem *chosen = lst_Mdl->currentItem();
    if (newName.isEmpty()) {
        warn(msg("<emptyFilename>"));
        return;
    }
    if (!chosen || chosen->text() == newName)
        return;
    const QString name = chosen->text();
    if (const Status renamed = TemplateFolder::rename(name, newName); !renamed) {
        warn(renamed.error());
        return;
    }
    const QString chosenDefault = lst_mdlDef->currentText();
    templatesChanged(chosenDefault == name ? newName : chosenDefault);
    chooseTemplate(newName);
}

void f_Options::bt_saveMdl_Click()
{
    const QString name = txt_fichMdl->text();
    const QListWidgetItem *chosen = lst_Mdl->currentItem();
    const bool isNew = !TemplateFolder::exists(name);
    const bool overAnother = !isNew && (!chosen || chosen->text() != name);
    if (overAnother
        && Prompter::instance().message(msg("<replaceTmpl>").arg(name), Prompter::Buttons::YesNo,
                                        Prompter::Icon::Question)
               != Prompter::Answer::Yes)
        return;
    if (const Status saved = TemplateFolder::write(name, txt_Mdl->toPlainText()); !saved) {
        warn(saved.error());
        return;
    }
    txt_Mdl->document()->setModified(false);
    if (isNew) {
        // The page goes on with the template it shows, now listed.
        templatesChanged(lst_mdlDef->currentText());
        chooseTemplate(name);
    }
}

void f_Options::bt_delTmpl_Click()
{
    const QListWidgetItem *chosen = lst_Mdl->currentItem();
    if (!chosen
        || Prompter::instance().message(msg("<delTmpl>"), Prompter::Buttons::YesNo, Prompter::Icon::Question)
               != Prompter::Answer::Yes)
        return;
    const QString name = chosen->text();
    if (const Status removed = TemplateFolder::remove(name); !removed) {
        Prompter::instance().errorReport(QStringLiteral("bt_delTmpl_Click"), removed.error());
        return;
    }
    txt_Mdl->clear();
    txt_fichMdl->clear();
    const QString chosenDefault = lst_mdlDef->currentText();
    templatesChanged(chosenDefault == name ? QString() : chosenDefault);
}

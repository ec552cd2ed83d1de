/*
 * Builds the language chooser: a caption and a list filled from availableLanguages, with English
 * preselected when it is listed. Key presses on the list pass through eventFilter, which sends
 * Return and Enter to the same handler as a double-click. That handler gives the selected name to
 * storeLanguageChoice and closes the dialog with accept.
 */
#include "startup/f_lg.h"

#include "app/languagechoice.h"
#include "app/prompter.h"
#include "app/windowplacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

f_lg::f_lg(QWidget *parent)
    : QDialog(parent)
    , Label2(new QLabel(QStringLiteral("Choose a language:"), this))
    , lst_lang(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Fiddlecrest"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(lst_lang);
    // lst_lang_KeyPress sees every key press before the list does. A true result from it stops the
    // event, so the list never handles Return or Enter itself.
    lst_lang->installEventFilter(this);
    connect(lst_lang, &QListWidget::itemDoubleClicked, this, &f_lg::lst_lang_DblClick);
    Form_Load();
}

bool f_lg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lst_lang && event->type() == QEvent::KeyPress)
        return lst_lang_KeyPress(static_cast<const QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

void f_lg::Form_Load()
{
    lst_lang->addItems(availableLanguages());
    // The match is exact and case-sensitive, so an entry such as "english" is not preselected, and
    // the list then has no current item.
    const QList<QListWidgetItem *> english =
        lst_lang->findItems(QStringLiteral("English"), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!english.isEmpty())
        lst_lang->setCurrentItem(english.first());
    centreOnScreen(this);
}

// With nothing selected there is no choice to store: the window stays open.
void f_lg::lst_lang_DblClick()
{
    const QList<QListWidgetItem *> selected = lst_lang->selectedItems();
    if (selected.isEmpty())
        return;
    const Status stored = storeLanguageChoice(selected.first()->text());
    // A failed store is reported, yet the dialog closes all the same.
    if (!stored)
        Prompter::instance().errorReport(QStringLiteral("lst_lang_DblClick"), stored.error());
    accept();
}

// Enter confirms like a double-click; every other key keeps the list's own meaning.
bool f_lg::lst_lang_KeyPress(const QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    lst_lang_DblClick();
    return true;
}

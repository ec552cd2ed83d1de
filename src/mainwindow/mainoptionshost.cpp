/*
 * Passes each request from the options window to the main window f_main by acting on its controls
 * directly. These cover the language, the Cyrillic font box, the score buttons, the tablature
 * list, the editor font and the list of template names.
 */
#include "mainwindow/mainoptionshost.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "editor/abceditor.h"
#include "mainwindow/f_main.h"
#include "score/scorerefresh.h"
#include "score/tablatures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextCursor>

void MainOptionsHost::LoadLang(const QString &language)
{
    m_window.LoadLang(language);
}

void MainOptionsHost::setCyrillicFonts(bool ticked)
{
    m_window.chk_cyril->setChecked(ticked);
}

// The pause box only counts while a tune is edited.
void MainOptionsHost::setAutomaticScore(bool automatic)
{
    m_window.bt_seeScore->setVisible(!automatic);
    m_window.chk_pauseScore->setVisible(automatic && !m_window.txt_ABC->isLocked());
}

void MainOptionsHost::reloadTablatures()
{
    QComboBox *list = m_window.lst_Tabs;
    {
        // The blocker keeps lst_Tabs from sending signals while it is emptied, refilled and reset
        // to index 0, so listeners see no passing index changes. It is lifted at the closing
        // brace, before chk_tabs is unticked.
        const QSignalBlocker quiet(list);
        list->clear();
        list->addItem(GetLangString(QStringLiteral("MainForm"), QStringLiteral("<noTabs>")));
        // Tablatures are read only when gFmtFile names an existing file; otherwise the list holds
        // just the "<noTabs>" entry.
        if (QFileInfo(gFmtFile).isFile())
            ReadTabsFromFmt(list);
        list->setCurrentIndex(0);
    }
    m_window.chk_tabs->setChecked(false);
}

void MainOptionsHost::refreshScore()
{
    requestScoreRefresh();
}

QFont MainOptionsHost::editorFont() const
{
    return m_window.txt_ABC->font();
}

void MainOptionsHost::setEditorFont(const QString &family, int pointSize)
{
    AbcEditor *editor = m_window.txt_ABC;
    // The caret is kept across the font change and put back afterwards. ColorerABC then recolours
    // the text, and the line-number gutter gets a font one point larger than the editor's.
    const QTextCursor caret = editor->textCursor();
    editor->setFont(QFont(family, pointSize));
    editor->setTextCursor(caret);
    editor->ColorerABC(true);
    m_window.pic_Lignes->setFont(QFont(family, pointSize + 1));
}

void MainOptionsHost::setTemplateNames(const QStringList &names)
{
    m_window.lst_Mdl->clear();
    m_window.lst_Mdl->addItems(names);
}

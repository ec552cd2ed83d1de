#pragma once

#include "options/optionsapply.h"

#include <QDialog>
#include <QHash>
#include <QList>

class OptionsHost;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The options window: six pages of preferences loaded from the settings
// file; Apply and OK store them and push them into the running program,
// Cancel and the close box store nothing. A few buttons act at once.
class f_Options : public QDialog
{
    Q_OBJECT

public:
    // Page order of the tab strip; their tab keys are "doss", "model",
    // "editeur", "tools", "audio" and "divers".
    enum Page { Files, Templates, Editor, Tools, Audio, Misc };

    explicit f_Options(OptionsHost &host, QWidget *parent = nullptr);

    void selectPage(Page page);
    // Shows the page of a tab key; an unknown key changes nothing.
    void selectTab(const QString &tabKey);
    // Sets every caption and tooltip from the language file.
    void LoadLang(const QString &fichLang);

    void bt_Appliquer_Click();
    void bt_ok_Click();
    void bt_cancel_Click();
    void bt_hlp_Click();
    // The help context id of the page shown.
    int helpContextId() const;

    // Files page actions.
    void bt_reinitOp_Click();
    void bt_extAbc_Click();
    void bt_seeApDat_Click();
    void setDefaultFolder(const QString &folder);

    // Tools page actions.
    void bt_setTool_Click(int index);
    void bt_toolsDefault_Click();
    void bt_gsFonts_Click();

    // Templates page actions.
    // Shows the template of the list's current entry; an unsaved edit of the
    // template shown is saved or dropped first, as the user answers.
    void lst_Mdl_Click();
    void bt_newTmpl_Click();
    void bt_newName_Click();
    void bt_saveMdl_Click();
    void bt_delTmpl_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createFilesPage();
    QWidget *createTemplatesPage();
    QWidget *createEditorPage();
    QWidget *createToolsPage();
    QWidget *createAudioPage();
    QWidget *createMiscPage();
    QWidget *newPage(Page page, QWidget *content);
    QCheckBox *newFlag(const char *name, QWidget *parent);
    void createButtons();
    void connectTypingRules();

    void setListEntryTexts();
    void loadLists();
    void loadTemplateLists();
    void loadFlags();
    void loadTexts();
    void loadFonts();
    void loadDefaultFolder();

    // Ctrl+Tab alone shows the next page, after the last the first; Ctrl with
    // Shift+Tab does nothing. True when the key is taken.
    bool Form_KeyDown(const QKeyEvent *key);
    void chk_noSaveHdrFile_Toggled(bool ticked);
    void showFontSample();
    void showTemplate(const QString &name);
    void setShownTemplate(const QString &name);
    // True when the page may leave the text it shows: it holds no unsaved
    // edit, or the user saved it or chose to drop it.
    bool leaveShownTemplate();
    bool saveShownTemplate();
    // Rename and Delete need a template shown; Save an edit (the text
    // modified since it was shown or saved) and a name.
    void enableTemplateButtons();
    void chooseTemplate(const QString &name);
    void fillTemplateLists(const QStringList &names, const QString &chosenDefault);
    void templatesChanged(const QString &chosenDefault);

    OptionsChoices choices() const;
    void reportApply(const ApplyOutcome &outcome);

    OptionsHost &m_host;
    QString m_defaultFolder;
    QString m_shownTemplate;        // the template whose text the page shows; Rename and Delete act on it

    QTabWidget *ongl_Opt = nullptr;
    QList<QWidget *> pic_Opt;
    QList<QLabel *> m_titles;       // lab_Files, lab_Tmpl, lab_Editor, lab_Tools, lab_Audio, lab_Misc
    QHash<QString, QCheckBox *> m_flags;
    QHash<QString, QWidget *> m_texts;  // every control whose text comes from the language file
    QPushButton *bt_ok = nullptr, *bt_Appliquer = nullptr, *bt_cancel = nullptr;
    QToolButton *bt_hlp = nullptr;

    QLineEdit *lab_path = nullptr;
    QPushButton *bt_reinitOp = nullptr, *bt_extAbc = nullptr, *bt_seeApDat = nullptr;

    QListWidget *lst_Mdl = nullptr;
    QComboBox *lst_mdlDef = nullptr;
    QLineEdit *txt_fichMdl = nullptr;
    QPlainTextEdit *txt_Mdl = nullptr;
    QPushButton *bt_newTmpl = nullptr, *bt_newName = nullptr, *bt_saveMdl = nullptr, *bt_delTmpl = nullptr;

    QList<QLineEdit *> txt_editProgr;
    QComboBox *lst_polEdName = nullptr, *lst_polEdSize = nullptr;
    QLabel *lab_FontEx = nullptr;

    QList<QLineEdit *> txt_Tool;
    QList<QToolButton *> bt_setTool;
    QLineEdit *txt_Cmd2ps = nullptr, *txt_Cmd2midi = nullptr, *txt_Cmd2abc = nullptr, *txt_CmdMidi2abc = nullptr;
    QPushButton *bt_toolsDefault = nullptr, *bt_gsFonts = nullptr;

    QComboBox *lst_GM = nullptr;
    QLineEdit *txt_nbRepeat = nullptr, *txt_tempoDef = nullptr;

    QComboBox *lst_dblClc = nullptr, *lst_lang = nullptr;
    QLabel *lab_translate = nullptr;
    QLineEdit *txt_TrashMax = nullptr;
};

#pragma once

#include "texttools/cleaning.h"
#include "texttools/toolsfiles.h"

#include <QDialog>
#include <QList>

#include <optional>

class FileMemo;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class ToolsHost;

// The tools window: file mode works on an open file chosen in lst_fich,
// with a one-level restore; tune mode on the text of the editor while a
// tune is edited. Modeless, kept on top; it deletes itself when closed,
// while the restore memo stays with its owner for the whole run.
class f_tools : public QDialog
{
    Q_OBJECT

public:
    // Panels by their pic_tool index.
    enum Panel { Chords = 0, Clean = 1, Reindex = 2, Sort = 3, FieldActions = 4, Analyse = 5, Transpose = 6 };

    f_tools(ToolsHost &host, FileMemo &memo, bool modeFile, QWidget *owner);
    ~f_tools() override;

    bool M_ModeFile() const { return m_modeFile; }
    // Closes (unloads) the window; it is deleted soon after.
    void bt_Close_Click();
    bool isUnloaded() const { return m_unloaded; }
    // The key of a tab ("clean", "sort"…) to its panel; -1 for none.
    static int panelOfTab(const QString &tabKey);
    // The help context id of a panel.
    static int helpContextOf(int panel);
    // The panel whose tab is chosen.
    int currentPanel() const;
    void selectPanel(int panel);
    // The help topic of the chosen tab.
    void bt_hlp_Click();

    // File list
    // The open file chosen in lst_fich; nothing when none is chosen or it is no longer open.
    std::optional<ToolsFile> chosenFile() const;
    void lst_fich_Click();
    void bt_restaur_Click();

    // Cleaning
    void chk_clean_Click();
    void bt_Clean_Click();
    // Field actions
    void txt_Chp_Change();
    void opt_portee_Click();
    void bt_actionChp_Click();
    // Renumbering and sorting
    void txt_reindex_Change();
    void bt_reindex_Click();
    void lst_keySort_Click(int index);
    void bt_sort_Click();

    // Frame
    QFrame *pic_tune = nullptr;
    QLabel *lab_tune = nullptr;
    QLabel *lab_fich = nullptr;
    QComboBox *lst_fich = nullptr;
    QPushButton *bt_restaur = nullptr;
    QPushButton *bt_Close = nullptr;
    QToolButton *bt_hlp = nullptr;
    QTabWidget *ongl_Tool = nullptr;
    QList<QWidget *> pic_tool;   // by Panel; null for the other mode's panels
    QList<QLabel *> img_logo;
    QFrame *pic_restaur = nullptr;
    QLabel *lab_restProc = nullptr;

    // Clean panel
    QLabel *lab_cleanItem = nullptr;
    QScrollArea *pic_Clean = nullptr;
    QWidget *fr_Clean = nullptr;
    QLabel *lab_gestScore = nullptr, *lab_gestSpc = nullptr, *lab_gestCmt = nullptr;
    QLabel *lab_gestSymb = nullptr, *lab_gestDiv = nullptr;
    QList<QCheckBox *> chk_clean;
    QPushButton *bt_Clean = nullptr;
    QLabel *lab_nAction = nullptr;
    QProgressBar *PrgN = nullptr;

    // Renumbering panel
    QLabel *lab_reindexFile = nullptr, *lab_reinitIndex = nullptr;
    QLineEdit *txt_reindex = nullptr;
    QPushButton *bt_reindex = nullptr;

    // Sort panel
    QLabel *lab_sortFile = nullptr;
    QList<QLabel *> lab_keySort;
    QList<QComboBox *> lst_keySort;
    QPushButton *bt_sort = nullptr;
    QLabel *lab_infoSort = nullptr;
    QProgressBar *PrgS = nullptr;

    // Field-action panel
    QLabel *lab_gstChp = nullptr, *lab_chp = nullptr, *lab_toIdx = nullptr;
    QLineEdit *txt_Chp = nullptr;
    QList<QRadioButton *> opt_action, opt_portee;
    QList<QLineEdit *> txt_Idx;
    QPushButton *bt_actionChp = nullptr;
    QProgressBar *PrgC = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;

private:
    // Loading, in order
    void createFrame();
    void createPanels();
    void placeWindow();
    void fillFileList();
    void setTexts();
    void connectControls();

    // Panels
    void addPanel(int panel, const QString &tabKey, const QString &caption, QWidget *content);
    QWidget *createCleanPanel();
    QWidget *createCleaningPane();
    QWidget *createReindexPanel();
    QWidget *createSortPanel();
    QWidget *createFieldActionPanel();
    void setCleanTexts();
    void fitCleaningPane();
    void setFileToolTexts();
    void connectFileTools();

    // File tools: the chosen file, its text, the memo and the outcome
    std::optional<ToolsFile> fileForTool();
    QString fileText(const QString &kFile) const;
    // SwapStringFile of a changed text after memorising the old one; the
    // file's key back, or nothing when the swap failed.
    std::optional<QString> replaceFileText(const ToolsFile &file, const QString &before, const QString &after);
    void afterFileTool(const QString &kFile);
    void tellNothingChanged();
    void refreshRestoreButton();
    CleanOptions cleanOptions() const;
    void cleanFile(const CleanOptions &options);
    void cleanTune(const CleanOptions &options);
    void showCleanStep(const CleanStep &step);
    // A message with the window off the top (or hidden) while it shows.
    void informOffTop(const QString &text);
    void warnHidden(const QString &text);

    ToolsHost &m_host;
    FileMemo &m_memo;
    bool m_modeFile;
    bool m_unloaded = false;
    QList<ToolsFile> m_files;   // the entries of lst_fich, in order
};

#pragma once

#include "texttools/cleaning.h"
#include "texttools/toolsfiles.h"

#include <QDialog>
#include <QList>

#include <optional>

class AnalysisRun;
class FileMemo;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTabWidget;
class QToolButton;
class ToolsHost;
struct AnalysisResult;

// Time limits of the tool runs, in milliseconds.
struct ToolLimits
{
    int analyseTry = 2000;   // each of the two tries of a tune with abcm2ps
    int transpose = 6000;    // abc2abc
};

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

    f_tools(ToolsHost &host, FileMemo &memo, bool modeFile, const ToolLimits &limits, QWidget *owner);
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
    // Analysis
    void bt_analyse_Click();
    // Stops the analysis at once; Esc too while it runs.
    void bt_stopAnalyse_Click();
    bool isAnalysing() const;
    // Transposition
    void opt_tr_Click();
    void bt_transpose_Click();
    // Chords
    void bt_addChords_Click();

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

    // Analysis panel
    QLabel *lab_analyseFile = nullptr, *lab_infoA1 = nullptr, *lab_badTunes = nullptr;
    QListWidget *lst_beurk = nullptr;
    QProgressBar *prgA = nullptr;
    QPushButton *bt_analyse = nullptr, *bt_stopAnalyse = nullptr;

    // Transposition panel
    QList<QRadioButton *> opt_tr, opt_syntax;
    QList<QLabel *> lab_transpose;
    QSpinBox *upd_transpose = nullptr;   // the semitones, with its arrows
    QComboBox *lst_key = nullptr;
    QPushButton *bt_transpose = nullptr;

    // Chords panel
    QLabel *lab_chords = nullptr, *img_Note = nullptr, *img_chords = nullptr, *lab_BG = nullptr;
    QList<QRadioButton *> opt_nbChords;
    QList<QLabel *> lab_info;
    QPushButton *bt_addChords = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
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
    static QLabel *wrappedLabel(QWidget *parent);
    static QPushButton *panelButton(QWidget *parent);
    static QList<QRadioButton *> radioColumn(QWidget *parent, int count);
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
    QWidget *createAnalysePanel();
    QWidget *createTransposePanel();
    void setToolRunTexts();
    void connectToolRuns();
    void showAnalysis(const ToolsFile &file, const AnalysisResult &result);
    QWidget *createChordsPanel();
    void setChordTexts();
    void connectChords();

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
    QString cleaned(const QString &text, const CleanOptions &options);
    // A message with the window off the top (or hidden) while it shows.
    void informOffTop(const QString &text);
    void warnHidden(const QString &text);

    ToolsHost &m_host;
    FileMemo &m_memo;
    bool m_modeFile;
    ToolLimits m_limits;
    AnalysisRun *m_analysis = nullptr;
    bool m_unloaded = false;
    QList<ToolsFile> m_files;   // the entries of lst_fich, in order
};

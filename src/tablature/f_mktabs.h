#pragma once

#include "tablature/fingeringgrid.h"
#include "tablature/pitchticks.h"
#include "tablature/tablaturedefinition.h"
#include "tablature/tablaturedialogs.h"

#include <QWidget>

#include <array>
#include <memory>

class FingeringGridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The tablature maker: makes and edits one tablature definition file at a
// time. First step: the hole and octave counts; second step: the fingering
// grid built from them, the key list and the instrument name.
class f_mktabs : public QWidget
{
    Q_OBJECT

public:
    // dialogs: the file dialogs; the program's own when none is given.
    explicit f_mktabs(std::unique_ptr<TablatureDialogs> dialogs = nullptr, QWidget *parent = nullptr);
    ~f_mktabs() override;

    void bt_newTabs_Click();
    void bt_openTabs_Click();
    // A click on Save; Ctrl held lets a template be written over.
    void bt_save_MouseUp(bool ctrlHeld);
    void bt_esc_Click();
    void bt_hlp_Click();
    void bt_nav_Click();
    void bt_more_Click();
    // Renames the note columns for the lowest note, key offsetNotes + 1.
    void updateNomNote(int offsetNotes);

    // Asks <isModif> when the definition is modified: false when the user
    // keeps it (Cancel).
    bool confirmDiscard();

    // The definition as the controls hold it.
    TablatureDefinition definition() const;
    bool isModified() const { return m_isModified; }
    bool isInSecondStep() const { return m_inSecondStep; }
    QString filePath() const { return m_filePath; }
    const FingeringGrid &grid() const { return m_grid; }

    // Settings column.
    QGroupBox *fr_instrument;
    std::array<QLabel *, 8> lab{};
    std::array<QLineEdit *, 2> txt_nb{};
    std::array<QToolButton *, 2> upd_up{};
    std::array<QToolButton *, 2> upd_down{};
    QLineEdit *txt_instrName;
    QPushButton *bt_newTabs;
    QPushButton *bt_openTabs;
    QPushButton *bt_save;
    QPushButton *bt_esc;
    QPushButton *bt_hlp;
    QPushButton *bt_more;
    QGroupBox *fr_keys;
    QTreeWidget *lst_key;
    QLabel *lab_info1;
    QLabel *lab_info2;
    QLabel *lab_info2b;
    QLabel *lab_info3;

    // Grid panel.
    QScrollArea *fr_pattern;
    FingeringGridView *grid_view;

    // Extra options.
    QWidget *pic_more;
    QCheckBox *chk_isTemplate;
    QLineEdit *txt_blk;
    QToolButton *bt_nav;
    QComboBox *lst_keysize;
    QComboBox *lst_keySpace;
    QComboBox *lst_titlesize;
    QPlainTextEdit *txt_descr;

    QStatusBar *status;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *createSettingsColumn();
    QWidget *createCountFields();
    void createButtons();
    void createKeyList();
    void createGridPanel();
    QWidget *createExtraPanel();
    void setTexts();
    void connectControls();

    void enterFirstStep();
    void enterSecondStep();
    void applyDefinition(const TablatureDefinition &definition, const QString &path);
    void showPitchNumbers();
    // Puts a description (CR LF line ends) into its field without marking
    // the definition modified.
    void setDescription(const QString &description);
    bool saveTo(const QString &path);
    void setFilePath(const QString &path);
    void setModified() { m_isModified = true; }

    void countChanged(int field);
    void stepCount(int field, int step);
    void instrumentNameEdited();
    void keyItemChanged(QTreeWidgetItem *item, int column);
    void cellClicked(int cell);
    void noteClicked(int note);
    void separatorClicked(int separator);

    std::unique_ptr<TablatureDialogs> m_dialogs;
    FingeringGrid m_grid;
    PitchTicks m_ticks;
    QString m_filePath;   // empty until opened or saved
    bool m_isModified = false;
    bool m_inSecondStep = false;
    bool m_fillingKeys = false;
    bool m_settingDescription = false;
};

#pragma once

#include "editor/autotexttable.h"

#include <QDialog>

class AbcEditor;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// The AutoText window: lists the codes of the table, shows and edits the
// chosen entry, adds and deletes entries and inserts an entry into the
// editor. It holds the table for the whole run, also while hidden, for F3
// and Alt+F3. Each showing starts from the file; Close (also Esc and the
// title bar's button) and Insert write it back.
class fp_inser : public QDialog
{
    Q_OBJECT

public:
    explicit fp_inser(QWidget *parent = nullptr, const QString &tablePath = AutoTextTable::defaultPath());

    const AutoTextTable &table() const { return m_table; }

    // Reads the file into the table and the list; no entry is then selected.
    void Lire_insAuto();
    // F3: replaces the selection, or the word at the caret, by its entry's text.
    void insertion_auto(AbcEditor &editor);
    // Alt+F3: stores the selection under a code the user types.
    void def_Insertion(AbcEditor &editor);
    // mnu_inserAuto_Click: shows the window modal beside the editor, which
    // Insert writes into.
    void showFor(AbcEditor *target, QWidget *mainWindow);

    void lst_code_Click();
    void bt_new_Click();
    void bt_sup_Click();
    void bt_suptout_Click();
    void bt_Inser_Click();
    void bt_esc_Click();

    QLabel *lab_Code;
    QLineEdit *txt_code;
    QListWidget *lst_code;
    QLabel *lab_txtInser;
    QTextEdit *txt_remp;
    QLabel *lab_info;
    QPushButton *bt_new;
    QPushButton *bt_sup;
    QPushButton *bt_suptout;
    QPushButton *bt_Inser;
    QPushButton *bt_esc;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void createControls();
    void setCaptions();
    void connectControls();
    void fillList();
    void selectEntry(int row);
    void showEntry(int row);
    void updateControls();
    void txt_code_Change(const QString &code);
    void txt_remp_Change();
    bool writeTable();
    void insertIntoTarget();
    std::optional<QString> askForCode();

    AutoTextTable m_table;
    AbcEditor *m_target = nullptr;
    bool m_showingEntry = false;
};

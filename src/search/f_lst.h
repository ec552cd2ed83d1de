#pragma once

#include "search/tunetable.h"

#include <QDialog>
#include <QList>

#include <memory>

class ExportDialogs;
class Library;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class SaveDialog;

// The tune table window: the tunes of the tune list, one row each with its
// header fields and first bars, filled once when it opens; written as a text
// file (TXT, CSV, TSV) or printed.
class f_lst : public QDialog
{
    Q_OBJECT

public:
    f_lst(const Library &library, const QList<TuneTableEntry> &entries, QWidget *parent = nullptr);
    ~f_lst() override;

    // The dialog that asks where to write the table.
    void setSaveDialog(std::unique_ptr<SaveDialog> dialog);
    // The dialogs that choose the printer.
    void setExportDialogs(std::unique_ptr<ExportDialogs> dialogs);

    // Sorts the rows by the clicked column.
    void lst_para_ColumnClick(int column);
    // Shows or hides the column chooser.
    void chk_cols_Click();
    // 0 writes the table to a file, 1 prints it.
    void bt_export_Click(int index);
    void bt_hlp_Click();

    // The table as written to a file at path, rows in their shown order.
    QString tableText(const QString &path) const;

    QTreeWidget *lst_para = nullptr;
    QListWidget *lst_col = nullptr;
    QCheckBox *chk_cols = nullptr;
    QLabel *lab_sep = nullptr;
    QLineEdit *txt_sep = nullptr;
    QList<QPushButton *> bt_export;
    QToolButton *bt_hlp = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void layOut();
    void connectControls();
    void placeOverParent();
    void LoadLang();
    void fillColumns();
    void fillRows(const Library &library, const QList<TuneTableEntry> &entries);
    QList<bool> chosenColumns() const;
    void storeSeparator();
    void saveTable();
    void printTable();

    std::unique_ptr<SaveDialog> m_saveDialog;
    std::unique_ptr<ExportDialogs> m_exportDialogs;
};

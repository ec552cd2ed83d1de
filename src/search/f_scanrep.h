#pragma once

#include "search/folderscanner.h"

#include <QIcon>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;
class QTreeWidget;

struct ScanWindowLinks
{
    // Opens the file into the library (once) and marks its duplicate numbers.
    std::function<void(const QString &path, bool readOnly)> openFile;
    QIcon helpPicture;
};

// The folder scan window, modeless: every line holding a text in the files
// of a folder and its sub-folders, grouped by file; a double-click opens a
// result's file in the library. The scan runs on a thread of its own; Esc
// stops it and keeps what was found.
class f_scanrep : public QWidget
{
    Q_OBJECT

public:
    explicit f_scanrep(const ScanWindowLinks &links, QWidget *mainWindow = nullptr);

    void bt_scan_Click();
    // Esc (27) stops a running scan.
    void Form_KeyDown(int keyCode);
    void chk_regex_Click();
    // Selects the folder in lst_rep, which makes it the folder to scan.
    void chooseFolder(const QString &path);
    // The folder to scan, chosen in lst_rep.
    void lst_rep_Change(const QString &path);
    void tr_result_DblClick();
    void bt_close_Click();
    void bt_hlp_Click();

    QLabel *lab_path = nullptr;
    QTreeView *lst_rep = nullptr;
    QLabel *lab_msk = nullptr;
    QComboBox *txt_msk = nullptr;
    QLineEdit *txt_motif = nullptr;
    QCheckBox *chk_regex = nullptr;
    QCheckBox *chk_caseSensitive = nullptr;
    QCheckBox *chk_doRecursive = nullptr;
    QPushButton *bt_scan = nullptr;
    QPushButton *bt_close = nullptr;
    QToolButton *bt_hlp = nullptr;
    QTreeWidget *tr_result = nullptr;
    QLabel *lab_res = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void createFolderList();
    void layOut();
    void LoadLang();
    void connectControls();
    ScanRequest request() const;
    void setScanning(bool scanning);
    void showStatus(const QString &text, const QColor &color);
    void addFile(const ScannedFile &file);
    void scanEnded(const ScanOutcome &outcome);

    ScanWindowLinks m_links;
    QFileSystemModel *m_folders = nullptr;
    QString m_folder;
    FolderScanner m_scanner;
    int m_total = 0;
};

#pragma once

#include "library/folderfiles.h"

#include <QDialog>

class FileOpener;
class OpenCommandHooks;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

// The open-folder window: a folder and the kinds of files to open from it.
class f_openDir : public QDialog
{
    Q_OBJECT

public:
    f_openDir(FileOpener &opener, OpenCommandHooks &hooks, QWidget *parent = nullptr);

    // The folder the list shows as chosen.
    QString chosenFolder() const;
    // Chooses a folder in the lists, its volume in the drive list too.
    void setChosenFolder(const QString &folder);
    FileKinds chosenKinds() const;

    // Folder and drive lists
    QLabel *lab_dir = nullptr;
    QComboBox *Drive1 = nullptr;
    QTreeView *Dir1 = nullptr;

    // Kinds of files
    QLabel *lab_choose = nullptr;
    QFrame *fr_typFile = nullptr;
    QCheckBox *chk_Tous = nullptr;
    QCheckBox *chk_Abc = nullptr;
    QCheckBox *chk_Txt = nullptr;
    QCheckBox *chk_Autre = nullptr;
    QLineEdit *txt_Autre = nullptr;
    QLabel *img_Note = nullptr;

    // Buttons
    QPushButton *bt_open = nullptr;
    QPushButton *bt_cancel = nullptr;

    void Drive1_Change();
    void chk_Tous_Click();
    void chk_Autre_Click();
    void bt_open_Click();
    void bt_cancel_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createFolderLists();
    void createKindBoxes();
    void createButtons();
    void layOut();
    void connectControls();
    void LoadLang();
    void placeBesideParent();
    void showDefaultFolder();

    FileOpener &m_opener;
    OpenCommandHooks &m_hooks;
    QFileSystemModel *m_folders = nullptr;
    bool m_followChosenFolder = true;
};

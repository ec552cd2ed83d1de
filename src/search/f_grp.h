#pragma once

#include "search/groupfiles.h"

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QList>

#include <memory>

class FileOpener;
class Library;
class OpenCommandHooks;
class QComboBox;
class QFileSystemModel;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class SaveDialog;

// The groups window: the groups of files, each opened into the library or
// merged into one ABC file; in edit mode, a group's files and nested groups.
class f_grp : public QDialog
{
    Q_OBJECT

public:
    // smallPictures: the main window's pictures, "grp" and "fileabc" among them.
    f_grp(FileOpener &opener, OpenCommandHooks &hooks, const Library &library,
          const QHash<QString, QIcon> &smallPictures, QWidget *parent = nullptr);
    ~f_grp() override;

    // The dialog that asks where to write a merged group.
    void setSaveDialog(std::unique_ptr<SaveDialog> dialog);

    // Enters edit mode: the whole window, the first group selected.
    void bt_editGrp_Click();
    // Adds a group under a name no other group has and starts editing the name.
    void bt_nwGrp_Click();
    // Writes the selected group from the content list.
    void FichSave();
    // Adds an item at the end of the content list, or selects the one with that text.
    void AddItemToLstContent(const QString &itemTxt, bool isGroup);
    // Opens every file of the group, nested groups expanded, into the library.
    void OpenGrp(const QString &groupName);
    // Merges the selected group into a new ABC file that the user names.
    void bt_grpToAbc_Click();

    void tr_grp_NodeClick(QTreeWidgetItem *item);
    // The end of a name edit in the tree: the group takes the new name when
    // no group has it and it can be a file name.
    void tr_grp_AfterLabelEdit(QTreeWidgetItem *item, const QString &newText);
    void tr_grp_DblClick();
    void bt_openGrp_Click();
    void bt_rename_Click();
    void bt_delGrp_Click();
    // 0 adds files from the file chooser, 1 other groups.
    void opt_add_Click(int index);
    void bt_addFile_Click();
    void bt_supFile_Click();
    void lst_grp_ItemClick();
    void lst_grp_DblClick();
    void lst_contentGrp_ItemClick();
    void lst_contentGrp_DblClick();
    // Files dropped from outside: each added in order, the group written once.
    bool lst_contentGrp_OLEDragDrop(const QMimeData *data);
    void File1_Click();
    void Dir1_Change();
    void lst_Pattern_Click();
    void lab_info3_Click();
    void lab_Info4_Click();

    // The folder the file list shows; the folder list follows.
    void setChosenFolder(const QString &folder);
    QString chosenFolder() const { return m_folder; }
    // The content list as group items, in list order.
    QList<GroupItem> contentItems() const;

    // Groups
    QFrame *fr_Grp = nullptr;
    QTreeWidget *tr_grp = nullptr;
    QPushButton *bt_openGrp = nullptr;
    QPushButton *bt_editGrp = nullptr;

    // Tools
    QFrame *fr_toolsGrp = nullptr;
    QPushButton *bt_nwGrp = nullptr;
    QPushButton *bt_delGrp = nullptr;
    QPushButton *bt_rename = nullptr;
    QPushButton *bt_grpToAbc = nullptr;
    QLabel *lab_info = nullptr;
    QLabel *lab_info2 = nullptr;
    QLabel *lab_info3 = nullptr;
    QLabel *lab_Info4 = nullptr;
    QLabel *img_Note = nullptr;

    // Editing the current group
    QFrame *fr_editGrp = nullptr;
    QList<QRadioButton *> opt_add;
    QTreeView *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QComboBox *lst_Pattern = nullptr;
    QFrame *pic_Grp = nullptr;
    QListWidget *lst_grp = nullptr;
    QPushButton *bt_addFile = nullptr;
    QPushButton *bt_supFile = nullptr;
    QLabel *lab_grpTtr = nullptr;
    QLabel *lab_grpContent = nullptr;
    QListWidget *lst_contentGrp = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createGroupFrame();
    void createToolsFrame();
    void createEditFrame();
    QWidget *createFileChooser();
    void layOut();
    void connectControls();
    void connectEditFrame();
    void LoadLang();
    void placeBesideParent();
    void fillGroups();
    QTreeWidgetItem *addGroupItem(const QString &name);
    void showBrowseMode();
    void selectGroup(QTreeWidgetItem *item);
    void startNameEdit(QTreeWidgetItem *item);
    void fillContent(const QString &groupName);
    void fillOtherGroups(const QString &groupName);
    QListWidgetItem *addContentItem(const QString &text, bool isGroup);
    bool isTakenName(const QString &name) const;
    Result<QList<GroupItem>> itemsOfGroup(const QTreeWidgetItem *item) const;
    // The group chosen in the tree: the selected one, null when none is.
    QTreeWidgetItem *selectedGroup() const;
    QString currentGroup() const;
    void addChosenGroup();
    void addChosenFile();
    void setGroupButtonsEnabled(bool enabled);

    FileOpener &m_opener;
    OpenCommandHooks &m_hooks;
    const Library &m_library;
    QHash<QString, QIcon> m_pictures;
    std::unique_ptr<SaveDialog> m_saveDialog;
    QFileSystemModel *m_folders = nullptr;
    QStackedLayout *m_addSource = nullptr;
    QString m_folder;
};

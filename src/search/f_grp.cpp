/*
 * Builds and drives the group window. Each named group is stored through GroupFiles and holds ABC
 * file paths and names of other groups. The window starts in browse mode with only the group tree,
 * where a group can be opened or merged into one ABC file. The edit button adds the tool and edit
 * frames, where groups are created, renamed, deleted and filled from a folder browser, from other
 * groups or by dropping files. Each change to the content list is written back at once through
 * FichSave. Choosing a group, by selection signal or selectGroup, refreshes the content and
 * other-group lists through tr_grp_NodeClick.
 */
#include "search/f_grp.h"

#include "app/helptopics.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/usernames.h"
#include "app/waitcursor.h"
#include "library/chosentunes.h"
#include "library/chosentunesdialog.h"
#include "library/fileopener.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "search/groupmerge.h"
#include "search/groupopening.h"
#include "search/groupwalk.h"

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Where the window opens, from the main window's top left corner.
constexpr int kOffsetLeftTwips = 300;
// Both offsets are converted with twipsToPixels in placeBesideParent.
constexpr int kOffsetTopTwips = 1000;
// The inside of the window: the group frame alone, then the whole design.
constexpr QSize kBrowseTwips(2595, 3315);
constexpr QSize kEditTwips(10095, 6845);
// Pixel size of the note picture in the tools frame.
constexpr int kNoteSize = 32;
constexpr int kHelpMaking = 31;
constexpr int kHelpOpening = 32;
// Marks a content item as a group rather than a file; contentItems reads it back to write the
// group file.
constexpr int kIsGroupRole = Qt::UserRole;

// An empty line between the context and the description in failure messages.
const QString kTwoLineEnds = QStringLiteral("\r\n\r\n");

QString groupsText(const char *key)
{
    return GetLangString(QStringLiteral("Groups"), QLatin1String(key));
}

// Reports of opening and merging: warnings as they come; a failure as the
// operation's error report, written "Context : " as these two always were.
GroupReports reportsOf(const QString &operation)
{
    // The first callback shows warnings as they come; the second shows a failure prefixed with the
    // operation's name.
    return {[](const QString &message) {
                Prompter::instance().message(message, Prompter::Buttons::Ok, Prompter::Icon::Warning);
            },
            [operation](const QString &description) {
                Prompter::instance().message(QStringLiteral("Context : ") + operation + kTwoLineEnds + description,
                                             Prompter::Buttons::Ok, Prompter::Icon::Warning);
            }};
}

// A name the tree has not got, so that a new group never shares a file.
QString freeGroupName(const QStringList &taken)
{
    const QString base = QStringLiteral("NewGroup");
    QString name = base;
    // Counts up from 1 until neither the tree nor the group folder has the name. With "NewGroup"
    // and "NewGroup1" taken, the result is "NewGroup2".
    for (int n = 1; taken.contains(name) || QFileInfo::exists(GroupFiles::pathOf(name)); ++n)
        name = base + QString::number(n);
    return name;
}

// Hands the typed name to the window instead of writing it into the tree:
// the window decides whether the group takes it.
class GroupNameDelegate : public QStyledItemDelegate
{
public:
    GroupNameDelegate(QTreeWidget *tree, f_grp *window) : QStyledItemDelegate(tree), m_tree(tree), m_window(window) {}

    // The model is not written: the item keeps its old text until tr_grp_AfterLabelEdit accepts
    // the name and sets it.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        const auto *line = qobject_cast<QLineEdit *>(editor);
        if (!line)
            return;
        // After the editor has closed: the answer may show a message box.
        // The click that closed the editor may delete the group before then
        // (Delete), so the group is looked up again when the answer comes.
        QMetaObject::invokeMethod(
            m_window,
            [window = m_window, tree = m_tree, edited = QPersistentModelIndex(index), text = line->text()] {
                // The persistent index follows row moves and becomes invalid when the item is
                // deleted, in which case nothing happens.
                if (QTreeWidgetItem *item = edited.isValid() ? tree->itemFromIndex(edited) : nullptr)
                    window->tr_grp_AfterLabelEdit(item, text);
            },
            Qt::QueuedConnection);
    }

private:
    QTreeWidget *m_tree;
    f_grp *m_window;
};

} // namespace

// The group tree is filled before LoadLang. showBrowseMode comes last, hiding the tool and edit
// frames and disabling the group buttons. The save dialog defaults to a ChosenTunesDialog, which
// setSaveDialog can replace.
f_grp::f_grp(FileOpener &opener, OpenCommandHooks &hooks, const Library &library,
             const QHash<QString, QIcon> &smallPictures, QWidget *parent)
    : QDialog(parent), m_opener(opener), m_hooks(hooks), m_library(library), m_pictures(smallPictures),
      m_saveDialog(std::make_unique<ChosenTunesDialog>(this))
{
    setObjectName(QStringLiteral("f_grp"));
    createGroupFrame();
    createToolsFrame();
    createEditFrame();
    layOut();
    connectControls();
    placeBesideParent();
    fillGroups();
    LoadLang();
    showBrowseMode();
}

f_grp::~f_grp() = default;

void f_grp::setSaveDialog(std::unique_ptr<SaveDialog> dialog)
{
    m_saveDialog = std::move(dialog);
}

void f_grp::createGroupFrame()
{
    fr_Grp = new QFrame(this);
    tr_grp = new QTreeWidget(fr_Grp);
    tr_grp->setObjectName(QStringLiteral("tr_grp"));
    tr_grp->setHeaderHidden(true);
    tr_grp->setRootIsDecorated(false);
    // With no edit triggers, names are edited only through startNameEdit, which is reached from
    // the new-group and rename buttons.
    tr_grp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The delegate is parented to the tree, which deletes it.
    tr_grp->setItemDelegate(new GroupNameDelegate(tr_grp, this));
    bt_openGrp = new QPushButton(fr_Grp);
    bt_editGrp = new QPushButton(fr_Grp);
}

void f_grp::createToolsFrame()
{
    fr_toolsGrp = new QFrame(this);
    bt_nwGrp = new QPushButton(fr_toolsGrp);
    bt_delGrp = new QPushButton(fr_toolsGrp);
    bt_rename = new QPushButton(fr_toolsGrp);
    bt_grpToAbc = new QPushButton(fr_toolsGrp);
    lab_info = new QLabel(fr_toolsGrp);
    lab_info2 = new QLabel(fr_toolsGrp);
    for (QLabel *info : {lab_info, lab_info2}) {
        info->setWordWrap(true);
        info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    lab_info3 = new QLabel(fr_toolsGrp);
    lab_Info4 = new QLabel(fr_toolsGrp);
    img_Note = new QLabel(fr_toolsGrp);
    img_Note->setPixmap(QIcon::fromTheme(QStringLiteral("audio-x-generic")).pixmap(kNoteSize));
}

void f_grp::createEditFrame()
{
    fr_editGrp = new QFrame(this);
    fr_editGrp->setFrameShape(QFrame::StyledPanel);
    // Index 0 adds files and index 1 adds groups, matching the pages of m_addSource.
    opt_add = {new QRadioButton(fr_editGrp), new QRadioButton(fr_editGrp)};
    opt_add[0]->setChecked(true);
    pic_Grp = new QFrame(fr_editGrp);
    lst_grp = new QListWidget(pic_Grp);
    // The other-groups list keeps itself sorted, whatever order fillOtherGroups adds names in.
    lst_grp->setSortingEnabled(true);
    bt_addFile = new QPushButton(QStringLiteral("+ >"), fr_editGrp);
    bt_supFile = new QPushButton(QStringLiteral("X"), fr_editGrp);
    lab_grpTtr = new QLabel(fr_editGrp);
    QFont bold = lab_grpTtr->font();
    bold.setBold(true);
    lab_grpTtr->setFont(bold);
    lab_grpContent = new QLabel(fr_editGrp);
    lst_contentGrp = new QListWidget(fr_editGrp);
    lst_contentGrp->setAcceptDrops(true);
    // Drag and drop events reach an item view's viewport, not the view, so the filter is installed
    // there.
    lst_contentGrp->viewport()->installEventFilter(this);
}

QWidget *f_grp::createFileChooser()
{
    auto *chooser = new QWidget(fr_editGrp);
    // Only folders are listed, without "." and "..".
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(chooser);
    Dir1->setModel(m_folders);
    Dir1->setHeaderHidden(true);
    // All columns but the name are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
    File1 = new QListWidget(chooser);
    lst_Pattern = new QComboBox(chooser);
    // bt_editGrp_Click starts each edit session on the first pattern.
    lst_Pattern->addItems({QStringLiteral("*.abc"), QStringLiteral("*.txt"), QStringLiteral("*.*")});
    auto *files = new QVBoxLayout;
    files->addWidget(File1, 1);
    files->addWidget(lst_Pattern);
    auto *layout = new QHBoxLayout(chooser);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Dir1, 1);
    layout->addLayout(files, 1);
    return chooser;
}

void f_grp::layOut()
{
    auto *groups = new QVBoxLayout(fr_Grp);
    groups->setContentsMargins(0, 0, 0, 0);
    groups->addWidget(tr_grp, 1);
    auto *groupButtons = new QHBoxLayout;
    groupButtons->addWidget(bt_openGrp);
    groupButtons->addWidget(bt_editGrp);
    groups->addLayout(groupButtons);

    auto *toolButtons = new QVBoxLayout;
    for (QPushButton *button : {bt_nwGrp, bt_delGrp, bt_rename, bt_grpToAbc})
        toolButtons->addWidget(button);
    toolButtons->addStretch();
    auto *texts = new QVBoxLayout;
    texts->addWidget(lab_info);
    texts->addWidget(lab_info2);
    texts->addStretch();
    auto *links = new QHBoxLayout;
    links->addWidget(lab_info3);
    links->addSpacing(twipsToPixels(300));
    links->addWidget(lab_Info4);
    links->addStretch();
    links->addWidget(img_Note);
    texts->addLayout(links);
    auto *tools = new QHBoxLayout(fr_toolsGrp);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addLayout(toolButtons);
    tools->addLayout(texts, 1);

    auto *others = new QVBoxLayout(pic_Grp);
    others->setContentsMargins(0, 0, 0, 0);
    others->addWidget(lst_grp);
    // Page 0 is the file chooser and page 1 the other-groups list; opt_add_Click picks the page by
    // the radio index.
    m_addSource = new QStackedLayout;
    m_addSource->addWidget(createFileChooser());
    m_addSource->addWidget(pic_Grp);
    auto *source = new QVBoxLayout;
    auto *choice = new QHBoxLayout;
    choice->addWidget(opt_add[0]);
    choice->addWidget(opt_add[1]);
    choice->addStretch();
    source->addLayout(choice);
    source->addLayout(m_addSource, 1);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(bt_addFile);
    moves->addWidget(bt_supFile);
    moves->addStretch();
    auto *content = new QVBoxLayout;
    content->addWidget(lab_grpTtr);
    content->addWidget(lab_grpContent);
    content->addWidget(lst_contentGrp, 1);
    auto *edit = new QHBoxLayout(fr_editGrp);
    // The source side gets three parts of the width and the content list two.
    edit->addLayout(source, 3);
    edit->addLayout(moves);
    edit->addLayout(content, 2);

    auto *window = new QGridLayout(this);
    window->addWidget(fr_Grp, 0, 0);
    window->addWidget(fr_toolsGrp, 0, 1);
    // The edit frame spans both columns under the group and tool frames.
    window->addWidget(fr_editGrp, 1, 0, 1, 2);
    window->setColumnStretch(1, 1);
    window->setRowStretch(1, 1);
}

void f_grp::connectControls()
{
    // By selection, not by current item: the tree makes its first item
    // current when it takes the focus, without the user choosing it.
    connect(tr_grp, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem *selected = selectedGroup())
            tr_grp_NodeClick(selected);
    });
    connect(tr_grp, &QTreeWidget::itemDoubleClicked, this, &f_grp::tr_grp_DblClick);
    connect(bt_openGrp, &QPushButton::clicked, this, &f_grp::bt_openGrp_Click);
    connect(bt_editGrp, &QPushButton::clicked, this, &f_grp::bt_editGrp_Click);
    connect(bt_nwGrp, &QPushButton::clicked, this, &f_grp::bt_nwGrp_Click);
    connect(bt_delGrp, &QPushButton::clicked, this, &f_grp::bt_delGrp_Click);
    connect(bt_rename, &QPushButton::clicked, this, &f_grp::bt_rename_Click);
    connect(bt_grpToAbc, &QPushButton::clicked, this, &f_grp::bt_grpToAbc_Click);
    connect(lab_info3, &QLabel::linkActivated, this, &f_grp::lab_info3_Click);
    connect(lab_Info4, &QLabel::linkActivated, this, &f_grp::lab_Info4_Click);
    connectEditFrame();
}

void f_grp::connectEditFrame()
{
    // Each lambda captures its own index, so the slot learns which button was clicked.
    for (int index = 0; index < opt_add.size(); ++index)
        connect(opt_add[index], &QRadioButton::clicked, this, [this, index] { opt_add_Click(index); });
    connect(bt_addFile, &QPushButton::clicked, this, &f_grp::bt_addFile_Click);
    connect(bt_supFile, &QPushButton::clicked, this, &f_grp::bt_supFile_Click);
    connect(lst_grp, &QListWidget::itemClicked, this, &f_grp::lst_grp_ItemClick);
    connect(lst_grp, &QListWidget::itemDoubleClicked, this, &f_grp::lst_grp_DblClick);
    connect(lst_contentGrp, &QListWidget::itemClicked, this, &f_grp::lst_contentGrp_ItemClick);
    connect(lst_contentGrp, &QListWidget::itemDoubleClicked, this, &f_grp::lst_contentGrp_DblClick);
    connect(File1, &QListWidget::itemClicked, this, &f_grp::File1_Click);
    // A double-click on a file adds it at once.
    connect(File1, &QListWidget::itemDoubleClicked, this, &f_grp::bt_addFile_Click);
    // Dir1's selection model exists only after setModel in createFileChooser, so this connection
    // must come after layOut.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this, &f_grp::Dir1_Change);
    connect(lst_Pattern, &QComboBox::currentIndexChanged, this, &f_grp::lst_Pattern_Click);
}

void f_grp::LoadLang()
{
    setWindowTitle(groupsText("<groups>"));
    bt_editGrp->setText(groupsText("<editGrp>"));
    bt_openGrp->setText(groupsText("<openGrp>"));
    bt_nwGrp->setText(groupsText("<newGrp>"));
    bt_delGrp->setText(groupsText("<delGrp>"));
    bt_grpToAbc->setText(groupsText("<grpToAbc>"));
    bt_rename->setText(groupsText("<rename>"));
    lab_grpContent->setText(groupsText("<grpContent>"));
    lab_info->setText(groupsText("<info>"));
    lab_info2->setText(groupsText("<info2>"));
    // The texts are HTML-escaped so that '&' or '<' in a language text shows literally; the href
    // is not read, as each label opens a fixed topic.
    const QString link = QStringLiteral("<a href=\"help\">%1</a>");
    lab_info3->setText(link.arg(groupsText("<info3>").toHtmlEscaped()));
    lab_Info4->setText(link.arg(groupsText("<info4>").toHtmlEscaped()));
    opt_add[0]->setText(groupsText("<fich>"));
    opt_add[1]->setText(groupsText("<grp>"));
    bt_addFile->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<grpAddItem>")));
    bt_supFile->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<grpRemoveItem>")));
}

void f_grp::placeBesideParent()
{
    if (!parentWidget())
        return;
    setWindowIcon(parentWidget()->windowIcon());
    const QPoint offset(twipsToPixels(kOffsetLeftTwips), twipsToPixels(kOffsetTopTwips));
    // The offset is measured from the parent's top-level window, even when the parent is a child
    // widget.
    move(parentWidget()->window()->geometry().topLeft() + offset);
}

void f_grp::fillGroups()
{
    const QStringList names = GroupFiles::names();
    for (const QString &name : names)
        addGroupItem(name);
}

QTreeWidgetItem *f_grp::addGroupItem(const QString &name)
{
    auto *item = new QTreeWidgetItem(tr_grp, {name});
    // A missing "grp" picture gives a null icon.
    item->setIcon(0, m_pictures.value(QStringLiteral("grp")));
    // The editable flag lets editItem open an editor despite NoEditTriggers.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void f_grp::showBrowseMode()
{
    // The frame is disabled as well as hidden, so nothing in it acts until a group is chosen.
    fr_editGrp->setEnabled(false);
    for (QPushButton *button : {bt_openGrp, bt_delGrp, bt_grpToAbc, bt_rename, bt_addFile, bt_supFile})
        button->setEnabled(false);
    fr_toolsGrp->hide();
    fr_editGrp->hide();
    resize(twipsToPixels(kBrowseTwips.width()), twipsToPixels(kBrowseTwips.height()));
}

void f_grp::bt_editGrp_Click()
{
    bt_editGrp->setEnabled(false);
    // The default folder setting is used only when it names a folder; otherwise the home folder is
    // used.
    const QString dirDef = generalSetting(QStringLiteral("dirDef"));
    setChosenFolder(QFileInfo(dirDef).isDir() ? dirDef : QDir::homePath());
    lst_Pattern->setCurrentIndex(0);
    fr_toolsGrp->show();
    fr_editGrp->show();
    resize(twipsToPixels(kEditTwips.width()), twipsToPixels(kEditTwips.height()));
    opt_add[0]->setChecked(true);
    opt_add_Click(0);
    // A group is selected only when none is, so the edit frame shows a group's content.
    if (tr_grp->topLevelItemCount() > 0 && !selectedGroup())
        selectGroup(tr_grp->topLevelItem(0));
}

void f_grp::bt_nwGrp_Click()
{
    fr_editGrp->setEnabled(true);
    QStringList taken;
    // Names shown in the tree count as taken; freeGroupName also checks the group folder.
    for (int row = 0; row < tr_grp->topLevelItemCount(); ++row)
        taken.append(tr_grp->topLevelItem(row)->text(0));
    QTreeWidgetItem *item = addGroupItem(freeGroupName(taken));
    selectGroup(item);
    // No group file is written here, and fillContent shows an empty list for a name without a
    // file.
    startNameEdit(item);
}

void f_grp::FichSave()
{
    const QString name = currentGroup();
    // With no selected group, nothing is saved.
    if (name.isEmpty())
        return;
    // The whole content list is written in its row order each time.
    if (const Status written = GroupFiles::write(name, contentItems()); !written)
        Prompter::instance().errorReport(QStringLiteral("FichSave"), written.error());
}

void f_grp::AddItemToLstContent(const QString &itemTxt, bool isGroup)
{
    // An exact, case-sensitive match makes the existing entry current instead of adding it twice.
    const QList<QListWidgetItem *> same =
        lst_contentGrp->findItems(itemTxt, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QListWidgetItem *item = same.isEmpty() ? addContentItem(itemTxt, isGroup) : same.first();
    lst_contentGrp->setCurrentItem(item);
    lst_contentGrp->scrollToItem(item);
}

void f_grp::OpenGrp(const QString &groupName)
{
    openGroupFiles(groupName, m_opener, m_hooks, reportsOf(QStringLiteral("OpenGrp")));
}

void f_grp::bt_grpToAbc_Click()
{
    const QString name = currentGroup();
    if (name.isEmpty())
        return;
    // A missing "noSaveHdrFile" setting or "0" means the header is included.
    const bool withHeader = generalSetting(QStringLiteral("noSaveHdrFile"), QStringLiteral("0")) == u"0";
    QString text;
    {
        // The block ends the wait cursor before the save dialog appears.
        const WaitCursor hourglass;
        text = GroupMerge::text(name, withHeader, reportsOf(QStringLiteral("AddGrpToGlobal")));
    }
    const std::optional<QString> path = saveNewAbcFile(m_library, *m_saveDialog, text, name + QStringLiteral(".abc"),
                                                       QStringLiteral("bt_grpToAbc_Click"));
    // When the file was not saved or the user declines to open it, the window stays open.
    if (!path || !askToOpenWrittenFile())
        return;
    // The merged file is opened before the window closes with accept.
    m_opener.FichierOuvrir(*path, false, false, false);
    accept();
}

void f_grp::tr_grp_NodeClick(QTreeWidgetItem *item)
{
    // Any chosen group enables the group buttons and the edit frame.
    setGroupButtonsEnabled(true);
    fr_editGrp->setEnabled(true);
    const QString name = item->text(0);
    lab_grpTtr->setText(name);
    fillContent(name);
    fillOtherGroups(name);
}

void f_grp::tr_grp_AfterLabelEdit(QTreeWidgetItem *item, const QString &newText)
{
    // An unchanged name also counts as taken: confirming "A" while editing "A" shows the duplicate
    // message.
    if (isTakenName(newText)) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<dblGrp>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Critical);
        return;
    }
    if (!isAcceptableUserName(newText)) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<grpBadName>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    // Items are gathered before renaming: from the content list for the selected group, from its
    // file for another.
    const Result<QList<GroupItem>> items = itemsOfGroup(item);
    if (!items) {
        Prompter::instance().errorReport(QStringLiteral("Rename"), items.error());
        return;
    }
    // The tree text changes only after GroupFiles::rename succeeds.
    if (const Status renamed = GroupFiles::rename(item->text(0), newText, *items); !renamed) {
        Prompter::instance().errorReport(QStringLiteral("Rename"), renamed.error());
        return;
    }
    item->setText(0, newText);
    // The click that ended the edit may have chosen another group: it stays
    // chosen, its list of other groups showing the new name.
    QTreeWidgetItem *chosen = selectedGroup();
    selectGroup(chosen ? chosen : item);
}

void f_grp::tr_grp_DblClick()
{
    // A double-click opens a group only once one has been chosen, which is when the open button is
    // enabled.
    if (bt_openGrp->isEnabled())
        bt_openGrp_Click();
}

void f_grp::bt_openGrp_Click()
{
    const QString name = currentGroup();
    if (name.isEmpty())
        return;
    OpenGrp(name);
    accept();
}

void f_grp::bt_rename_Click()
{
    if (QTreeWidgetItem *item = selectedGroup())
        startNameEdit(item);
}

void f_grp::bt_delGrp_Click()
{
    QTreeWidgetItem *current = selectedGroup();
    if (!current)
        return;
    // The next group is the second row when deleting the first, otherwise the first row; it is
    // null when only one group exists.
    const int nextRow = tr_grp->indexOfTopLevelItem(current) == 0 ? 1 : 0;
    QTreeWidgetItem *next = tr_grp->topLevelItem(nextRow);
    // The file is removed first, so on failure the tree is left as it was.
    if (const Status removed = removeFile(GroupFiles::pathOf(current->text(0))); !removed) {
        Prompter::instance().errorReport(QStringLiteral("bt_delGrp_Click"), removed.error());
        return;
    }
    {
        // Without the blocker, deleting the selected item would emit itemSelectionChanged for some
        // other row; the next group is chosen explicitly below.
        const QSignalBlocker quiet(tr_grp);
        delete current;
    }
    // Deleting the last group closes the window.
    if (next)
        selectGroup(next);
    else
        close();
}

void f_grp::opt_add_Click(int index)
{
    // Index 1 shows the other groups and anything else shows the file chooser.
    const bool groups = index == 1;
    m_addSource->setCurrentIndex(groups ? 1 : 0);
    QListWidget *source = groups ? lst_grp : File1;
    // This checks only that the list has entries; adding still needs a current item, and
    // addChosenGroup and addChosenFile return without one.
    bt_addFile->setEnabled(source->count() > 0);
    source->setFocus();
}

void f_grp::bt_addFile_Click()
{
    if (opt_add[1]->isChecked())
        addChosenGroup();
    else
        addChosenFile();
}

void f_grp::addChosenGroup()
{
    const QListWidgetItem *chosen = lst_grp->currentItem();
    if (!chosen)
        return;
    // The chosen group is refused when GroupWalk::reaches finds the current group from it, since
    // adding it would make the groups contain each other.
    if (GroupWalk::reaches(chosen->text(), currentGroup())) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<circInGrp>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    AddItemToLstContent(chosen->text(), true);
    FichSave();
}

void f_grp::addChosenFile()
{
    const QListWidgetItem *chosen = File1->currentItem();
    if (!chosen)
        return;
    // The entry stores the full path in the browsed folder.
    AddItemToLstContent(QDir(m_folder).filePath(chosen->text()), false);
    FichSave();
}

void f_grp::bt_supFile_Click()
{
    // Deleting a null item does nothing, so with no current item only the save runs.
    delete lst_contentGrp->currentItem();
    bt_supFile->setEnabled(false);
    FichSave();
}

void f_grp::lst_grp_ItemClick()
{
    // The add and remove buttons exclude each other, following whichever list was clicked last.
    bt_addFile->setEnabled(true);
    bt_supFile->setEnabled(false);
}

void f_grp::lst_grp_DblClick()
{
    if (bt_addFile->isEnabled())
        bt_addFile_Click();
}

void f_grp::lst_contentGrp_ItemClick()
{
    bt_addFile->setEnabled(false);
    bt_supFile->setEnabled(true);
}

void f_grp::lst_contentGrp_DblClick()
{
    if (bt_supFile->isEnabled())
        bt_supFile_Click();
}

bool f_grp::lst_contentGrp_OLEDragDrop(const QMimeData *data)
{
    // Drops are refused without URLs or a selected group. Non-local URLs are skipped, but the drop
    // still counts and the list is saved.
    if (!data || !data->hasUrls() || currentGroup().isEmpty())
        return false;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile())
            AddItemToLstContent(url.toLocalFile(), false);
    }
    FichSave();
    return true;
}

void f_grp::File1_Click()
{
    bt_addFile->setEnabled(File1->count() > 0);
    bt_supFile->setEnabled(false);
}

void f_grp::Dir1_Change()
{
    // The folder comes from the model's path for the current index.
    m_folder = m_folders->filePath(Dir1->currentIndex());
    lst_Pattern_Click();
}

// "*.*" stands for every file, with or without an extension.
void f_grp::lst_Pattern_Click()
{
    const QString pattern = lst_Pattern->currentText() == u"*.*" ? QStringLiteral("*") : lst_Pattern->currentText();
    File1->clear();
    // With no folder chosen, the file list stays empty.
    if (!m_folder.isEmpty())
        File1->addItems(QDir(m_folder).entryList({pattern}, QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void f_grp::lab_info3_Click()
{
    openHelpTopic(kHelpOpening);
}

void f_grp::lab_Info4_Click()
{
    openHelpTopic(kHelpMaking);
}

void f_grp::setChosenFolder(const QString &folder)
{
    const QModelIndex index = m_folders->index(folder);
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
    // m_folder is set to the given path whatever index the model found, and the files are listed
    // again.
    m_folder = folder;
    lst_Pattern_Click();
}

QList<GroupItem> f_grp::contentItems() const
{
    QList<GroupItem> items;
    for (int row = 0; row < lst_contentGrp->count(); ++row) {
        const QListWidgetItem *item = lst_contentGrp->item(row);
        // Each item keeps its row order and whether it is a group.
        items.append({item->text(), item->data(kIsGroupRole).toBool()});
    }
    return items;
}

bool f_grp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != lst_contentGrp->viewport())
        return QDialog::eventFilter(watched, event);
    // Accepting enter and move only with URLs and a selected group makes the drop cursor appear
    // only when a drop would be taken.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto *drag = static_cast<QDropEvent *>(event);
        if (drag->mimeData()->hasUrls() && !currentGroup().isEmpty()) {
            drag->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (lst_contentGrp_OLEDragDrop(drop->mimeData())) {
            drop->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void f_grp::selectGroup(QTreeWidgetItem *item)
{
    {
        // setCurrentItem would emit the selection signal; blocking it and calling tr_grp_NodeClick
        // directly fills the lists once, even when the item was already current.
        const QSignalBlocker quiet(tr_grp);
        tr_grp->setCurrentItem(item);
    }
    tr_grp->scrollToItem(item);
    tr_grp_NodeClick(item);
}

// Once the window shows: a view that is not shown yet opens no editor.
void f_grp::startNameEdit(QTreeWidgetItem *item)
{
    // The tree takes the focus first so that the editor opens in it.
    tr_grp->setFocus();
    QMetaObject::invokeMethod(
        this, [this, index = QPersistentModelIndex(tr_grp->indexFromItem(item))] {
            if (QTreeWidgetItem *edited = tr_grp->itemFromIndex(index))
                tr_grp->editItem(edited);
        },
        Qt::QueuedConnection);
}

void f_grp::fillContent(const QString &groupName)
{
    lst_contentGrp->clear();
    // A group without a file shows an empty content list and reports no error.
    if (!QFileInfo::exists(GroupFiles::pathOf(groupName)))
        return;
    const Result<QList<GroupItem>> items = GroupFiles::read(groupName);
    if (!items) {
        Prompter::instance().errorReport(QStringLiteral("tr_grp_NodeClick"), items.error());
        return;
    }
    for (const GroupItem &item : *items)
        addContentItem(item.text, item.isGroup);
}

void f_grp::fillOtherGroups(const QString &groupName)
{
    lst_grp->clear();
    for (int row = 0; row < tr_grp->topLevelItemCount(); ++row) {
        const QString name = tr_grp->topLevelItem(row)->text(0);
        // The group itself is left out, so it cannot be added to its own content.
        if (name != groupName)
            new QListWidgetItem(m_pictures.value(QStringLiteral("grp")), name, lst_grp);
    }
}

QListWidgetItem *f_grp::addContentItem(const QString &text, bool isGroup)
{
    auto *item = new QListWidgetItem(m_pictures.value(isGroup ? QStringLiteral("grp") : QStringLiteral("fileabc")),
                                     text, lst_contentGrp);
    item->setData(kIsGroupRole, isGroup);
    return item;
}

// Every group's present name counts, the edited one's too; so does a file
// of the group folder that the tree does not show.
bool f_grp::isTakenName(const QString &name) const
{
    for (int row = 0; row < tr_grp->topLevelItemCount(); ++row) {
        if (tr_grp->topLevelItem(row)->text(0) == name)
            return true;
    }
    // An empty name counts as taken only when a tree item has it.
    return !name.isEmpty() && QFileInfo::exists(GroupFiles::pathOf(name));
}

// The selected group's items as the content list shows them; another
// group's as its file holds them (none without a file).
Result<QList<GroupItem>> f_grp::itemsOfGroup(const QTreeWidgetItem *item) const
{
    // The comparison is by pointer, so only the selected item reads the content list.
    if (item == selectedGroup())
        return contentItems();
    if (!QFileInfo::exists(GroupFiles::pathOf(item->text(0))))
        return QList<GroupItem>();
    return GroupFiles::read(item->text(0));
}

QTreeWidgetItem *f_grp::selectedGroup() const
{
    const QList<QTreeWidgetItem *> selected = tr_grp->selectedItems();
    // The first selected item is used; with several selected, the rest are ignored.
    return selected.isEmpty() ? nullptr : selected.first();
}

QString f_grp::currentGroup() const
{
    const QTreeWidgetItem *item = selectedGroup();
    return item ? item->text(0) : QString();
}

void f_grp::setGroupButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {bt_openGrp, bt_delGrp, bt_grpToAbc, bt_rename})
        button->setEnabled(enabled);
}

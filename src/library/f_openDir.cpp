/*
 * Builds and runs the dialog that opens all files of chosen kinds from one folder. The constructor
 * creates the widgets, lays them out and connects their signals before it picks the default folder
 * and loads the texts, so each step finds the widgets made before it. A filesystem model feeds the
 * folder tree, and a drive list of mounted volumes moves the tree to a volume's root. On Open, the
 * folder and the kinds go to openFolderFiles, each resulting file key is passed to ShowDoublonsX,
 * failed backups are reported, and the dialog closes accepted.
 */
#include "library/f_openDir.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/fileopener.h"
#include "library/opencommandhooks.h"
#include "platform/numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Where the window opens, from the main window's top left corner.
constexpr int kOffsetLeftTwips = 300;
// Both offsets are in twips and are turned into pixels by twipsToPixels when the window is placed.
constexpr int kOffsetTopTwips = 1000;
// Size in pixels of the note picture shown above the buttons.
constexpr int kNoteSize = 32;

QStringList volumeRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        // Volumes that are invalid or not ready are left out of the drive list.
        if (volume.isValid() && volume.isReady())
            roots.append(volume.rootPath());
    }
    // Sorting and dropping repeats leave the drive list ordered, with each root listed once.
    roots.sort();
    roots.removeDuplicates();
    return roots;
}

} // namespace

f_openDir::f_openDir(FileOpener &opener, OpenCommandHooks &hooks, QWidget *parent)
    : QDialog(parent), m_opener(opener), m_hooks(hooks)
{
    // Order matters: layOut and connectControls use the widgets made before them, and
    // showDefaultFolder needs the drive list and the model already filled.
    createFolderLists();
    createKindBoxes();
    createButtons();
    layOut();
    connectControls();
    placeBesideParent();
    showDefaultFolder();
    LoadLang();
}

QString f_openDir::chosenFolder() const
{
    return m_folders->filePath(Dir1->currentIndex());
}

bool f_openDir::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Any click, wheel turn or key press in the tree stops the automatic scroll back to the chosen
    // folder that layoutChanged would otherwise make.
    if (type == QEvent::MouseButtonPress || type == QEvent::Wheel || type == QEvent::KeyPress)
        m_followChosenFolder = false;
    // The event is passed on, not swallowed, so the tree still handles it.
    return QDialog::eventFilter(watched, event);
}

void f_openDir::setChosenFolder(const QString &folder)
{
    // Set before moving, so that background sorts bring this folder back into view.
    m_followChosenFolder = true;
    // Changing the drive fires Drive1_Change, which moves the tree to the volume root; the lines
    // below then move it on to the folder itself, so they must come after. When no entry matches
    // the root text, the drive list stays as it was.
    const int drive = Drive1->findText(QStorageInfo(folder).rootPath());
    if (drive >= 0)
        Drive1->setCurrentIndex(drive);
    const QModelIndex index = m_folders->index(folder);
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
}

FileKinds f_openDir::chosenKinds() const
{
    // The values are given in the order of FileKinds's fields, the other-pattern text last.
    return {chk_Tous->isChecked(), chk_Abc->isChecked(), chk_Txt->isChecked(), chk_Autre->isChecked(),
            txt_Autre->text()};
}

void f_openDir::Drive1_Change()
{
    // Choosing a drive shows its root, and later sorts keep that root in view again.
    m_followChosenFolder = true;
    const QModelIndex root = m_folders->index(Drive1->currentText());
    Dir1->setCurrentIndex(root);
    Dir1->scrollTo(root);
}

void f_openDir::chk_Tous_Click()
{
    const bool all = chk_Tous->isChecked();
    // Checking All clears and disables the three kind boxes; unchecking it enables them again, all
    // left unchecked. Clearing chk_Autre fires its toggled signal, which also disables the pattern
    // field.
    for (QCheckBox *kind : {chk_Abc, chk_Txt, chk_Autre}) {
        kind->setChecked(false);
        kind->setEnabled(!all);
    }
}

void f_openDir::chk_Autre_Click()
{
    txt_Autre->setEnabled(chk_Autre->isChecked());
}

void f_openDir::bt_open_Click()
{
    const FolderOpening opening = openFolderFiles(chosenFolder(), chosenKinds(), m_opener);
    // Each file key that opening produced goes to ShowDoublonsX before the backup report and the
    // no-file message.
    for (const QString &key : opening.fileKeys)
        m_hooks.ShowDoublonsX(key, false);
    m_opener.reportFailedBackups();
    if (opening.somePatternFoundNothing)
        Prompter::instance().message(GetLangString("Msg", "<noFileFound>"), Prompter::Buttons::Ok,
                                     Prompter::Icon::Information);
    // The dialog is accepted even when a pattern found nothing.
    accept();
}

void f_openDir::bt_cancel_Click()
{
    reject();
}

void f_openDir::createFolderLists()
{
    lab_dir = new QLabel(this);
    Drive1 = new QComboBox(this);
    Drive1->addItems(volumeRoots());
    m_folders = new QFileSystemModel(this);
    // Only folders appear, without . and ..; files are never listed in the tree.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Rooted at the filesystem root, so a folder on any volume can be reached by its index.
    m_folders->setRootPath(QDir::rootPath());
    Dir1 = new QTreeView(this);
    Dir1->setModel(m_folders);
    Dir1->setHeaderHidden(true);
    // Only the name column stays visible; the other columns of the model are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
}

void f_openDir::createKindBoxes()
{
    lab_choose = new QLabel(this);
    fr_typFile = new QFrame(this);
    fr_typFile->setFrameShape(QFrame::StyledPanel);
    chk_Tous = new QCheckBox(fr_typFile);
    chk_Abc = new QCheckBox(QStringLiteral("*.abc"), fr_typFile);
    // ABC files are the kind checked when the dialog opens; the pattern field starts disabled to
    // match its unchecked box.
    chk_Abc->setChecked(true);
    chk_Txt = new QCheckBox(QStringLiteral("*.txt"), fr_typFile);
    chk_Autre = new QCheckBox(fr_typFile);
    txt_Autre = new QLineEdit(fr_typFile);
    txt_Autre->setEnabled(false);
    img_Note = new QLabel(this);
    img_Note->setPixmap(QIcon::fromTheme(QStringLiteral("audio-x-generic")).pixmap(kNoteSize));
}

void f_openDir::createButtons()
{
    bt_open = new QPushButton(this);
    // Pressing Enter in the dialog triggers Open.
    bt_open->setDefault(true);
    bt_cancel = new QPushButton(this);
}

void f_openDir::layOut()
{
    auto *kinds = new QVBoxLayout(fr_typFile);
    kinds->addWidget(chk_Tous);
    kinds->addWidget(chk_Abc);
    kinds->addWidget(chk_Txt);
    auto *other = new QHBoxLayout;
    other->addWidget(chk_Autre);
    other->addWidget(txt_Autre);
    kinds->addLayout(other);

    auto *right = new QVBoxLayout;
    right->addWidget(lab_choose);
    right->addWidget(fr_typFile);
    right->addWidget(img_Note, 0, Qt::AlignCenter);
    right->addStretch();
    right->addWidget(bt_open);
    right->addWidget(bt_cancel);

    auto *left = new QVBoxLayout;
    left->addWidget(lab_dir);
    left->addWidget(Drive1);
    left->addWidget(Dir1);

    auto *window = new QHBoxLayout(this);
    window->addLayout(left, 1);
    window->addLayout(right);
}

void f_openDir::connectControls()
{
    connect(Drive1, &QComboBox::currentIndexChanged, this, &f_openDir::Drive1_Change);
    connect(chk_Tous, &QCheckBox::clicked, this, &f_openDir::chk_Tous_Click);
    // Connected to toggled, not clicked, so the field also follows the changes that chk_Tous_Click
    // makes in code.
    connect(chk_Autre, &QCheckBox::toggled, this, &f_openDir::chk_Autre_Click);
    connect(bt_open, &QPushButton::clicked, this, &f_openDir::bt_open_Click);
    connect(bt_cancel, &QPushButton::clicked, this, &f_openDir::bt_cancel_Click);
    // Folders are listed and sorted in the background: the chosen one is
    // brought into view again after each sort until the user moves in the list.
    connect(m_folders, &QAbstractItemModel::layoutChanged, this, [this] {
        if (m_followChosenFolder)
            Dir1->scrollTo(Dir1->currentIndex());
    });
    // Mouse events arrive at the viewport and key presses at the tree itself, so both are watched.
    Dir1->viewport()->installEventFilter(this);
    Dir1->installEventFilter(this);
}

void f_openDir::LoadLang()
{
    setWindowTitle(GetLangString("OpenDir", "<openFilesFromDir>"));
    lab_dir->setText(GetLangString("OpenDir", "<dirToOpen>"));
    lab_choose->setText(GetLangString("OpenDir", "<openTypFile>"));
    chk_Autre->setText(GetLangString("OpenDir", "<other>"));
    chk_Tous->setText(GetLangString("OpenDir", "<allFiles>"));
    bt_open->setText(GetLangString("OpenDir", "<open>"));
    bt_cancel->setText(GetLangString("OpenDir", "<cancel>"));
}

void f_openDir::placeBesideParent()
{
    // Without a parent, the window keeps its default position and icon.
    if (!parentWidget())
        return;
    setWindowIcon(parentWidget()->windowIcon());
    const QPoint offset(twipsToPixels(kOffsetLeftTwips), twipsToPixels(kOffsetTopTwips));
    // The offset is taken from the parent's top-level window, not from the parent widget itself.
    move(parentWidget()->window()->geometry().topLeft() + offset);
}

// The user's default folder when it exists, else the home folder.
void f_openDir::showDefaultFolder()
{
    // A missing dirDef, or one that is not a folder, falls back to the home folder.
    const QString dirDef = gIni->getValue("General", "dirDef", {});
    setChosenFolder(QFileInfo(dirDef).isDir() ? dirDef : QDir::homePath());
}

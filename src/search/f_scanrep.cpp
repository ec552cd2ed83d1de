/*
 * Builds and runs the folder scan window. The folder tree, backed by a file system model, sets
 * m_folder; the mask, the pattern and the option boxes make a ScanRequest; and bt_scan_Click turns
 * that request into a LineMatcher and hands both to m_scanner. The scanner reports back through
 * fileFound, which adds a bold file row with one child per matching line and grows m_total, and
 * through finished, which unlocks the controls and shows the count or the error. The constructor's
 * order matters: controls and the folder model must exist before layout, texts and connections,
 * and chooseFolder runs last so the tree's current-change handler and lab_path are already in
 * place.
 */
#include "search/f_scanrep.h"

#include "app/helptopics.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "platform/numbers.h"
#include "platform/pathidentity.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 97;
constexpr int kEscape = 27;
// Sizes are in twips and become pixels through twipsToPixels in layOut.
constexpr QSize kDefaultTwips(9000, 7500);
constexpr QSize kMinimumTwips(6000, 4800);
// This is the status label's background while a scan runs; the next two colours are the text
// colours of a finished scan with no match and with matches.
const QColor kWaitBackground(255, 255, 0);
const QColor kNothingFound(255, 0, 0);
const QColor kFound(0, 180, 0);

// Window texts come from the ScanRep section of the language strings, looked up by a key such as
// "<doScan>".
QString scanText(const char *key)
{
    return GetLangString(QStringLiteral("ScanRep"), QLatin1String(key));
}

// Builds one top-level row per file: its native path followed by its number of matching lines,
// e.g. "path [3]" for three hits, in bold. Each matching line becomes a child row with its index
// from 0 and its text. Every row, parent or child, stores the file's own path under UserRole, so
// tr_result_DblClick opens the same file whichever row is double-clicked.
QTreeWidgetItem *fileItem(const ScannedFile &file)
{
    const QString path = QDir::toNativeSeparators(file.path);
    auto *item = new QTreeWidgetItem({path + QStringLiteral(" [") + QString::number(file.lines.size()) + u']'});
    item->setData(0, Qt::UserRole, file.path);
    QFont bold = item->font(0);
    bold.setBold(true);
    item->setFont(0, bold);
    // The children are gathered first and then added in one addChildren call.
    QList<QTreeWidgetItem *> lines;
    lines.reserve(file.lines.size());
    for (const ScannedLine &line : file.lines) {
        auto *lineItem = new QTreeWidgetItem(
            {QStringLiteral("[ ligne ") + QString::number(line.index) + QStringLiteral(" ] : ") + line.text});
        lineItem->setData(0, Qt::UserRole, file.path);
        lines.append(lineItem);
    }
    item->addChildren(lines);
    return item;
}

} // namespace

f_scanrep::f_scanrep(const ScanWindowLinks &links, QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window), m_links(links)
{
    setObjectName(QStringLiteral("f_scanrep"));
    // With WA_DeleteOnClose the window frees itself once closed; Qt::Window makes it a top-level
    // window even though the main window is its parent.
    setAttribute(Qt::WA_DeleteOnClose);
    if (mainWindow)
        setWindowIcon(mainWindow->windowIcon());
    createControls();
    createFolderList();
    layOut();
    LoadLang();
    connectControls();
    // Starts at the process's current folder, which sets m_folder, so a scan can run before any
    // click in the tree.
    chooseFolder(QDir::currentPath());
}

void f_scanrep::createControls()
{
    lab_path = new QLabel(this);
    lab_path->setObjectName(QStringLiteral("lab_path"));
    lab_path->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lab_msk = new QLabel(this);
    txt_msk = new QComboBox(this);
    txt_msk->setObjectName(QStringLiteral("txt_msk"));
    // The box is editable, so a mask other than the four offered can be typed.
    txt_msk->setEditable(true);
    txt_msk->addItems({QStringLiteral("*.abc"), QStringLiteral("*.txt"), QStringLiteral("*.fmt"), QStringLiteral("*.*")});
    txt_msk->setCurrentText(QStringLiteral("*.abc"));
    txt_motif = new QLineEdit(this);
    txt_motif->setObjectName(QStringLiteral("txt_motif"));
    chk_regex = new QCheckBox(this);
    chk_caseSensitive = new QCheckBox(this);
    // Case counts and sub-folders are searched by default, the same as ScanRequest's defaults.
    chk_caseSensitive->setChecked(true);
    chk_doRecursive = new QCheckBox(this);
    chk_doRecursive->setChecked(true);
    bt_scan = new QPushButton(this);
    bt_close = new QPushButton(this);
    bt_hlp = new QToolButton(this);
    bt_hlp->setAutoRaise(true);
    bt_hlp->setIcon(m_links.helpPicture);
    tr_result = new QTreeWidget(this);
    tr_result->setObjectName(QStringLiteral("tr_result"));
    tr_result->setHeaderHidden(true);
    tr_result->setUniformRowHeights(true);
    lab_res = new QLabel(this);
    lab_res->setObjectName(QStringLiteral("lab_res"));
    // Painted only while a scan runs.
    QPalette colours = lab_res->palette();
    colours.setColor(QPalette::Window, kWaitBackground);
    lab_res->setPalette(colours);
}

// Folders only, hidden ones left out, starting at the current folder.
void f_scanrep::createFolderList()
{
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    // Rooting the model at the file system root lets index(path) in chooseFolder reach any folder.
    m_folders->setRootPath(QDir::rootPath());
    lst_rep = new QTreeView(this);
    lst_rep->setObjectName(QStringLiteral("lst_rep"));
    lst_rep->setModel(m_folders);
    lst_rep->setHeaderHidden(true);
    // Only the name column stays; the model's other columns are hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        lst_rep->hideColumn(column);
    // The folders load in the background: the chosen one is brought into
    // view once its parent has loaded.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString &loaded) {
        // QFileInfo(m_folder).path() is the chosen folder's parent, e.g. "/home/a" for
        // "/home/a/tunes".
        if (loaded == QFileInfo(m_folder).path())
            lst_rep->scrollTo(lst_rep->currentIndex());
    });
}

void f_scanrep::chooseFolder(const QString &path)
{
    const QModelIndex folder = m_folders->index(path);
    // Expands every ancestor from the nearest one up, which makes the model fetch each level down
    // to the folder.
    for (QModelIndex parent = folder.parent(); parent.isValid(); parent = parent.parent())
        lst_rep->expand(parent);
    lst_rep->setCurrentIndex(folder);
    // setCurrentIndex already triggers lst_rep_Change through currentChanged. The direct call
    // still sets m_folder and lab_path when no signal comes, that is when the index is invalid or
    // unchanged.
    lst_rep_Change(path);
}

void f_scanrep::layOut()
{
    // Options and buttons sit to the right of the folder tree; the tree row and the results share
    // the height two to three, with the path above and the status below.
    auto *choices = new QFormLayout;
    choices->addRow(lab_msk, txt_msk);
    choices->addRow(txt_motif);
    choices->addRow(chk_regex);
    choices->addRow(chk_caseSensitive);
    choices->addRow(chk_doRecursive);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_hlp);
    buttons->addStretch();
    buttons->addWidget(bt_scan);
    buttons->addWidget(bt_close);
    auto *side = new QVBoxLayout;
    side->addLayout(choices);
    side->addStretch();
    side->addLayout(buttons);
    auto *top = new QHBoxLayout;
    top->addWidget(lst_rep, 1);
    top->addLayout(side);
    auto *column = new QVBoxLayout(this);
    column->addWidget(lab_path);
    column->addLayout(top, 2);
    column->addWidget(tr_result, 3);
    column->addWidget(lab_res);
    setMinimumSize(twipsToPixels(kMinimumTwips.width()), twipsToPixels(kMinimumTwips.height()));
    resize(twipsToPixels(kDefaultTwips.width()), twipsToPixels(kDefaultTwips.height()));
}

void f_scanrep::LoadLang()
{
    setWindowTitle(scanText("<formTtr>"));
    bt_scan->setText(scanText("<doScan>"));
    lab_msk->setText(scanText("<fileMsk>"));
    chk_regex->setText(scanText("<regEx>"));
    chk_doRecursive->setText(scanText("<doRecursive>"));
    chk_caseSensitive->setText(scanText("<caseSensitive>"));
    // Tooltips come from the TTText section and the close caption from Common.
    bt_hlp->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<hlp>")));
    txt_motif->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<scnPattern>")));
    // The pattern's tooltip doubles as its placeholder, so the tooltip must be set first.
    txt_motif->setPlaceholderText(txt_motif->toolTip());
    tr_result->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<scnResLst>")));
    bt_close->setText(GetLangString(QStringLiteral("Common"), QStringLiteral("<close>")));
}

void f_scanrep::connectControls()
{
    connect(bt_scan, &QPushButton::clicked, this, &f_scanrep::bt_scan_Click);
    // Enter in the pattern starts a scan only while bt_scan is enabled, which is never during a
    // scan.
    connect(txt_motif, &QLineEdit::returnPressed, this, [this] {
        if (bt_scan->isEnabled())
            bt_scan_Click();
    });
    connect(chk_regex, &QCheckBox::clicked, this, &f_scanrep::chk_regex_Click);
    // Any change of the current folder, by mouse or by keys, becomes the folder to scan.
    connect(lst_rep->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { lst_rep_Change(m_folders->filePath(current)); });
    connect(tr_result, &QTreeWidget::itemDoubleClicked, this, &f_scanrep::tr_result_DblClick);
    connect(bt_close, &QPushButton::clicked, this, &f_scanrep::bt_close_Click);
    connect(bt_hlp, &QToolButton::clicked, this, &f_scanrep::bt_hlp_Click);
    // Esc is routed through Form_KeyDown as kEscape.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            [this] { Form_KeyDown(kEscape); });
    // Each file found becomes a result row as it arrives; finished unlocks the controls and shows
    // the outcome.
    connect(&m_scanner, &FolderScanner::fileFound, this, &f_scanrep::addFile);
    connect(&m_scanner, &FolderScanner::finished, this, &f_scanrep::scanEnded);
}

// A snapshot of the controls taken when the scan starts; changes made to them later do not reach
// the running scan.
ScanRequest f_scanrep::request() const
{
    return {m_folder,
            txt_msk->currentText(),
            chk_doRecursive->isChecked(),
            txt_motif->text(),
            chk_regex->isChecked(),
            chk_caseSensitive->isChecked()};
}

void f_scanrep::bt_scan_Click()
{
    // Enter or a direct call during a scan is ignored.
    if (m_scanner.isRunning())
        return;
    const ScanRequest asked = request();
    // Old results and the count are cleared before the matcher is built, so an invalid expression
    // also leaves an empty list.
    tr_result->clear();
    m_total = 0;
    const Result<LineMatcher> matcher = LineMatcher::make(asked);
    // An invalid regular expression never starts the scanner: scanEnded reports it as a failure,
    // with the engine's message, and clears the status.
    if (!matcher) {
        scanEnded({ScanEnd::Failed, matcher.error()});
        return;
    }
    // The Scan and Close buttons are locked before the scanner starts.
    setScanning(true);
    m_scanner.start(asked, *matcher);
}

// While scanning, Scan, Close and the results are disabled and the status shows its background
// with the wait text in black. Afterwards only the background goes; scanEnded sets the new text.
void f_scanrep::setScanning(bool scanning)
{
    bt_scan->setEnabled(!scanning);
    bt_close->setEnabled(!scanning);
    tr_result->setEnabled(!scanning);
    if (scanning) {
        setCursor(Qt::WaitCursor);
        lab_res->setAutoFillBackground(true);
        showStatus(scanText("<wait>"), Qt::black);
        return;
    }
    unsetCursor();
    lab_res->setAutoFillBackground(false);
}

void f_scanrep::showStatus(const QString &text, const QColor &color)
{
    // Only the text colour changes; the background set in createControls shows only while autofill
    // is on.
    QPalette colours = lab_res->palette();
    colours.setColor(QPalette::WindowText, color);
    lab_res->setPalette(colours);
    lab_res->setText(text);
}

void f_scanrep::addFile(const ScannedFile &file)
{
    tr_result->addTopLevelItem(fileItem(file));
    // m_total counts matching lines, not files, across every file reported so far.
    m_total += int(file.lines.size());
}

void f_scanrep::scanEnded(const ScanOutcome &outcome)
{
    setScanning(false);
    switch (outcome.end) {
    case ScanEnd::Finished:
        // For example, m_total 1 picks "<foundOne>", 5 gives "5 " followed by "<found>", and 0
        // shows "<nofound>" in the nothing-found colour.
        if (m_total == 0)
            showStatus(scanText("<nofound>"), kNothingFound);
        else
            showStatus(QString::number(m_total) + u' ' + scanText(m_total == 1 ? "<foundOne>" : "<found>"), kFound);
        break;
    // A stopped scan keeps the rows already added but shows no count.
    case ScanEnd::Stopped:
        lab_res->clear();
        break;
    case ScanEnd::Failed:
        lab_res->clear();
        Prompter::instance().errorReport(QStringLiteral("BtScanRep"), outcome.error);
        break;
    }
}

void f_scanrep::Form_KeyDown(int keyCode)
{
    // Only Esc acts; the scan then ends as Stopped and the rows found so far stay.
    if (keyCode == kEscape)
        m_scanner.stop();
}

void f_scanrep::chk_regex_Click()
{
    // A regular expression always counts case, so the case box is ticked and greyed while regex is
    // on. Turning regex off frees the box again and leaves it ticked.
    if (chk_regex->isChecked())
        chk_caseSensitive->setChecked(true);
    chk_caseSensitive->setEnabled(!chk_regex->isChecked());
}

void f_scanrep::lst_rep_Change(const QString &path)
{
    // m_folder keeps the path as the model gives it; only the label shows native separators.
    m_folder = path;
    lab_path->setText(QDir::toNativeSeparators(path));
}

void f_scanrep::tr_result_DblClick()
{
    const QTreeWidgetItem *item = tr_result->currentItem();
    if (!item)
        return;
    const QString path = item->data(0, Qt::UserRole).toString();
    // Any row, file or line, opens its file, with isReadOnlyByMode(path) passed as the read-only
    // flag.
    m_links.openFile(path, isReadOnlyByMode(path));
}

void f_scanrep::bt_close_Click()
{
    close();
}

void f_scanrep::bt_hlp_Click()
{
    // Opens help topic kHelpContext.
    openHelpTopic(kHelpContext);
}

// A scan still running stops; the scanner waits for its thread as the
// window goes.
void f_scanrep::closeEvent(QCloseEvent *event)
{
    m_scanner.stop();
    QWidget::closeEvent(event);
}

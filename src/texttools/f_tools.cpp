// The tools window's frame: loading in either mode, the tabs, the file
// list, the restore, help and closing.

#include "texttools/f_tools.h"

#include "app/general.h"
#include "app/helptopics.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/waitcursor.h"
#include "app/windowontop.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "platform/numbers.h"
#include "texttools/filememo.h"
#include "texttools/toolshost.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// One row per tab: the key stored as the tab's data, the pic_tool index of its panel, and the help
// context that F1 and the help button open for it.
struct TabRow
{
    // Compared case-insensitively with a tab's data by panelOfTab, so it must match the key that
    // createPanels gives addPanel for the same panel.
    const char *key;
    int panel;
    int helpContext;
};

// Both panelOfTab and helpContextOf scan this table and return the first match. For example,
// "Sort" gives the Sort panel, and helpContextOf(Sort) gives 54.
constexpr std::array kTabs = {
    TabRow{"clean", f_tools::Clean, 52},          TabRow{"reindex", f_tools::Reindex, 53},
    TabRow{"sort", f_tools::Sort, 54},            TabRow{"gstchp", f_tools::FieldActions, 55},
    TabRow{"analyse", f_tools::Analyse, 57},      TabRow{"chords", f_tools::Chords, 56},
    TabRow{"transpose", f_tools::Transpose, 151},
};

// Fallback of helpContextOf for any panel missing from kTabs, including the -1 that currentPanel
// gives when no tab matches.
constexpr int kWindowHelpContext = 50;
// Opened by F1 when the focus lies in the cleaning pane pic_Clean; it takes precedence over the
// Clean panel's own context 52.
constexpr int kCleaningPaneHelpContext = 202;
// Size of pic_tool, which addPanel indexes directly by Panel value, so it must stay above the
// largest one (Transpose = 6).
constexpr int kPanelCount = 7;
// Turned into pixels by twipsToPixels in placeWindow.
constexpr int kWrappedWidthTwips = 5400;

} // namespace

// The order matters: the frame makes ongl_Tool, which addPanel fills. setTexts needs the panels'
// widgets. connectControls needs every control. placeWindow measures the wrapped labels only once
// they hold their texts. gToolsOpen stays true until closeEvent or the destructor clears it.
f_tools::f_tools(ToolsHost &host, FileMemo &memo, bool modeFile, const ToolLimits &limits, QWidget *owner)
    : QDialog(owner), m_host(host), m_memo(memo), m_modeFile(modeFile), m_limits(limits)
{
    setObjectName(QStringLiteral("f_tools"));
    gToolsOpen = true;
    createFrame();
    createPanels();
    setTexts();
    connectControls();
    if (m_modeFile)
        fillFileList();
    placeWindow();
    selectPanel(Clean);
    SetOnTop(this, true);
}

// Deleted without being closed: with the main window.
f_tools::~f_tools()
{
    // closeEvent has already cleared the flag and set m_unloaded, so the destructor clears it only
    // when the window goes without being closed.
    if (!m_unloaded)
        gToolsOpen = false;
}

void f_tools::createFrame()
{
    // The window takes its owner's icon, or an empty icon when it has no parent.
    setWindowIcon(parentWidget() ? parentWidget()->windowIcon() : QIcon());
    // The dark banner with the edited tune's title, shown only in tune mode (see below).
    pic_tune = new QFrame(this);
    pic_tune->setStyleSheet(QStringLiteral("background: rgb(0,0,64)"));
    lab_tune = new QLabel(pic_tune);
    lab_tune->setStyleSheet(QStringLiteral("color: rgb(255,255,192); font-weight: bold"));
    (new QHBoxLayout(pic_tune))->addWidget(lab_tune);
    lab_fich = new QLabel(this);
    lst_fich = new QComboBox(this);
    lst_fich->setMinimumContentsLength(20);
    lst_fich->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Stays disabled until refreshRestoreButton finds the memo belongs to the chosen file.
    bt_restaur = new QPushButton(this);
    bt_restaur->setEnabled(false);
    bt_Close = new QPushButton(this);
    ongl_Tool = new QTabWidget(this);
    bt_hlp = new QToolButton(this);
    bt_hlp->setIcon(QIcon(resourcePath(QStringLiteral("img/hlpxp.svg"))));
    bt_hlp->setAutoRaise(true);
    // The help button sits in the tab bar's corner, beside the tabs.
    ongl_Tool->setCornerWidget(bt_hlp);

    auto *top = new QHBoxLayout;
    top->addWidget(pic_tune, 1);
    top->addWidget(lab_fich);
    top->addWidget(lst_fich, 1);
    top->addWidget(bt_restaur);
    top->addWidget(bt_Close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ongl_Tool, 1);
    // Neither button auto-defaults, so pressing Return in a panel's field does not fire Restore or
    // Close.
    for (QPushButton *button : {bt_restaur, bt_Close})
        button->setAutoDefault(false);
    // Tune mode shows only the banner; file mode shows only the file label, the list and the
    // restore button.
    pic_tune->setVisible(!m_modeFile);
    for (QWidget *fileOnly : std::initializer_list<QWidget *>{lab_fich, lst_fich, bt_restaur})
        fileOnly->setVisible(m_modeFile);

    // Overlay shown only while bt_restaur_Click swaps the text back; that method sets its place
    // and size.
    pic_restaur = new QFrame(this);
    pic_restaur->setStyleSheet(QStringLiteral("background: rgb(192,0,0)"));
    lab_restProc = new QLabel(pic_restaur);
    lab_restProc->setStyleSheet(QStringLiteral("color: rgb(255,255,192); font-weight: bold"));
    lab_restProc->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(pic_restaur))->addWidget(lab_restProc);
    pic_restaur->hide();
}

void f_tools::createPanels()
{
    // Every slot starts null, so the other mode's panels stay null; selectPanel and keyPressEvent
    // read them with value(), which also gives null out of range.
    pic_tool = QList<QWidget *>(kPanelCount, nullptr);
    // Clean exists in both modes; file mode adds four panels, tune mode two.
    addPanel(Clean, u"clean"_s, GetLangString(u"Tools"_s, u"<clean>"_s), createCleanPanel());
    if (m_modeFile) {
        addPanel(Reindex, u"reindex"_s, GetLangString(u"Tools"_s, u"<reindex>"_s), createReindexPanel());
        addPanel(Sort, u"sort"_s, GetLangString(u"Tools"_s, u"<sort>"_s), createSortPanel());
        addPanel(FieldActions, u"gstchp"_s, GetLangString(u"Tools"_s, u"<gstChp>"_s), createFieldActionPanel());
        addPanel(Analyse, u"analyse"_s, GetLangString(u"Tools"_s, u"<analyse>"_s), createAnalysePanel());
    } else {
        addPanel(Chords, u"chords"_s, GetLangString(u"Tools"_s, u"<chords>"_s), createChordsPanel());
        addPanel(Transpose, u"transpose"_s, GetLangString(u"Tools"_s, u"<transp>"_s), createTransposePanel());
    }
}

// A tab and its panel, which carries the mode's picture in its top left corner.
void f_tools::addPanel(int panel, const QString &tabKey, const QString &caption, QWidget *content)
{
    // Created without a parent; addTab gives the page to the tab widget.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pic_tool(%1)").arg(panel));
    auto *layout = new QHBoxLayout(page);
    auto *logo = new QLabel(page);
    const QString picture = m_modeFile ? QStringLiteral("img/toolsf.svg") : QStringLiteral("img/toolst.svg");
    logo->setPixmap(QIcon(resourcePath(picture)).pixmap(16, 16));
    layout->addWidget(logo, 0, Qt::AlignTop);
    layout->addWidget(content, 1);
    img_logo.append(logo);
    const int index = ongl_Tool->addTab(page, caption);
    // currentPanel reads this key back through panelOfTab, since tab positions differ between the
    // modes.
    ongl_Tool->tabBar()->setTabData(index, tabKey);
    // Stored by panel number, not tab position.
    pic_tool[panel] = page;
}

// A wrapped heading is never narrower than kWrappedWidth and keeps the
// height its text needs at that width, which the tabs' own minimum does not
// tell.
void f_tools::placeWindow()
{
    // Every wrapped label, in any tab, gets the same minimum width and the height its text needs
    // at that width, before adjustSize sizes the window.
    const int width = twipsToPixels(kWrappedWidthTwips);
    for (QLabel *label : findChildren<QLabel *>()) {
        if (!label->wordWrap())
            continue;
        label->setMinimumWidth(width);
        label->setMinimumHeight(label->heightForWidth(width));
    }
    // The window is sized to fit the tallest panel, then placed where the host keeps it for this
    // mode.
    adjustSize();
    move(m_host.toolsWindowPosition(m_modeFile));
}

void f_tools::setTexts()
{
    setWindowTitle(m_modeFile ? GetLangString(u"Tools"_s, u"<fileTools>"_s)
                              : GetLangString(u"Tools"_s, u"<tuneTools>"_s));
    bt_hlp->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<hlp>")));
    bt_Close->setText(GetLangString(QStringLiteral("Common"), QStringLiteral("<close>")));
    setCleanTexts();
    setToolRunTexts();
    if (!m_modeFile) {
        setChordTexts();
        // Tune mode shows the current tune's title; a missing node leaves the banner empty. It
        // returns before the file-only texts.
        const LibraryNode *tune = m_host.library().store().node(gKTuneCur);
        lab_tune->setText(tune ? tune->text : QString());
        return;
    }
    bt_restaur->setText(GetLangString(u"Tools"_s, u"<restaur>"_s));
    bt_restaur->setToolTip(GetLangString(QStringLiteral("TTText"), QStringLiteral("<restor>")));
    lab_restProc->setText(GetLangString(u"Tools"_s, u"<restProc>"_s));
    lab_fich->setText(GetLangString(u"Tools"_s, u"<fich>"_s));
    setFileToolTexts();
}

void f_tools::connectControls()
{
    connect(bt_Close, &QPushButton::clicked, this, &f_tools::bt_Close_Click);
    connect(bt_hlp, &QToolButton::clicked, this, &f_tools::bt_hlp_Click);
    connect(bt_restaur, &QPushButton::clicked, this, &f_tools::bt_restaur_Click);
    connect(lst_fich, &QComboBox::currentIndexChanged, this, &f_tools::lst_fich_Click);
    connectFileTools();
    connectToolRuns();
    if (!m_modeFile)
        connectChords();
    // The library model's changes refill the file list, but only for rows under the node whose key
    // is "abc". The check of m_modeFile is inside the lambda because these connections are made in
    // both modes.
    QAbstractItemModel *model = &m_host.libraryModel();
    const auto filesChanged = [this](const QModelIndex &parent) {
        if (m_modeFile && parent.data(LibraryModel::KeyRole).toString() == u"abc")
            fillFileList();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, filesChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, filesChanged);
    connect(model, &QAbstractItemModel::dataChanged, this,
            [filesChanged](const QModelIndex &topLeft) { filesChanged(topLeft.parent()); });
    // A reset refills the list whatever changed.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_modeFile)
            fillFileList();
    });
}

int f_tools::panelOfTab(const QString &tabKey)
{
    for (const TabRow &row : kTabs) {
        // Case-insensitive. An unknown key, or an empty one, gives -1.
        if (tabKey.compare(QLatin1String(row.key), Qt::CaseInsensitive) == 0)
            return row.panel;
    }
    return -1;
}

int f_tools::helpContextOf(int panel)
{
    for (const TabRow &row : kTabs) {
        if (row.panel == panel)
            return row.helpContext;
    }
    return kWindowHelpContext;
}

int f_tools::currentPanel() const
{
    // With no current tab the data is empty, so this gives -1.
    return panelOfTab(ongl_Tool->tabBar()->tabData(ongl_Tool->currentIndex()).toString());
}

void f_tools::selectPanel(int panel)
{
    // Does nothing for a panel this mode lacks or for an index out of range.
    if (QWidget *page = pic_tool.value(panel))
        ongl_Tool->setCurrentWidget(page);
}

void f_tools::bt_hlp_Click()
{
    openHelpTopic(helpContextOf(currentPanel()));
}

void f_tools::bt_Close_Click()
{
    // close() goes through closeEvent, which schedules the deletion.
    close();
}

// Esc stops an analysis that runs, else closes the window.
void f_tools::reject()
{
    // QDialog::reject is never called, so Esc never just hides the dialog; it stops an analysis or
    // unloads the window.
    if (isAnalysing())
        bt_stopAnalyse_Click();
    else
        bt_Close_Click();
}

// Unloading: the controls go; the memo stays with the controller.
void f_tools::closeEvent(QCloseEvent *event)
{
    // m_unloaded keeps the later destructor from touching the flag again. deleteLater defers the
    // deletion until control is back in the event loop.
    m_unloaded = true;
    gToolsOpen = false;
    event->accept();
    deleteLater();
}

// F1: the cleaning pane, the chosen panel, or else the window as a whole.
void f_tools::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F1) {
        QDialog::keyPressEvent(event);
        return;
    }
    // The cleaning pane is checked first, so its topic wins over the chosen panel's when both
    // contain the focus.
    const QWidget *focus = QApplication::focusWidget();
    const QWidget *panel = pic_tool.value(currentPanel());
    if (focus && pic_Clean && (focus == pic_Clean || pic_Clean->isAncestorOf(focus)))
        openHelpTopic(kCleaningPaneHelpContext);
    else if (focus && panel && panel->isAncestorOf(focus))
        openHelpTopic(helpContextOf(currentPanel()));
    else
        openHelpTopic(kWindowHelpContext);
}

// The open files, the chosen one kept, the current file chosen at first.
void f_tools::fillFileList()
{
    // The choice is read before m_files is replaced. A previously chosen file is found again with
    // isSameFile; only when none was chosen does gKFileCur pick the entry. If the old file has
    // gone, nothing is selected (index -1).
    const std::optional<ToolsFile> chosen = chosenFile();
    m_files = openToolsFiles(m_host.library().store());
    // Keeps the clear and the refill from firing lst_fich_Click on every change; the restore
    // button is refreshed once at the end instead.
    const QSignalBlocker blocker(lst_fich);
    lst_fich->clear();
    int choice = -1;
    for (const ToolsFile &file : std::as_const(m_files)) {
        lst_fich->addItem(file.caption);
        const bool wanted = chosen ? chosen->isSameFile(file) : file.key.compare(gKFileCur, Qt::CaseInsensitive) == 0;
        // With duplicates, the last matching entry is chosen.
        if (wanted)
            choice = int(lst_fich->count() - 1);
    }
    lst_fich->setCurrentIndex(choice);
    refreshRestoreButton();
}

std::optional<ToolsFile> f_tools::chosenFile() const
{
    // Safe before lst_fich exists and when m_files and the list disagree in size. stillOpen may
    // still give nothing for a closed file.
    const int index = lst_fich ? lst_fich->currentIndex() : -1;
    if (index < 0 || index >= m_files.size())
        return std::nullopt;
    return stillOpen(m_host.library().store(), m_files.at(index));
}

void f_tools::lst_fich_Click()
{
    refreshRestoreButton();
}

void f_tools::refreshRestoreButton()
{
    const std::optional<ToolsFile> file = chosenFile();
    // Enabled only when the chosen file is the one the memo holds.
    bt_restaur->setEnabled(file && m_memo.isOf(*file));
}

void f_tools::bt_restaur_Click()
{
    // The memo judges its file against the file's current text: Nothing returns quietly, Gone
    // warns and drops the memo, and ChangedSince asks first, so No leaves everything as it was.
    const std::optional<ToolsFile> file = stillOpen(m_host.library().store(), m_memo.file());
    const FileMemo::Restore restore = m_memo.check(file.has_value(), file ? fileText(file->key) : QString());
    if (restore == FileMemo::Restore::Nothing)
        return;
    if (restore == FileMemo::Restore::Gone) {
        warnHidden(m_memo.file().caption + QStringLiteral("\r\n\r\n")
                   + GetLangString(QStringLiteral("Msg"), QStringLiteral("<restoreGone>")));
        m_memo.clear();
        refreshRestoreButton();
        return;
    }
    if (restore == FileMemo::Restore::ChangedSince
        && Prompter::instance().message(m_memo.file().caption + QStringLiteral("\r\n\r\n")
                                            + GetLangString(QStringLiteral("Msg"), QStringLiteral("<restoreChanged>")),
                                        Prompter::Buttons::YesNo, Prompter::Icon::Question)
               != Prompter::Answer::Yes)
        return;
    // A modifiable copy is needed for SwapStringFile; whatever key it holds afterwards is what
    // gets marked and selected.
    QString kFile = file->key;
    {
        const WaitCursor wait;
        // The overlay is inset by an eighth of the width at each side and a third of the height at
        // top and bottom. For example, an 800×600 window gives a 600×200 box at (100, 200).
        pic_restaur->setGeometry(rect().adjusted(width() / 8, height() / 3, -width() / 8, -height() / 3));
        pic_restaur->show();
        pic_restaur->raise();
        // Painted at once, because the swap keeps the event loop from painting it.
        pic_restaur->repaint();
        const bool swapped = m_host.SwapStringFile(m_memo.text(), kFile);
        pic_restaur->hide();
        // A failed swap keeps the memo and the button as they were.
        if (!swapped)
            return;
        m_host.SetFlagModifFile(kFile);
        m_host.SimulerNodeClick(kFile);
    }
    // The caption is copied first because clear() empties the memo.
    const QString caption = m_memo.file().caption;
    m_memo.clear();
    refreshRestoreButton();
    // The window is hidden while the message shows, then shown again.
    hide();
    Prompter::instance().message(caption + QStringLiteral("\r\n\r\n")
                                     + GetLangString(QStringLiteral("Msg"), QStringLiteral("<fileRestDone>")),
                                 Prompter::Buttons::Ok, Prompter::Icon::Information);
    show();
}

void f_tools::informOffTop(const QString &text)
{
    // The window leaves the top while the message shows, so it cannot cover the message box.
    SetOnTop(this, false);
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Information);
    SetOnTop(this, true);
}

void f_tools::warnHidden(const QString &text)
{
    hide();
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    show();
}

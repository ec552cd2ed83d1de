// The window's design: the frame bands, the left column and the splitters.

#include "mainwindow/f_main.h"

#include "controls/controlfactory.h"
#include "controls/textprogressbar.h"
#include "editor/referencepane.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "mainwindow/searchrowlayout.h"
#include "mainwindow/splitterhandle.h"
#include "mainwindow/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Top of the reference text, in twips. createReferenceChoices makes the choices holder this tall,
// and txt_Ref is placed at the same 960, so the text starts just below the choices.
constexpr int kReferenceTextTop = 960;

} // namespace

void f_main::createWidgets()
{
    // The central widget is set before the create calls, because panels such as the left column
    // and the trash panel are parented to centralWidget().
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("f_main_client"));
    setCentralWidget(client);
    createMenus();
    createToolbars();
    createStatusBar();
    createLeftColumn();
    createPlayerPanel();
    createEditorPanes();
    createKeyboardPanel();
    createScorePane();
    createDronePanel();
    createMixerPanel();
    createTrashPanel();
    // Splitters come last: lab_dragHG is parented to pic_explor, which only exists once
    // createLeftColumn has run.
    createSplitters();

    // The progress band is a 4000 by 375 twip frame at the client's origin, with the label on its
    // left and the bar from 1200 twips; it starts hidden.
    pic_Progress = makeControl<QFrame>(client, QStringLiteral("pic_Progress"));
    setGeometryTwips(pic_Progress, 0, 0, 4000, 375);
    lab_Progress = makeControl<QLabel>(pic_Progress, QStringLiteral("lab_Progress"));
    setGeometryTwips(lab_Progress, 120, 60, 1000, 255);
    ProgB = makeControl<TextProgressBar>(pic_Progress, QStringLiteral("ProgB"));
    setGeometryTwips(ProgB, 1200, 60, 3000, 255);
    pic_Progress->hide();

    // The edit-mode band lies over the main toolbar, which editing disables,
    // so it never hides a control that works while editing.
    pic_Warning = makeControl<QFrame>(tb_main, QStringLiteral("pic_Warning"));
    // The band is parented to tb_main, so tb_main must already be set when this runs.
    pic_Warning->setStyleSheet(QStringLiteral("background-color: #c00000; color: white;"));
    // The two labels are made from the two text keys, in order, as lab_warningEdit[0] and [1].
    lab_warningEdit = makeArray<QLabel>(pic_Warning, QStringLiteral("lab_warningEdit"),
                                        {QStringLiteral("<modeEdition>"), QStringLiteral("<modeEdition2>")});
    auto *warnings = new QHBoxLayout(pic_Warning);
    // The left margin and the gap between the labels are both 120 twips, converted to pixels; the
    // trailing stretch keeps the labels on the left.
    warnings->setContentsMargins(twipsToPixels(120), 0, 0, 0);
    warnings->setSpacing(twipsToPixels(120));
    warnings->addWidget(lab_warningEdit[0]);
    warnings->addWidget(lab_warningEdit[1]);
    warnings->addStretch();
    pic_Warning->hide();
}

QToolButton *f_main::addHelpButton(QWidget *parent)
{
    // The name is bt_hlp plus the count so far, and the button is appended after naming, so the
    // index in its name equals its position in bt_hlp.
    auto *button = makeControl<QToolButton>(parent, memberName(QStringLiteral("bt_hlp"), int(bt_hlp.size())));
    button->setAutoRaise(true);
    bt_hlp.append(button);
    return button;
}

void f_main::createLeftColumn()
{
    ongl_G = makeControl<QTabWidget>(centralWidget(), QStringLiteral("ongl_G"));
    createExplorerPage();
    createSearchPage();
    createReferencePage();
    // Each tab shows a text key such as "<explorer>" and keeps a fixed key such as "files" in its
    // tab data; tabIndex looks tabs up by that data, not by position or text.
    const char *const kTabKeys[][2] = {{"files", "<explorer>"}, {"search", "<find>"}, {"ref", "<reference>"}};
    QWidget *const pages[] = {pic_explor, pic_search, pic_Ref};
    // Three is the length of both kTabKeys and pages.
    for (int i = 0; i < 3; ++i) {
        ongl_G->addTab(pages[i], QLatin1String(kTabKeys[i][1]));
        ongl_G->tabBar()->setTabData(i, QLatin1String(kTabKeys[i][0]));
    }
}

// Returns -1 when no tab carries the key.
int f_main::tabIndex(const QString &key) const
{
    for (int i = 0; i < ongl_G->count(); ++i) {
        if (ongl_G->tabBar()->tabData(i).toString() == key)
            return i;
    }
    return -1;
}

void f_main::createExplorerPage()
{
    // The page is made without a parent; addTab later puts it inside ongl_G.
    pic_explor = makeControl<QWidget>(nullptr, QStringLiteral("pic_explor"));
    tr_ABC = makeControl<LibraryTreeView>(pic_explor, QStringLiteral("tr_ABC"));
    // The model over the library store is owned by m_libraryModel; the tree only gets its pointer,
    // so the model must outlive the view's use of it.
    m_libraryModel = std::make_unique<LibraryModel>(m_library->store());
    tr_ABC->setLibraryModel(m_libraryModel.get());

    tb_lstSet = makeControl<QLabel>(pic_explor, QStringLiteral("tb_lstSet"), QStringLiteral("<lstTunes>"));
    tb_lstSet->setFrameShape(QFrame::Panel);
    // The play button sits inside the header label. The stretch pushes it to the right edge, with
    // a 2 pixel right margin.
    bt_playLst = makeControl<QToolButton>(tb_lstSet, QStringLiteral("bt_playLst"));
    bt_playLst->setAutoRaise(true);
    auto *row = new QHBoxLayout(tb_lstSet);
    row->setContentsMargins(0, 0, 2, 0);
    row->addStretch();
    row->addWidget(bt_playLst);

    // Two columns, with no root decoration and no header, make a flat two-column list.
    lst_set = makeControl<QTreeWidget>(pic_explor, QStringLiteral("lst_set"));
    lst_set->setColumnCount(2);
    lst_set->setRootIsDecorated(false);
    lst_set->header()->hide();
}

void f_main::createSearchPage()
{
    pic_search = makeControl<QWidget>(nullptr, QStringLiteral("pic_search"));
    QWidget *page = pic_search;
    createSearchControls(page);

    pic_pattern = makeControl<QWidget>(page, QStringLiteral("pic_pattern"));
    // The pattern viewport starts at 1860 twips, below the search controls, and is 4000 by 3000
    // twips.
    setGeometryTwips(pic_pattern, 0, 1860, 4000, 3000);
    fr_pattern = makeControl<QWidget>(pic_pattern, QStringLiteral("fr_pattern"));
    lab_melodyFragment = makeControl<QLabel>(fr_pattern, QStringLiteral("lab_melodyFragment"), QStringLiteral("<melodyFragment>"));
    setGeometryTwips(lab_melodyFragment, 60, 60, 3000, 255);
    txt_mus = makeControl<QLineEdit>(fr_pattern, QStringLiteral("txt_mus"));
    setGeometryTwips(txt_mus, 300, 330, 5500, 285);
    lab_anywhere = makeControl<QLabel>(fr_pattern, QStringLiteral("lab_anywhere"), QStringLiteral("<anywhere>"));
    setGeometryTwips(lab_anywhere, 60, 690, 3000, 255);
    txt_anywhere = makeControl<QLineEdit>(fr_pattern, QStringLiteral("txt_anywhere"));
    setGeometryTwips(txt_anywhere, 300, 960, 5500, 285);
    lab_fields = makeControl<QLabel>(fr_pattern, QStringLiteral("lab_fields"), QStringLiteral("<fields>"));
    setGeometryTwips(lab_fields, 60, 1185, 3000, 255);

    // Row 0 of the header fields; stage 8 makes the other 32.
    txt_Chp.append(makeControl<QLineEdit>(fr_pattern, memberName(QStringLiteral("txt_Chp"), 0)));
    lab_chp.append(makeControl<QLabel>(fr_pattern, memberName(QStringLiteral("lab_chp"), 0), QStringLiteral("%")));
    lab_ChpDescr.append(makeControl<QLabel>(fr_pattern, memberName(QStringLiteral("lab_ChpDescr"), 0), QStringLiteral("<chp0>")));
    // Row 0 sits at 1440 twips: the "%" label at x 60, the box at x 300 and the description at x
    // 3300.
    setGeometryTwips(txt_Chp[0], 300, 1440, SearchRowLayout::kBoxWidth, SearchRowLayout::kBoxHeight);
    setGeometryTwips(lab_chp[0], 60, 1440, 240, 255);
    setGeometryTwips(lab_ChpDescr[0], 3300, 1440, 3100, 255);

    // The layout pass sizes these and moves them with the page; the clear
    // button stays in the pattern's top right corner.
    scr_patternH = makeControl<QScrollBar>(page, QStringLiteral("scr_patternH"));
    scr_patternH->setOrientation(Qt::Horizontal);
    // The horizontal bar starts at 4860 twips, which is 1860 + 3000, the bottom of the viewport.
    // The vertical bar starts at x 4000, its right edge.
    setGeometryTwips(scr_patternH, 0, 4860, 4000, 255);
    scr_patternV = makeControl<QScrollBar>(page, QStringLiteral("scr_patternV"));
    scr_patternV->setOrientation(Qt::Vertical);
    setGeometryTwips(scr_patternV, 4000, 1860, 255, 3000);
    lab_infoFind = makeControl<QLabel>(page, QStringLiteral("lab_infoFind"));
    lab_infoFind->setWordWrap(true);
    setGeometryTwips(lab_infoFind, 0, 5145, 4000, 795);
    bt_mskClear = makeControl<QPushButton>(page, QStringLiteral("bt_mskClear"), QStringLiteral("<mskClear>"));
    // 3025 + 915 ends at 3940, 60 twips inside the 4000 wide viewport, and y 1890 is 30 twips
    // below its top.
    setGeometryTwips(bt_mskClear, 3025, 1890, 915, 285);
}

// The controls above the search pattern, in rows that fit the narrowest
// left column; the pattern's viewport starts below them.
void f_main::createSearchControls(QWidget *page)
{
    m_searchControls = new QWidget(page);
    QWidget *holder = m_searchControls;
    lab_ttrFilter = makeControl<QLabel>(holder, QStringLiteral("lab_ttrFilter"), QStringLiteral("<tunefiltering>"));
    QToolButton *help = addHelpButton(holder);
    bt_Search = makeControl<QPushButton>(holder, QStringLiteral("bt_Search"), QStringLiteral("<applyfiltering>"));
    bt_SupprFltr = makeControl<QPushButton>(holder, QStringLiteral("bt_SupprFltr"), QStringLiteral("<delfiltering>"));
    lst_Msk = makeControl<QComboBox>(holder, QStringLiteral("lst_Msk"));
    // The mask list is editable, inserts new names alphabetically and starts on the text
    // "NewMask". The memorise and delete buttons start disabled.
    lst_Msk->setEditable(true);
    lst_Msk->setInsertPolicy(QComboBox::InsertAlphabetically);
    lst_Msk->setEditText(QStringLiteral("NewMask"));
    bt_memMask = makeControl<QPushButton>(holder, QStringLiteral("bt_memMask"), QStringLiteral("<memMask>"));
    bt_memMask->setEnabled(false);
    bt_delMask = makeControl<QPushButton>(holder, QStringLiteral("bt_delMask"), QStringLiteral("X"));
    bt_delMask->setEnabled(false);
    // The delete button is held at 360 twips, so column 2 stays narrow. Column 2 also holds the
    // help button.
    bt_delMask->setFixedWidth(twipsToPixels(360));
    lst_domaineFind = makeControl<QComboBox>(holder, QStringLiteral("lst_domaineFind"));
    lst_resFind = makeControl<QComboBox>(holder, QStringLiteral("lst_resFind"));
    // A minimum contents length of 8 characters lets the three lists shrink to the narrow column
    // instead of growing to their longest entry.
    for (QComboBox *list : {lst_Msk, lst_domaineFind, lst_resFind}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(8);
    }
    chk_invSearch = makeControl<QCheckBox>(holder, QStringLiteral("chk_invSearch"), QStringLiteral("<invSearch>"));
    chk_noCaseSens = makeControl<QCheckBox>(holder, QStringLiteral("chk_noCaseSens"), QStringLiteral("<noCaseSens>"));
    chk_startOnly = makeControl<QCheckBox>(holder, QStringLiteral("chk_startOnly"), QStringLiteral("<startOnly>"));

    // Six rows of three columns. Columns 0 and 1 share the spare width equally; column 2 gets
    // none.
    auto *rows = new QGridLayout(holder);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(3);
    rows->addWidget(lab_ttrFilter, 0, 0, 1, 2);
    rows->addWidget(help, 0, 2, Qt::AlignRight);
    rows->addWidget(bt_Search, 1, 0);
    rows->addWidget(bt_SupprFltr, 1, 1, 1, 2);
    rows->addWidget(lst_Msk, 2, 0);
    rows->addWidget(bt_memMask, 2, 1);
    rows->addWidget(bt_delMask, 2, 2);
    rows->addWidget(lst_domaineFind, 3, 0);
    rows->addWidget(lst_resFind, 3, 1, 1, 2);
    rows->addWidget(chk_invSearch, 4, 0);
    rows->addWidget(chk_noCaseSens, 4, 1, 1, 2);
    rows->addWidget(chk_startOnly, 5, 0, 1, 3);
    rows->setColumnStretch(0, 1);
    rows->setColumnStretch(1, 1);
}

void f_main::createReferencePage()
{
    pic_Ref = makeControl<QWidget>(nullptr, QStringLiteral("pic_Ref"));
    // The choices must be made first: the pane takes the opt_abc buttons made there.
    createReferenceChoices();
    txt_Ref = makeControl<QPlainTextEdit>(pic_Ref, QStringLiteral("txt_Ref"));
    txt_Ref->setReadOnly(true);
    setGeometryTwips(txt_Ref, 0, 960, 4000, 3000);
    txt_findInRefs = makeControl<QLineEdit>(pic_Ref, QStringLiteral("txt_findInRefs"));
    setGeometryTwips(txt_findInRefs, 0, 3965, 3300, 285);
    bt_findInRefs = makeControl<QToolButton>(pic_Ref, QStringLiteral("bt_findInRefs"), QStringLiteral(">"));
    setGeometryTwips(bt_findInRefs, 3360, 3965, 360, 285);
    // The six radio buttons are copied into a list for the pane, along with the text and the find
    // box.
    m_referencePane = new ReferencePane(txt_Ref, txt_findInRefs, {opt_abc.cbegin(), opt_abc.cend()});
}

// The versions of the reference in two rows of three, above its text.
void f_main::createReferenceChoices()
{
    auto *holder = new QWidget(pic_Ref);
    Label2 = makeControl<QLabel>(holder, QStringLiteral("Label2"), QStringLiteral("ABC"));
    opt_abc = makeArray<QRadioButton>(holder, QStringLiteral("opt_abc"),
                                      {QStringLiteral("1.6"), QStringLiteral("1.7.6"), QStringLiteral("2.0-draft"),
                                       QStringLiteral("<persoNotes>"), QStringLiteral("AbcPlus"), QStringLiteral("2.1")});
    bt_ABChlp = makeControl<QToolButton>(holder, QStringLiteral("bt_ABChlp"), QStringLiteral(">>"));
    QToolButton *help = addHelpButton(holder);
    auto *rows = new QGridLayout(holder);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(3);
    rows->addWidget(Label2, 0, 0);
    for (int i = 0; i < opt_abc.size(); ++i)
        rows->addWidget(opt_abc[i], i / 3, 1 + i % 3);
    // The stretch in column 4 pushes the >> button and the help button to columns 5 and 6 at the
    // right.
    rows->setColumnStretch(4, 1);
    rows->addWidget(bt_ABChlp, 0, 5);
    rows->addWidget(help, 0, 6);
    // The fixed height is kReferenceTextTop converted to pixels, so the holder ends where txt_Ref
    // begins.
    const int height = twipsToPixels(kReferenceTextTop);
    holder->setGeometry(0, 0, 4000, height);
    holder->setFixedHeight(height);
    m_referenceChoices = holder;
}

void f_main::createTrashPanel()
{
    // The trash panel is a child of the central widget and starts hidden.
    auto *trashFrame = makeControl<QFrame>(centralWidget(), QStringLiteral("pic_trash"));
    pic_trash = trashFrame;
    lab_tuneInTrash = makeControl<QLabel>(pic_trash, QStringLiteral("lab_tuneInTrash"), QStringLiteral("<tuneInTrashBox>"));
    setGeometryTwips(lab_tuneInTrash, 60, 60, 4000, 255);
    lab_Close = makeControl<QLabel>(pic_trash, QStringLiteral("lab_Close"), QStringLiteral("X"));
    lab_Close->setToolTip(QStringLiteral("Masquer"));
    setGeometryTwips(lab_Close, 4200, 60, 255, 255);
    bt_Rest = makeControl<QPushButton>(pic_trash, QStringLiteral("bt_Rest"), QStringLiteral("<restore>"));
    setGeometryTwips(bt_Rest, 60, 420, 1500, 345);
    opt_Rest = makeArray<QRadioButton>(pic_trash, QStringLiteral("opt_Rest"),
                                       {QStringLiteral("<restoreOrigin>"), QStringLiteral("<restoreElsewhere>")});
    // The two restore options are stacked at 420 and 720 twips beside the restore button, and
    // "origin" is checked by default.
    setGeometryTwips(opt_Rest[0], 1680, 420, 2500, 285);
    setGeometryTwips(opt_Rest[1], 1680, 720, 2500, 285);
    opt_Rest[0]->setChecked(true);
    bt_supprTunePoubelle = makeControl<QPushButton>(pic_trash, QStringLiteral("bt_supprTunePoubelle"), QStringLiteral("<delpermanent>"));
    setGeometryTwips(bt_supprTunePoubelle, 60, 1080, 2000, 345);
    bt_emptyTrash = makeControl<QPushButton>(pic_trash, QStringLiteral("bt_emptyTrash"), QStringLiteral("<emptyTrash>"));
    setGeometryTwips(bt_emptyTrash, 2160, 1080, 2000, 345);
    trashFrame->setFrameShape(QFrame::Panel);
    pic_trash->hide();
}

// The splitters lie beneath the panes and show in the gaps between them.
void f_main::createSplitters()
{
    lab_dragV = new SplitterHandle(Qt::Vertical, centralWidget());
    lab_dragV->setObjectName(QStringLiteral("lab_dragV"));
    lab_dragHD = new SplitterHandle(Qt::Horizontal, centralWidget());
    lab_dragHD->setObjectName(QStringLiteral("lab_dragHD"));
    // This handle is a child of the explorer page, so its position is in pic_explor's coordinates
    // rather than the client's.
    lab_dragHG = new SplitterHandle(Qt::Horizontal, pic_explor);
    lab_dragHG->setObjectName(QStringLiteral("lab_dragHG"));
    for (SplitterHandle *splitter : {lab_dragV, lab_dragHD, lab_dragHG}) {
        // lower() puts each handle below its siblings. Autofill paints its own background where it
        // shows.
        splitter->setAutoFillBackground(true);
        splitter->lower();
        // The lambda captures the handle, so DragDropResize knows which one was released. Using
        // this as the context ties the connection to the window.
        connect(splitter, &SplitterHandle::dropped, this,
                [this, splitter](const QPoint &globalPos) { DragDropResize(splitter, globalPos); });
    }
}

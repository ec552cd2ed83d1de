// The window's design: the frame bands, the left column and the splitters.

#include "mainwindow/f_main.h"

#include "editor/referencepane.h"
#include "library/library.h"
#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "mainwindow/controlfactory.h"
#include "mainwindow/searchrowlayout.h"
#include "mainwindow/splitterhandle.h"
#include "mainwindow/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

void f_main::createWidgets()
{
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
    createSplitters();

    pic_Progress = makeControl<QFrame>(client, QStringLiteral("pic_Progress"));
    setGeometryTwips(pic_Progress, 0, 0, 4000, 375);
    lab_Progress = makeControl<QLabel>(pic_Progress, QStringLiteral("lab_Progress"));
    setGeometryTwips(lab_Progress, 120, 60, 1000, 255);
    ProgB = makeControl<QProgressBar>(pic_Progress, QStringLiteral("ProgB"));
    setGeometryTwips(ProgB, 1200, 60, 3000, 255);
    pic_Progress->hide();

    // The edit-mode band lies over the main toolbar, which editing disables,
    // so it never hides a control that works while editing.
    pic_Warning = makeControl<QFrame>(tb_main, QStringLiteral("pic_Warning"));
    pic_Warning->setStyleSheet(QStringLiteral("background-color: #c00000; color: white;"));
    lab_warningEdit = makeArray<QLabel>(pic_Warning, QStringLiteral("lab_warningEdit"),
                                        {QStringLiteral("<modeEdition>"), QStringLiteral("<modeEdition2>")});
    setGeometryTwips(lab_warningEdit[0], 120, 60, 4500, 255);
    setGeometryTwips(lab_warningEdit[1], 4740, 60, 6000, 255);
    pic_Warning->hide();
}

QToolButton *f_main::addHelpButton(QWidget *parent)
{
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
    const char *const kTabKeys[][2] = {{"files", "<explorer>"}, {"search", "<find>"}, {"ref", "<reference>"}};
    QWidget *const pages[] = {pic_explor, pic_search, pic_Ref};
    for (int i = 0; i < 3; ++i) {
        ongl_G->addTab(pages[i], QLatin1String(kTabKeys[i][1]));
        ongl_G->tabBar()->setTabData(i, QLatin1String(kTabKeys[i][0]));
    }
}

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
    pic_explor = makeControl<QWidget>(nullptr, QStringLiteral("pic_explor"));
    tr_ABC = makeControl<LibraryTreeView>(pic_explor, QStringLiteral("tr_ABC"));
    m_libraryModel = std::make_unique<LibraryModel>(m_library->store());
    tr_ABC->setLibraryModel(m_libraryModel.get());

    tb_lstSet = makeControl<QLabel>(pic_explor, QStringLiteral("tb_lstSet"), QStringLiteral("<lstTunes>"));
    tb_lstSet->setFrameShape(QFrame::Panel);
    bt_playLst = makeControl<QToolButton>(tb_lstSet, QStringLiteral("bt_playLst"));
    bt_playLst->setAutoRaise(true);
    auto *row = new QHBoxLayout(tb_lstSet);
    row->setContentsMargins(0, 0, 2, 0);
    row->addStretch();
    row->addWidget(bt_playLst);

    lst_set = makeControl<QTreeWidget>(pic_explor, QStringLiteral("lst_set"));
    lst_set->setColumnCount(2);
    lst_set->setRootIsDecorated(false);
    lst_set->header()->hide();
}

void f_main::createSearchPage()
{
    pic_search = makeControl<QWidget>(nullptr, QStringLiteral("pic_search"));
    QWidget *page = pic_search;
    lab_ttrFilter = makeControl<QLabel>(page, QStringLiteral("lab_ttrFilter"), QStringLiteral("<tunefiltering>"));
    setGeometryTwips(lab_ttrFilter, 60, 60, 3000, 255);
    setGeometryTwips(addHelpButton(page), 3200, 30, 330, 300);
    bt_Search = makeControl<QPushButton>(page, QStringLiteral("bt_Search"), QStringLiteral("<applyfiltering>"));
    setGeometryTwips(bt_Search, 60, 360, 2200, 345);
    bt_SupprFltr = makeControl<QPushButton>(page, QStringLiteral("bt_SupprFltr"), QStringLiteral("<delfiltering>"));
    setGeometryTwips(bt_SupprFltr, 2320, 360, 2200, 345);
    lst_Msk = makeControl<QComboBox>(page, QStringLiteral("lst_Msk"));
    lst_Msk->setEditable(true);
    lst_Msk->setInsertPolicy(QComboBox::InsertAlphabetically);
    lst_Msk->setEditText(QStringLiteral("NewMask"));
    setGeometryTwips(lst_Msk, 60, 780, 2200, 315);
    bt_memMask = makeControl<QPushButton>(page, QStringLiteral("bt_memMask"), QStringLiteral("<memMask>"));
    bt_memMask->setEnabled(false);
    setGeometryTwips(bt_memMask, 2320, 780, 2200, 315);
    bt_delMask = makeControl<QPushButton>(page, QStringLiteral("bt_delMask"), QStringLiteral("X"));
    bt_delMask->setEnabled(false);
    setGeometryTwips(bt_delMask, 4580, 780, 360, 315);
    lst_domaineFind = makeControl<QComboBox>(page, QStringLiteral("lst_domaineFind"));
    setGeometryTwips(lst_domaineFind, 60, 1170, 3000, 315);
    lst_resFind = makeControl<QComboBox>(page, QStringLiteral("lst_resFind"));
    setGeometryTwips(lst_resFind, 3120, 1170, 3000, 315);
    chk_invSearch = makeControl<QCheckBox>(page, QStringLiteral("chk_invSearch"), QStringLiteral("<invSearch>"));
    setGeometryTwips(chk_invSearch, 60, 1530, 2200, 285);
    chk_noCaseSens = makeControl<QCheckBox>(page, QStringLiteral("chk_noCaseSens"), QStringLiteral("<noCaseSens>"));
    setGeometryTwips(chk_noCaseSens, 2320, 1530, 2200, 285);
    chk_startOnly = makeControl<QCheckBox>(page, QStringLiteral("chk_startOnly"), QStringLiteral("<startOnly>"));
    setGeometryTwips(chk_startOnly, 4580, 1530, 2800, 285);

    pic_pattern = makeControl<QWidget>(page, QStringLiteral("pic_pattern"));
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
    setGeometryTwips(txt_Chp[0], 300, 1440, SearchRowLayout::kBoxWidth, SearchRowLayout::kBoxHeight);
    setGeometryTwips(lab_chp[0], 60, 1440, 240, 255);
    setGeometryTwips(lab_ChpDescr[0], 3300, 1440, 3100, 255);

    // The layout pass sizes these and moves them with the page; the clear
    // button stays in the pattern's top right corner.
    scr_patternH = makeControl<QScrollBar>(page, QStringLiteral("scr_patternH"));
    scr_patternH->setOrientation(Qt::Horizontal);
    setGeometryTwips(scr_patternH, 0, 4860, 4000, 255);
    scr_patternV = makeControl<QScrollBar>(page, QStringLiteral("scr_patternV"));
    scr_patternV->setOrientation(Qt::Vertical);
    setGeometryTwips(scr_patternV, 4000, 1860, 255, 3000);
    lab_infoFind = makeControl<QLabel>(page, QStringLiteral("lab_infoFind"));
    lab_infoFind->setWordWrap(true);
    setGeometryTwips(lab_infoFind, 0, 5145, 4000, 795);
    bt_mskClear = makeControl<QPushButton>(page, QStringLiteral("bt_mskClear"), QStringLiteral("<mskClear>"));
    setGeometryTwips(bt_mskClear, 3025, 1890, 915, 285);
}

void f_main::createReferencePage()
{
    pic_Ref = makeControl<QWidget>(nullptr, QStringLiteral("pic_Ref"));
    Label2 = makeControl<QLabel>(pic_Ref, QStringLiteral("Label2"), QStringLiteral("ABC"));
    setGeometryTwips(Label2, 60, 90, 480, 255);
    opt_abc = makeArray<QRadioButton>(pic_Ref, QStringLiteral("opt_abc"),
                                      {QStringLiteral("1.6"), QStringLiteral("1.7.6"), QStringLiteral("2.0-draft"),
                                       QStringLiteral("<persoNotes>"), QStringLiteral("AbcPlus"), QStringLiteral("2.1")});
    for (int i = 0; i < opt_abc.size(); ++i)
        setGeometryTwips(opt_abc[i], 600 + 1500 * (i % 3), 60 + 360 * (i / 3), 1500, 300);
    bt_ABChlp = makeControl<QToolButton>(pic_Ref, QStringLiteral("bt_ABChlp"), QStringLiteral(">>"));
    setGeometryTwips(bt_ABChlp, 5160, 60, 420, 300);
    setGeometryTwips(addHelpButton(pic_Ref), 5640, 60, 330, 300);
    txt_Ref = makeControl<QPlainTextEdit>(pic_Ref, QStringLiteral("txt_Ref"));
    txt_Ref->setReadOnly(true);
    setGeometryTwips(txt_Ref, 0, 960, 4000, 3000);
    txt_findInRefs = makeControl<QLineEdit>(pic_Ref, QStringLiteral("txt_findInRefs"));
    setGeometryTwips(txt_findInRefs, 0, 3965, 3300, 285);
    bt_findInRefs = makeControl<QToolButton>(pic_Ref, QStringLiteral("bt_findInRefs"), QStringLiteral(">"));
    setGeometryTwips(bt_findInRefs, 3360, 3965, 360, 285);
    m_referencePane = new ReferencePane(txt_Ref, txt_findInRefs, {opt_abc.cbegin(), opt_abc.cend()});
}

void f_main::createTrashPanel()
{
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
    lab_dragHG = new SplitterHandle(Qt::Horizontal, pic_explor);
    lab_dragHG->setObjectName(QStringLiteral("lab_dragHG"));
    for (SplitterHandle *splitter : {lab_dragV, lab_dragHD, lab_dragHG}) {
        splitter->setAutoFillBackground(true);
        splitter->lower();
        connect(splitter, &SplitterHandle::dropped, this,
                [this, splitter](const QPoint &globalPos) { DragDropResize(splitter, globalPos); });
    }
}

// The window's design: the editor, the edit tools with the on-screen
// keyboard, and the score pane.

#include "mainwindow/f_main.h"

#include "controls/controlfactory.h"
#include "editor/abceditor.h"
#include "mainwindow/keyboardkey.h"
#include "mainwindow/keyboardlayout.h"
#include "mainwindow/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *makeSmallButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = makeControl<QPushButton>(parent, name, text);
    // The width is fixed to the text's advance plus 14 pixels, so short texts such as "|" give
    // narrow buttons.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(text) + 14);
    return button;
}

QList<QPushButton *> makeSmallButtons(QWidget *parent, const QString &array, const QStringList &texts)
{
    QList<QPushButton *> buttons;
    // A button's position in the list is the index its click handler later receives, so reordering
    // the texts renumbers the buttons.
    for (int i = 0; i < texts.size(); ++i)
        buttons.append(makeSmallButton(parent, memberName(array, i), texts.at(i)));
    return buttons;
}

QLabel *makeKey(QWidget *parent, int note, const QColor &back, const QColor &text)
{
    // The note number goes into the key's name through memberName. The filled background shows the
    // colours set in its palette.
    auto *key = makeControl<KeyboardKey>(parent, memberName(QStringLiteral("Tch"), note));
    key->setFrameShape(QFrame::Box);
    key->setAutoFillBackground(true);
    QPalette palette = key->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    key->setPalette(palette);
    return key;
}

} // namespace

void f_main::createEditorPanes()
{
    tb_edit = makeControl<QToolBar>(centralWidget(), QStringLiteral("tb_edit"));
    tb_edit->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addToolButton(tb_edit, m_editButtons, QStringLiteral("tb_edit"), QStringLiteral("abcedit"));
    // The entries of ok are later found by name in connectEditButtons.
    addToolButton(tb_edit, m_editButtons, QStringLiteral("tb_edit"), QStringLiteral("ok"),
                  {QStringLiteral("validsavequit"), QStringLiteral("validsave")});
    addToolButton(tb_edit, m_editButtons, QStringLiteral("tb_edit"), QStringLiteral("cancel"));
    addToolButton(tb_edit, m_editButtons, QStringLiteral("tb_edit"), QStringLiteral("domodel"));
    // Added after the four buttons, so the list follows domodel.
    createTemplateList();
    bt_editMax = makeControl<QToolButton>(tb_edit, QStringLiteral("bt_editMax"));
    // connectEnlargers later replaces this tooltip.
    bt_editMax->setToolTip(QStringLiteral("F11"));
    bt_editMax->setAutoRaise(true);

    // Bare children of the central widget with no layout; the layout pass and maximiseEditor place
    // them.
    pic_Lignes = makeControl<QWidget>(centralWidget(), QStringLiteral("pic_Lignes"));
    txt_ABC = makeControl<AbcEditor>(centralWidget(), QStringLiteral("txt_ABC"));
}

// Beside the template button rather than among the keyboard's tools, which
// a file header edit does not show. The toolbar hides only actions, so the
// list lies in a holder that stays.
void f_main::createTemplateList()
{
    auto *holder = new QWidget(tb_edit);
    lst_Mdl = makeControl<QComboBox>(holder, QStringLiteral("lst_Mdl"));
    // Item 0 is this fixed entry.
    lst_Mdl->addItem(QStringLiteral("(<...>)"));
    lst_Mdl->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(4, 0, 0, 0);
    row->addWidget(lst_Mdl);
    tb_edit->addWidget(holder);
}

// The tools above the keys in two rows, so that they fit the narrowest
// right column.
void f_main::createKeyboardPanel()
{
    pic_clavier = makeControl<QWidget>(centralWidget(), QStringLiteral("pic_clavier"));
    // A label used as a frame. createEditTools gives it the layout that the fixed height below
    // reads, so the call order is required.
    tb_editTools = makeControl<QLabel>(pic_clavier, QStringLiteral("tb_editTools"), QStringLiteral("<abcEditor>"));
    tb_editTools->setFrameShape(QFrame::Panel);
    tb_editTools->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    createEditTools();
    tb_editTools->setFixedHeight(tb_editTools->layout()->sizeHint().height());

    // Only two keys are made: note 48 in the base colour and note 49 in black.
    Tch.append(makeKey(pic_clavier, 48, palette().color(QPalette::Base), palette().color(QPalette::Text)));
    Tch.append(makeKey(pic_clavier, 49, Qt::black, palette().color(QPalette::Base)));
    // keyRects is given the tool strip's height in twips, so the key positions are derived from
    // that height.
    const QList<QRect> rects = KeyboardLayout::keyRects(pixelsToTwips(tb_editTools->height()));
    setGeometryTwips(Tch[0], rects[0]);
    setGeometryTwips(Tch[1], rects[1]);
    // Right of the last white key, at the keys' foot.
    const QRect &lastKey = rects.last();
    lab_noteLat = makeControl<QLabel>(pic_clavier, QStringLiteral("lab_noteLat"));
    QFont latin = lab_noteLat->font();
    latin.setPointSize(latin.pointSize() * 2);
    latin.setBold(true);
    lab_noteLat->setFont(latin);
    // With a last rect at left 4000, width 1000, top 700 and height 2000, right() is 4999. The
    // label then sits at x 5239, y 2100, 1400 by 600 twips.
    setGeometryTwips(lab_noteLat, lastKey.right() + 240, lastKey.top() + lastKey.height() - 600, 1400, 600);
    // Hidden at start; maximiseEditor treats a panel that is not hidden as edit mode.
    pic_clavier->hide();
}

void f_main::createEditTools()
{
    bt_edit = makeSmallButtons(tb_editTools, QStringLiteral("bt_edit"),
                               {QStringLiteral("|"), QStringLiteral(":|"), QStringLiteral("|:"), QStringLiteral(":||:"),
                                QStringLiteral("|1"), QStringLiteral(":|2"), QStringLiteral("~"), QStringLiteral("{}"),
                                QStringLiteral("[]"), QStringLiteral("(2"), QStringLiteral("(3"), QStringLiteral("(4"),
                                QStringLiteral("::")});
    // Index 6 is the "~" button.
    bt_edit[6]->setToolTip(QStringLiteral("Roll"));
    bt_editProgr = makeSmallButtons(tb_editTools, QStringLiteral("bt_editProgr"),
                                    {QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("L4")});
    bt_comment = makeSmallButtons(tb_editTools, QStringLiteral("bt_comment"), {QStringLiteral("%"), QStringLiteral("-%")});
    chk_OneLine = makeArray<QCheckBox>(tb_editTools, QStringLiteral("chk_OneLine"),
                                       {QStringLiteral("=1="), QStringLiteral("*1*")});
    bt_undo = makeSmallButton(tb_editTools, QStringLiteral("bt_undo"), QStringLiteral("<<"));
    bt_tuneTools = makeSmallButton(tb_editTools, QStringLiteral("bt_tuneTools"), QStringLiteral("..."));
    bt_winVol = makeSmallButtons(tb_editTools, QStringLiteral("bt_winVol"), {QStringLiteral("V"), QStringLiteral("V")});
    chk_wrap = makeControl<QCheckBox>(tb_editTools, QStringLiteral("chk_wrap"), QStringLiteral("<lineWrapping>"));
    chk_writeNote = makeControl<QCheckBox>(tb_editTools, QStringLiteral("chk_writeNote"), QStringLiteral("♪"));
    chk_armure = makeControl<QCheckBox>(tb_editTools, QStringLiteral("chk_armure"), QStringLiteral("#"));
    // Shown over the keys while chk_armure is ticked.
    lst_armure = makeControl<QComboBox>(pic_clavier, QStringLiteral("lst_armure"));
    lst_armure->hide();
    chk_seeClav = makeControl<QCheckBox>(tb_editTools, QStringLiteral("chk_seeClav"));
    // Ticked by default.
    chk_seeClav->setChecked(true);
    QToolButton *help = addHelpButton(tb_editTools);

    // Two rows in a vertical layout, each ending in a stretch; createLineColumnLabel inserts its
    // label before the stretch of the second row.
    auto *rows = new QVBoxLayout(tb_editTools);
    rows->setContentsMargins(0, 1, 2, 1);
    rows->setSpacing(1);
    QList<QWidget *> first;
    first << QList<QWidget *>(bt_edit.cbegin(), bt_edit.cend())
          << QList<QWidget *>(bt_editProgr.cbegin(), bt_editProgr.cend())
          << QList<QWidget *>(bt_comment.cbegin(), bt_comment.cend());
    // lst_armure is a child of pic_clavier, not of the tool strip, so it is in neither row.
    const QList<QWidget *> second{chk_OneLine[0], chk_OneLine[1], bt_undo, bt_tuneTools, bt_winVol[0], bt_winVol[1],
                                  chk_wrap, chk_writeNote, chk_armure, chk_seeClav, help};
    for (const QList<QWidget *> &widgets : {first, second}) {
        auto *row = new QHBoxLayout;
        row->setSpacing(1);
        for (QWidget *widget : widgets)
            row->addWidget(widget);
        row->addStretch();
        rows->addLayout(row);
    }
}

void f_main::createScorePane()
{
    pic_Mus = makeControl<QWidget>(centralWidget(), QStringLiteral("pic_Mus"));
    img_Mus = makeControl<QLabel>(pic_Mus, QStringLiteral("img_Mus"));
    img_Mus->setFrameShape(QFrame::Box);
    // The score image starts 360 twips down, under the 390-twip tool strip, which is created later
    // and so is drawn over it.
    img_Mus->move(0, twipsToPixels(360));
    lab_MusTools = makeControl<QLabel>(pic_Mus, QStringLiteral("lab_MusTools"), QStringLiteral("<zoom>"));
    lab_MusTools->setFrameShape(QFrame::Panel);
    lab_MusTools->setAutoFillBackground(true);
    // The width of 800 is in pixels; only the height is converted from twips.
    lab_MusTools->setGeometry(0, 0, 800, twipsToPixels(390));

    sl_Zoom = makeControl<QSlider>(lab_MusTools, QStringLiteral("sl_Zoom"));
    sl_Zoom->setOrientation(Qt::Horizontal);
    // The zoom runs from 20 to 300 and starts at 110.
    sl_Zoom->setRange(20, 300);
    sl_Zoom->setValue(110);
    sl_Zoom->setFixedWidth(twipsToPixels(1500));
    txt_page = makeControl<QLineEdit>(lab_MusTools, QStringLiteral("txt_page"), QStringLiteral("1"));
    txt_page->setFixedWidth(30);
    upd_page = makeControl<QSpinBox>(lab_MusTools, QStringLiteral("upd_page"));
    upd_page->setRange(1, 999);
    upd_page->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // At 18 pixels wide, the spin box shows little more than its arrows.
    upd_page->setFixedWidth(18);
    chk_tabs = makeControl<QCheckBox>(lab_MusTools, QStringLiteral("chk_tabs"), QStringLiteral("Tab"));
    chk_cyril = makeControl<QCheckBox>(lab_MusTools, QStringLiteral("chk_cyril"), QStringLiteral("<useCyril>"));
    chk_pauseScore = makeControl<QCheckBox>(lab_MusTools, QStringLiteral("chk_pauseScore"), QStringLiteral("||"));
    bt_seeScore = makeControl<QPushButton>(lab_MusTools, QStringLiteral("bt_seeScore"), QStringLiteral("<updateScore>"));
    bt_seeScore->setToolTip(QStringLiteral("Ctrl-R"));
    img_playerMax = makeControl<QLabel>(lab_MusTools, QStringLiteral("img_playerMax"));
    QToolButton *help = addHelpButton(lab_MusTools);

    auto *row = new QHBoxLayout(lab_MusTools);
    row->setContentsMargins(0, 1, 2, 1);
    for (QWidget *widget : std::initializer_list<QWidget *>{sl_Zoom, txt_page, upd_page, chk_tabs, chk_cyril,
                                                            chk_pauseScore, bt_seeScore, img_playerMax, help})
        row->addWidget(widget);
    row->addStretch();

    // These children of pic_Mus stay outside the tool strip's layout; enterFullScreen and the
    // layout pass position them.
    img_fullScrn = makeControl<QLabel>(pic_Mus, QStringLiteral("img_fullScrn"));
    lst_Tabs = makeControl<QComboBox>(pic_Mus, QStringLiteral("lst_Tabs"));
    lst_Tabs->addItems({QStringLiteral("<noTabs>"), QStringLiteral("Instrument 1")});
    lst_Tabs->hide();
    scr_musH = makeControl<QScrollBar>(pic_Mus, QStringLiteral("scr_musH"));
    scr_musH->setOrientation(Qt::Horizontal);
    scr_musV = makeControl<QScrollBar>(pic_Mus, QStringLiteral("scr_musV"));
    scr_musV->setOrientation(Qt::Vertical);
}

// The window's design: the player, drone and mixer panels.

#include "mainwindow/f_main.h"

#include "controls/controlfactory.h"
#include "controls/curseurh.h"
#include "controls/elidedlabel.h"
#include "mainwindow/searchrowlayout.h"
#include "mainwindow/twipsgeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the three panels of the player area as children of the central widget: the player bar,
// the drone panel and the mixer panel. Each create method makes its controls through makeControl
// and makeArray with object names and appends indexed ones to member arrays, so that index i of
// each array belongs to the same row. The player and drone panels are laid out as a vertical
// column of horizontal rows built by addRow. The mixer instead uses fixed twips geometry. The
// drone and mixer panels are framed, fill their own background and start hidden.
const QString kGmToolTip = QStringLiteral("General MIDI Instruments ");
// This count is multiplied by the label font's average character width to give the title label's
// minimum width.
constexpr int kTunePlayMinimumChars = 10;   // the playing tune's title, cut beyond

// A row of controls; with a stretching one, it takes the room left over.
QHBoxLayout *addRow(QVBoxLayout *column, std::initializer_list<QWidget *> widgets, QWidget *stretching = nullptr)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget *widget : widgets)
        row->addWidget(widget, widget == stretching ? 1 : 0);
    // With no stretching widget, a trailing stretch takes the spare room, which packs the row to
    // the left.
    if (!stretching)
        row->addStretch();
    // Once added, the row is owned by the column; the pointer is returned for callers that add
    // more to it.
    column->addLayout(row);
    return row;
}

// Both ends of the range are inclusive, and the value starts at zero clamped into the range; for
// example, -12..12 starts at 0.
QSpinBox *makeUpDown(QWidget *parent, const QString &name, int minimum, int maximum)
{
    auto *upDown = makeControl<QSpinBox>(parent, name);
    upDown->setRange(minimum, maximum);
    return upDown;
}

// The list starts empty; the minimum contents length makes its size hints leave room for 12
// characters before any instruments are added.
QComboBox *makeInstrumentList(QWidget *parent, const QString &name)
{
    auto *list = makeControl<QComboBox>(parent, name);
    list->setToolTip(kGmToolTip);
    list->setMinimumContentsLength(12);
    return list;
}

// A line edit fixed at 40 pixels wide, for short numbers such as tempo, volume or pitch.
QLineEdit *makeShortBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = makeControl<QLineEdit>(parent, name, text);
    box->setFixedWidth(40);
    return box;
}

} // namespace

// Makes every player control before building the layout, because addRow needs the widgets to
// exist. lab_ttr is created on the central widget and is kept out of the panel's rows.
void f_main::createPlayerPanel()
{
    pic_Player = makeControl<QFrame>(centralWidget(), QStringLiteral("pic_Player"));
    QWidget *panel = pic_Player;
    // bt_Midi gets four buttons, 0..3, each with an indexed object name from memberName.
    for (int i = 0; i < 4; ++i)
        bt_Midi.append(makeControl<QToolButton>(panel, memberName(QStringLiteral("bt_Midi"), i)));
    // Two buttons captioned < and >, at indices 0 and 1 of bt_playNextPrev.
    bt_playNextPrev = makeArray<QToolButton>(panel, QStringLiteral("bt_playNextPrev"),
                                             {QStringLiteral("<"), QStringLiteral(">")});
    chk_Loop = makeControl<QCheckBox>(panel, QStringLiteral("chk_Loop"));
    // The order is fixed: label 0 goes before the tempo slider, 1 before the volume slider, 2
    // before the pitch box and 3 before the delay.
    lab_player = makeArray<QLabel>(panel, QStringLiteral("lab_player"),
                                   {QStringLiteral("<tempo>"), QStringLiteral("<volume>"),
                                    QStringLiteral("Pitch"), QStringLiteral("<delay>")});
    // Each pass appends one slider and its text box, so scr_Midi[i] and txt_midi[i] share an
    // index.
    for (int i = 0; i < 2; ++i) {
        auto *slider = makeControl<QSlider>(panel, memberName(QStringLiteral("scr_Midi"), i));
        slider->setOrientation(Qt::Horizontal);
        // Slider 0 spans 25..300 and starts at 100; slider 1 spans 0..100 and starts at 75.
        slider->setRange(i == 0 ? 25 : 0, i == 0 ? 300 : 100);
        slider->setValue(i == 0 ? 100 : 75);
        slider->setFixedWidth(70);
        scr_Midi.append(slider);
        txt_midi.append(makeShortBox(panel, memberName(QStringLiteral("txt_midi"), i), QStringLiteral("100")));
    }
    img_midiExt = makeControl<QLabel>(panel, QStringLiteral("img_midiExt"));
    // Hidden from the start; while hidden it takes no room in the first row.
    img_midiExt->hide();
    lab_tunePlay = makeControl<ElidedLabel>(panel, QStringLiteral("lab_tunePlay"));
    // For example, an average character width of 7 pixels gives a minimum width of 70 pixels.
    lab_tunePlay->setMinimumWidth(kTunePlayMinimumChars * lab_tunePlay->fontMetrics().averageCharWidth());

    // The progress slider keeps QSlider's default range and is disabled once the rows are built.
    scr_Progr = makeControl<QSlider>(panel, QStringLiteral("scr_Progr"));
    scr_Progr->setOrientation(Qt::Horizontal);
    lst_GMplayer = makeInstrumentList(panel, QStringLiteral("lst_GMplayer"));
    bt_gmDef = makeControl<QToolButton>(panel, QStringLiteral("bt_gmDef"), QStringLiteral("GM"));
    txt_pitchMain = makeShortBox(panel, QStringLiteral("txt_pitchMain"), QStringLiteral("0"));
    // The pitch up-down spans -12..12 and starts at 0, which matches the text box beside it.
    upd_pitchMain = makeUpDown(panel, QStringLiteral("upd_pitchMain"), -12, 12);
    chk_noChords = makeControl<QCheckBox>(panel, QStringLiteral("chk_noChords"), QStringLiteral("\"Am\""));
    chk_noGrace = makeControl<QCheckBox>(panel, QStringLiteral("chk_noGrace"), QStringLiteral("{g}"));
    chk_noRepeats = makeControl<QCheckBox>(panel, QStringLiteral("chk_noRepeats"), QStringLiteral(":|:"));
    lab_delay = makeControl<QLabel>(panel, QStringLiteral("lab_delay"), QStringLiteral("0"));
    // The delay spans 0..10 and starts at 0, like lab_delay's caption.
    ud_Delay = makeUpDown(panel, QStringLiteral("ud_Delay"), 0, 10);
    chk_keepDelay = makeControl<QCheckBox>(panel, QStringLiteral("chk_keepDelay"), QStringLiteral("- - -"));
    chk_seeDrone = makeControl<QCheckBox>(panel, QStringLiteral("chk_seeDrone"), QStringLiteral("Drone"));
    chk_seeMix = makeControl<QCheckBox>(panel, QStringLiteral("chk_seeMix"), QStringLiteral("Mix"));

    // Passing the panel to the constructor installs this column as the panel's layout.
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);
    QToolButton *help = addHelpButton(panel);
    // In the first row lab_tunePlay is the stretching widget, so it absorbs any extra width and
    // the row gets no trailing stretch.
    addRow(column, {bt_Midi[0], bt_Midi[1], bt_Midi[2], bt_Midi[3], bt_playNextPrev[0], bt_playNextPrev[1],
                    chk_Loop, lab_player[0], scr_Midi[0], txt_midi[0], lab_player[1], scr_Midi[1],
                    txt_midi[1], img_midiExt, lab_tunePlay, chk_seeDrone, chk_seeMix, help}, lab_tunePlay);
    addRow(column, {scr_Progr});
    addRow(column, {lst_GMplayer, bt_gmDef, lab_player[2], txt_pitchMain, upd_pitchMain, chk_noChords,
                    chk_noGrace, chk_noRepeats, lab_player[3], lab_delay, ud_Delay, chk_keepDelay});
    scr_Progr->setEnabled(false);

    // The title label's parent is the central widget, not pic_Player, so none of the panel's rows
    // holds it.
    lab_ttr = makeControl<ElidedLabel>(centralWidget(), QStringLiteral("lab_ttr"));
    lab_ttr->setAlignment(Qt::AlignCenter);
}

// Builds a header row, three drone rows, a pitch and volume row and a row for naming, storing and
// deleting drones, then sizes the panel to its contents and hides it.
void f_main::createDronePanel()
{
    pic_drone = makeControl<QFrame>(centralWidget(), QStringLiteral("pic_drone"));
    QWidget *panel = pic_drone;
    // pic_drone is a QFrame already; the cast reaches QFrame's frame shape through the QWidget
    // pointer.
    static_cast<QFrame *>(panel)->setFrameShape(QFrame::Panel);
    // Fills the panel's background with the palette colour instead of showing what lies beneath
    // it.
    panel->setAutoFillBackground(true);
    lab_drone.append(makeControl<QLabel>(panel, memberName(QStringLiteral("lab_drone"), 0), QStringLiteral("<droneGen>")));
    chk_Bourdon = makeControl<QCheckBox>(panel, QStringLiteral("chk_Bourdon"), QStringLiteral("<on>"));
    chk_linkDrone = makeControl<QCheckBox>(panel, QStringLiteral("chk_linkDrone"), QStringLiteral("<linkDrone>"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(4, 2, 4, 2);
    QToolButton *help = addHelpButton(panel);
    img_drone = makeControl<QLabel>(panel, QStringLiteral("img_drone"));
    // A 16 by 16 close icon from the desktop theme; the pixmap is empty if the theme has no such
    // icon.
    img_drone->setPixmap(QIcon::fromTheme(QStringLiteral("window-close")).pixmap(16, 16));
    img_drone->setCursor(Qt::PointingHandCursor);
    addRow(column, {lab_drone[0], chk_Bourdon, chk_linkDrone, help, img_drone});
    // Three drone rows. Index i ties together chk_drone, lst_droneNote, lst_GMdrone and scr_drone,
    // and every drone starts ticked.
    for (int i = 0; i < 3; ++i) {
        chk_drone.append(makeControl<QCheckBox>(panel, memberName(QStringLiteral("chk_drone"), i)));
        lst_droneNote.append(makeControl<QComboBox>(panel, memberName(QStringLiteral("lst_droneNote"), i)));
        lst_GMdrone.append(makeInstrumentList(panel, memberName(QStringLiteral("lst_GMdrone"), i)));
        auto *volume = makeControl<CurseurH>(panel, memberName(QStringLiteral("scr_drone"), i));
        // 127 is the top of the 7-bit MIDI value range.
        volume->setMax(127);
        // The 1575-twip width is also given to sl_droneVol below, so the volume controls line up
        // in one column.
        volume->setFixedSize(twipsToPixels(1575), twipsToPixels(255));
        scr_drone.append(volume);
        chk_drone[i]->setChecked(true);
        addRow(column, {chk_drone[i], lst_droneNote[i], lst_GMdrone[i], volume});
    }
    chk_pitch = makeControl<QCheckBox>(panel, QStringLiteral("chk_pitch"), QStringLiteral("Pitch -2"));
    Label1 = makeControl<QLabel>(panel, QStringLiteral("Label1"), QStringLiteral("Pitch"));
    txt_pitchDrone = makeShortBox(panel, QStringLiteral("txt_pitchDrone"), QStringLiteral("0"));
    upd_pitchDrone = makeUpDown(panel, QStringLiteral("upd_pitchDrone"), -12, 12);
    sl_droneVol = makeControl<QSlider>(panel, QStringLiteral("sl_droneVol"));
    sl_droneVol->setOrientation(Qt::Horizontal);
    sl_droneVol->setRange(0, 100);
    // Arrow and page keys both move by 5; a tick every 10 over 0..100 gives eleven marks.
    sl_droneVol->setSingleStep(5);
    sl_droneVol->setPageStep(5);
    sl_droneVol->setTickInterval(10);
    sl_droneVol->setTickPosition(QSlider::TicksBelow);
    sl_droneVol->setValue(50);
    sl_droneVol->setFixedWidth(twipsToPixels(1575));
    addRow(column, {chk_pitch, Label1, txt_pitchDrone, upd_pitchDrone, sl_droneVol});
    lst_droneNames = makeControl<QComboBox>(panel, QStringLiteral("lst_droneNames"));
    // The name box is editable, and NoInsert keeps typed names out of the list unless code adds
    // them.
    lst_droneNames->setEditable(true);
    lst_droneNames->setInsertPolicy(QComboBox::NoInsert);
    lst_droneNames->setEditText(QStringLiteral("NewDrone"));
    lst_droneNames->setMinimumContentsLength(12);
    bt_memDrone = makeControl<QPushButton>(panel, QStringLiteral("bt_memDrone"), QStringLiteral("<memDrone>"));
    // Store and delete start disabled.
    bt_memDrone->setEnabled(false);
    bt_delDrone = makeControl<QPushButton>(panel, QStringLiteral("bt_delDrone"), QStringLiteral("X"));
    bt_delDrone->setEnabled(false);
    addRow(column, {lst_droneNames, bt_memDrone, bt_delDrone});
    // The panel is sized to its layout's hint before it is hidden.
    panel->adjustSize();
    panel->hide();
}

// Uses absolute twips geometry instead of a layout. It makes the title and only row 0 of slider
// and label, and starts hidden.
void f_main::createMixerPanel()
{
    pic_Mix = makeControl<QFrame>(centralWidget(), QStringLiteral("pic_Mix"));
    static_cast<QFrame *>(pic_Mix)->setFrameShape(QFrame::Panel);
    pic_Mix->setAutoFillBackground(true);
    lab_voiceMixer = makeControl<QLabel>(pic_Mix, QStringLiteral("lab_voiceMixer"), QStringLiteral("<voiceMixer>"));
    setGeometryTwips(lab_voiceMixer, 60, 0, 2000, 240);

    // Row 0; stage 9 makes the other 16 from it.
    auto *slider = makeControl<CurseurH>(pic_Mix, memberName(QStringLiteral("scr_Mix"), 0));
    slider->setMin(0);
    slider->setMax(100);
    slider->setCursWidth(160);
    slider->setBackColor(QColor(0x40, 0x40, 0x40));
    slider->setBorderStyle(0);
    slider->setValue(100);
    // The slider starts full at 100 and disabled.
    slider->setEnabled(false);
    // The top comes from MixerLayout::rowTop(0), so rows placed with rowTop(i) line up under it at
    // the same left, width and height.
    setGeometryTwips(slider, MixerLayout::kSliderLeft, MixerLayout::rowTop(0), MixerLayout::kSliderWidth,
                     MixerLayout::kRowHeight);
    scr_Mix.append(slider);
    auto *label = makeControl<QLabel>(pic_Mix, memberName(QStringLiteral("lab_mix"), 0), QStringLiteral("0"));
    // The label shares the row's top and height, is 300 twips wide and is captioned with the row
    // index.
    setGeometryTwips(label, MixerLayout::kLabelLeft, MixerLayout::rowTop(0), 300, MixerLayout::kRowHeight);
    lab_mix.append(label);
    // The panel is 2100 twips wide; its height comes from MixerLayout::panelHeight rather than
    // from the single row made here.
    pic_Mix->resize(twipsToPixels(2100), twipsToPixels(MixerLayout::panelHeight()));
    pic_Mix->hide();
}

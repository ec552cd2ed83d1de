/*
 * Builds and wires the playback side of the main window. createPlayer packs the player widgets
 * into a PlayerControls bundle, makes the transport and the play source over the shared soft
 * synth, and builds the player. It then calls createDroneAndKeyboard, which does the same for the
 * drone and the keyboard, each with its own MidiOut on that synth. The player must exist before
 * the drone and keyboard are made, and the drone before its signals are linked to the player. The
 * remaining methods handle menu and button commands, and a drop filter starts the current tune
 * when a library tune is dropped on a player button.
 */
#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/windowontop.h"
#include "editor/abceditor.h"
#include "library/library.h"
#include "mainwindow/librarytreehandlers.h"
#include "mainwindow/mainplaysource.h"
#include "platform/midiout.h"
#include "platform/miditransport.h"
#include "platform/softsynth.h"
#include "player/dronecontroller.h"
#include "player/f_metro.h"
#include "player/f_tempo.h"
#include "player/fileplayer.h"
#include "player/keyboardcontroller.h"
#include "player/midiexport.h"
#include "player/midisavedialog.h"
#include "player/playbacksynth.h"
#include "player/playercontroller.h"
#include "search/tunelistcontroller.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// A tune dragged from the library tree and let go on a player button. The
// panel takes the drop: a disabled button passes its drags to it.
class TuneDropFilter : public QObject
{
public:
    // Parented to the panel, so it is deleted with it. It turns on drops and watches the panel's
    // events.
    TuneDropFilter(QWidget *panel, QList<QToolButton *> buttons, std::function<void()> dropped)
        : QObject(panel), m_panel(panel), m_buttons(std::move(buttons)), m_dropped(std::move(dropped))
    {
        panel->setAcceptDrops(true);
        panel->installEventFilter(this);
    }

    // Only drag enter, drag move and drop on the panel are handled; every such event is consumed,
    // whether accepted or ignored.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool isDrag = event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove;
        if (watched != m_panel || (!isDrag && event->type() != QEvent::Drop))
            return QObject::eventFilter(watched, event);
        auto *drop = static_cast<QDropEvent *>(event);
        // A drag without the tune format, or one not over a button, is refused, so the cursor
        // shows no drop there.
        if (!drop->mimeData()->hasFormat(LibraryTreeHandlers::tuneMimeType()) || !isOverAButton(drop->position())) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // Drag events only accept; the callback runs only for the real drop.
        if (!isDrag)
            m_dropped();
        return true;
    }

private:
    // geometry() is in the parent's coordinates while the position is in the panel's, so this test
    // matches only buttons that are direct children of the panel.
    bool isOverAButton(const QPointF &position) const
    {
        return std::any_of(m_buttons.cbegin(), m_buttons.cend(), [&](const QToolButton *button) {
            return button->geometry().contains(position.toPoint());
        });
    }

    QWidget *m_panel;
    QList<QToolButton *> m_buttons;
    std::function<void()> m_dropped;
};

} // namespace

// The synth starts loading its sound font here, so that the first Play
// rarely waits for it. Needs the mixer rows and the instrument list.
void f_main::createPlayer()
{
    // The transport here and the drone and keyboard outputs later all drive the one synth returned
    // by playbackSynth().
    SoftSynth &synth = playbackSynth();
    m_transport = std::make_unique<MidiTransport>(synth);
    m_playSource = std::make_unique<MainPlaySource>(*this);

    PlayerControls controls;
    controls.pic_Player = pic_Player;
    controls.bt_Midi = {bt_Midi.begin(), bt_Midi.end()};
    controls.scr_Midi = {scr_Midi.begin(), scr_Midi.end()};
    controls.txt_midi = txt_midi;
    controls.scr_Progr = scr_Progr;
    controls.pic_Mix = pic_Mix;
    controls.scr_Mix = scr_Mix;
    controls.chk_seeMix = chk_seeMix;
    controls.chk_Loop = chk_Loop;
    controls.chk_noChords = chk_noChords;
    controls.chk_noGrace = chk_noGrace;
    controls.chk_noRepeats = chk_noRepeats;
    controls.chk_keepDelay = chk_keepDelay;
    controls.txt_pitchMain = txt_pitchMain;
    controls.lst_GMplayer = lst_GMplayer;
    controls.lab_tunePlay = lab_tunePlay;
    controls.lab_delay = lab_delay;
    controls.ud_Delay = ud_Delay;
    controls.bt_gmDef = bt_gmDef;
    controls.bt_winVol = {bt_winVol.begin(), bt_winVol.end()};
    controls.lab_tempoID = lab_player[0];   // the tempo caption beside its slider
    controls.img_midiExt = img_midiExt;
    // The controller takes the play source, synth and transport by reference, so they are made
    // first.
    m_player = std::make_unique<PlayerController>(controls, *m_playSource, synth, *m_transport);
    setMainPlayer(m_player.get());
    createDroneAndKeyboard();
    // m_drone is only set by createDroneAndKeyboard just above, so these connections need that
    // call to come first.
    connect(m_player.get(), &PlayerController::stopped, m_drone.get(), &DroneController::switchOff);
    connect(m_drone.get(), &DroneController::soundStarted, m_player.get(), &PlayerController::showAudioWarningOnce);
    // When the file player moves to a tune, the callback selects it in the tree through
    // SimulerNodeClick.
    m_filePlayer = std::make_unique<FilePlayer>(m_library->store(), *m_player,
                                                [this](const QString &tuneKey) { SimulerNodeClick(tuneKey); });
    m_midiSaveDialog = std::make_unique<MidiFileSaveDialog>(this);
    connectPlayerCommands();
}

// After the instrument lists are filled and the drone's notes chosen.
void f_main::createDroneAndKeyboard()
{
    SoftSynth &synth = playbackSynth();
    m_droneOutput = std::make_unique<MidiOut>(synth);
    m_keyboardOutput = std::make_unique<MidiOut>(synth);

    DroneControls drone;
    drone.pic_drone = pic_drone;
    drone.chk_Bourdon = chk_Bourdon;
    drone.chk_drone = {chk_drone.begin(), chk_drone.end()};
    drone.lst_GMdrone = lst_GMdrone;
    drone.lst_droneNote = lst_droneNote;
    drone.scr_drone = scr_drone;
    drone.sl_droneVol = sl_droneVol;
    drone.txt_pitchDrone = txt_pitchDrone;
    drone.upd_pitchDrone = upd_pitchDrone;
    drone.chk_pitch = chk_pitch;
    drone.chk_linkDrone = chk_linkDrone;
    drone.lst_droneNames = lst_droneNames;
    drone.bt_memDrone = bt_memDrone;
    drone.bt_delDrone = bt_delDrone;
    drone.chk_seeDrone = chk_seeDrone;
    drone.img_drone = img_drone;
    drone.pic_clavier = pic_clavier;
    drone.pic_Player = pic_Player;
    m_drone = std::make_unique<DroneController>(drone, *m_droneOutput);

    KeyboardControls keys;
    keys.pic_clavier = pic_clavier;
    keys.Tch = Tch;
    keys.lab_noteLat = lab_noteLat;
    keys.lst_armure = lst_armure;
    keys.chk_armure = chk_armure;
    keys.chk_writeNote = chk_writeNote;
    keys.txt_ABC = txt_ABC;
    // The first callback fills the keyboard's note names; the second types a played note into the
    // editor.
    m_keyboard = std::make_unique<KeyboardController>(
        keys, *m_keyboardOutput,
        [this](const QStringList &abcNames, const QStringList &latinNames) { RemplirNotesClavier(abcNames, latinNames); },
        [this](const QString &note) { typePlayedNote(note); });
    setMainKeyboard(m_keyboard.get());
}

// Red, as typed by the keyboard; the colouring leaves it so until the line
// is coloured again.
void f_main::typePlayedNote(const QString &note)
{
    txt_ABC->setSelColor(QColor(255, 0, 0));
    // The colouring flag is off only while the note is inserted, so the red set just above is
    // kept. It is then turned back on for later edits.
    gColoringOn = false;
    txt_ABC->setSelText(note);
    gColoringOn = true;
}

// Only index 2 (tempo) and index 4 (metronome) have windows. Each is made once on first use and
// reused after; any other index does nothing.
void f_main::showLiveMidiWindow(int index)
{
    QWidget *window = nullptr;
    if (index == 2) {
        if (!m_tempoWindow)
            m_tempoWindow = new f_tempo(this, helpIcon());
        window = m_tempoWindow;
    } else if (index == 4) {
        if (!m_metroWindow)
            m_metroWindow = new f_metro(this, playbackSynth());
        window = m_metroWindow;
    }
    if (!window)
        return;
    showInFront(window);
}

// Whichever player button takes the drop, the current tune starts, or
// stops when one plays.
void f_main::connectPlayerCommands()
{
    for (int index = 0; index < bt_playNextPrev.size(); ++index)
        connect(bt_playNextPrev[index], &QToolButton::clicked, this, [this, index] { bt_playNextPrev_Click(index); });
    connect(bt_playLst, &QToolButton::clicked, this, &f_main::bt_playLst_Click);
    new TuneDropFilter(pic_Player, bt_Midi, [this] { m_player->mnu_playTune_Click(); });
}

QString f_main::ExportToMidi(const QString &source, const QString &outFile)
{
    // A new exporter is built for each call, over the library, the save dialog and the current
    // editor text. Both menu handlers pass an empty output file.
    MidiExport exporter(*m_library, *m_midiSaveDialog, txt_ABC->Text());
    return exporter.ExportToMidi(source, outFile);
}

void f_main::mnu_exportTuneVersMidi_Click()
{
    if (const QString result = ExportToMidi(gKTuneCur, {}); !result.isEmpty())
        AfficherMessage(result);
}

void f_main::mnu_exportFichVersMIDI_Click()
{
    if (const QString result = ExportToMidi(gKFileCur, {}); !result.isEmpty())
        AfficherMessage(result);
}

void f_main::mnu_midiExt_Click()
{
    // An empty path means no file was chosen, and nothing plays.
    if (const QString path = chooseMidiFileToPlay(this); !path.isEmpty())
        m_player->playOutsideFile(path);
}

void f_main::bt_playNextPrev_Click(int index)
{
    // Focus moves to the player panel first, even when there is no current tune.
    pic_Player->setFocus();
    if (gKTuneCur.isEmpty())
        return;
    // Playback stops before the move. At the first or last tune there is no sibling, so playback
    // stays stopped and the selection is unchanged.
    m_player->bt_Midi_Click(PlayerController::StopButton, true);
    const LibraryNode *tune = m_library->store().node(gKTuneCur);
    const LibraryNode *sibling = !tune ? nullptr : index == 0 ? tune->previous() : tune->next();
    if (!sibling)
        return;
    SimulerNodeClick(sibling->key);
    m_player->mnu_playTune_Click();
}

void f_main::bt_playLst_Click()
{
    // An empty list shows an information message instead of playing.
    if (lst_set->topLevelItemCount() == 0) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<emptyChoiceLst>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Information);
        return;
    }
    m_tuneList->mnu_playLst_Click();
}

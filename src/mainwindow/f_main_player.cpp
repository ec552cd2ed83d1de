#include "mainwindow/f_main.h"

#include "mainwindow/mainplaysource.h"
#include "platform/miditransport.h"
#include "player/playbacksynth.h"
#include "player/playercontroller.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

// The synth starts loading its sound font here, so that the first Play
// rarely waits for it. Needs the mixer rows and the instrument list.
void f_main::createPlayer()
{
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
    m_player = std::make_unique<PlayerController>(controls, *m_playSource, synth, *m_transport);
    connect(m_player.get(), &PlayerController::stopped, chk_Bourdon, [this] { chk_Bourdon->setChecked(false); });
    setMainPlayer(m_player.get());
}

#pragma once

#include "controls/curseurh.h"
#include "platform/midiout.h"
#include "player/dronecontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStringList>
#include <QWidget>

// A MIDI output that records each message sent while it is open, written
// as in the drone's table: "0xCF 19", "0x9F 38 127".
class FakeMidiOut : public MidiOutDevice
{
public:
    int openResult = kNoError;
    int opens = 0;
    int closes = 0;
    QStringList sent;

    int open() override;
    int sendShortMessage(quint32 message) override;
    void close() override;
    bool isOpen() const override { return m_open; }

    // The notes of the note-on messages sent.
    QList<int> notesOn() const;

private:
    bool m_open = false;
};

// The drone panel as the main window builds it: lists filled, notes at
// positions 2, 9 and 21, instruments 19, 97 and 42, volumes 127, 90, 70.
class TestDronePanel
{
public:
    TestDronePanel();
    DroneControls controls();

    QWidget pic_drone, pic_clavier, pic_Player;
    QCheckBox chk_Bourdon, chk_pitch, chk_linkDrone, chk_seeDrone;
    QCheckBox chk_drone[3];
    QComboBox lst_GMdrone[3], lst_droneNote[3];
    CurseurH scr_drone[3];
    QSlider sl_droneVol;
    QLineEdit txt_pitchDrone;
    QSpinBox upd_pitchDrone;
    QComboBox lst_droneNames;
    QCheckBox bt_memDrone, bt_delDrone;
    QLabel img_drone;
};

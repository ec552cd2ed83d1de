#pragma once

#include "player/drone.h"

#include <QList>
#include <QObject>

class CurseurH;
class MidiOutDevice;
class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QEvent;
class QLineEdit;
class QSpinBox;
class QWidget;

// The drone panel's controls, owned by the main window.
struct DroneControls
{
    QWidget *pic_drone = nullptr;
    QAbstractButton *chk_Bourdon = nullptr;     // the drone's switch
    QList<QAbstractButton *> chk_drone;          // voice i takes part
    QList<QComboBox *> lst_GMdrone;              // instrument of voice i
    QList<QComboBox *> lst_droneNote;            // note of voice i, 50 entries
    QList<CurseurH *> scr_drone;                 // volume of voice i, 0-127
    QAbstractSlider *sl_droneVol = nullptr;      // master volume, 0-100
    QLineEdit *txt_pitchDrone = nullptr;         // transposition in semitones
    QSpinBox *upd_pitchDrone = nullptr;          // its up-down
    QAbstractButton *chk_pitch = nullptr;        // two semitones lower
    QAbstractButton *chk_linkDrone = nullptr;    // the voices' notes move together
    QComboBox *lst_droneNames = nullptr;         // preset name, editable
    QAbstractButton *bt_memDrone = nullptr;
    QAbstractButton *bt_delDrone = nullptr;
    QAbstractButton *chk_seeDrone = nullptr;     // shows the panel
    QWidget *img_drone = nullptr;                // a click closes the panel
    QWidget *pic_clavier = nullptr;              // the keyboard, shown while a tune is edited
    QWidget *pic_Player = nullptr;               // takes the focus from the panel's switch
};

// The drone generator of the drone panel. The user's signals and the code
// that changes a control both run its handlers: setting chk_Bourdon to 0
// (Stop, edit mode) switches the drone off; a preset load that changes a
// voice switch restarts it, a changed note or instrument only records it.
class DroneController : public QObject
{
    Q_OBJECT

public:
    DroneController(const DroneControls &controls, MidiOutDevice &output, QObject *parent = nullptr);

    bool isSounding() const;
    // Unticks the switch, which switches the drone off.
    void switchOff();

    void chk_Bourdon_Click();
    void chk_drone_Click(int index);
    void chk_pitch_Click();
    // The user chose an instrument for voice index.
    void lst_GMdrone_Click(int index);
    // The note of voice index changed: by the user, or by the program (the
    // window's construction, a preset, a linked move), which only records it.
    void lst_droneNote_Click(int index, bool byUser);
    void txt_pitchDrone_Change();
    // The user moved the volume of voice index.
    void scr_drone_Change(int index);
    void sl_droneVol_Change();
    void bt_memDrone_Click();
    // The user chose the preset of entry index.
    void lst_droneNames_Click(int index);
    // The user typed into the preset name.
    void lst_droneNames_Change();
    void bt_delDrone_Click();
    void chk_seeDrone_Click();
    void img_drone_Click();

signals:
    // The drone was switched on and sounds.
    void soundStarted();

protected:
    // img_drone's clicks, the name box's focus and Enter.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectControls();
    void connectVoices();
    void connectPresets();
    void switchOn();
    void restart();
    void restartWhenSounding();
    DroneVoices voices() const;
    void sendVolume(int voice);
    bool moveLinkedNotes(int index, int delta);
    bool applyPreset(const DronePresets::Lines &lines);
    bool applyPresetValue(int voice, int field, int value);
    QString presetPath(const QString &name) const;

    DroneControls m_ui;
    MidiOutDevice &m_output;
    QList<int> m_noteTags;   // each note list's last position
};

/*
 * Test doubles for the MIDI layer. FakeMidiOut turns each packed short message into a line of text
 * in sent while it is open, and counts opens and closes. TestDronePanel owns the drone widgets,
 * fills them as the main window does, and lends them to a DroneController through controls().
 */
#include "livemidifixture.h"

using namespace Qt::StringLiterals;

// A failed open, set through openResult, leaves the device closed, so later sends are refused with
// kNotOpen.
int FakeMidiOut::open()
{
    ++opens;
    m_open = openResult == kNoError;
    return openResult;
}

int FakeMidiOut::sendShortMessage(quint32 message)
{
    if (!m_open)
        return kNotOpen;
    // Bytes are packed low first: 0x7F269F gives status 0x9F, data1 38 and data2 127, written as
    // "0x9F 38 127".
    const int status = message & 0xFF;
    const int data1 = (message >> 8) & 0xFF;
    const int data2 = (message >> 16) & 0xFF;
    // Program change (0xC_) and channel pressure (0xD_) carry one data byte, so data2 is left out,
    // as in "0xCF 19".
    const bool twoBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0;
    // toUpper makes the hex digits upper case but also the prefix, which replace turns back to
    // "0x".
    QString text = u"0x%1 %2"_s.arg(status, 2, 16, QChar(u'0')).arg(data1).toUpper().replace(u"0X"_s, u"0x"_s);
    if (!twoBytes)
        text += u' ' + QString::number(data2);
    sent << text;
    return kNoError;
}

void FakeMidiOut::close()
{
    // Only closing an open device counts, so a second close adds nothing.
    if (m_open)
        ++closes;
    m_open = false;
}

QList<int> FakeMidiOut::notesOn() const
{
    QList<int> notes;
    for (const QString &message : sent) {
        // Any status 0x9_ counts as a note-on, whatever the channel; the note is the second field.
        if (message.startsWith(u"0x9"_s))
            notes << message.section(u' ', 1, 1).toInt();
    }
    return notes;
}

TestDronePanel::TestDronePanel()
{
    const int notes[] = {2, 9, 21};
    const int instruments[] = {19, 97, 42};
    const int volumes[] = {127, 90, 70};
    for (int voice = 0; voice < 3; ++voice) {
        // The lists are filled before their indices are set, so positions 2, 9 and 21 and programs
        // 19, 97 and 42 exist in them.
        for (int program = 0; program < 128; ++program)
            lst_GMdrone[voice].addItem(u"GM %1"_s.arg(program));
        for (int position = 0; position < 50; ++position)
            lst_droneNote[voice].addItem(u"note %1"_s.arg(position));
        lst_GMdrone[voice].setCurrentIndex(instruments[voice]);
        lst_droneNote[voice].setCurrentIndex(notes[voice]);
        scr_drone[voice].setMax(127);
        scr_drone[voice].setValue(qint16(volumes[voice]));
        chk_drone[voice].setChecked(true);
    }
    sl_droneVol.setRange(0, 100);
    sl_droneVol.setValue(50);
    txt_pitchDrone.setText(u"0"_s);
    upd_pitchDrone.setRange(-12, 12);
    lst_droneNames.setEditable(true);
    lst_droneNames.setEditText(u"NewDrone"_s);
    bt_memDrone.setEnabled(false);
    bt_delDrone.setEnabled(false);
    pic_drone.hide();
    pic_clavier.hide();
}

DroneControls TestDronePanel::controls()
{
    // The pointers lead into this panel, which must outlive the DroneControls and any controller
    // using them; the per-voice lists go in voice order 0 to 2.
    DroneControls c;
    c.pic_drone = &pic_drone;
    c.chk_Bourdon = &chk_Bourdon;
    for (int voice = 0; voice < 3; ++voice) {
        c.chk_drone << &chk_drone[voice];
        c.lst_GMdrone << &lst_GMdrone[voice];
        c.lst_droneNote << &lst_droneNote[voice];
        c.scr_drone << &scr_drone[voice];
    }
    c.sl_droneVol = &sl_droneVol;
    c.txt_pitchDrone = &txt_pitchDrone;
    c.upd_pitchDrone = &upd_pitchDrone;
    c.chk_pitch = &chk_pitch;
    c.chk_linkDrone = &chk_linkDrone;
    c.lst_droneNames = &lst_droneNames;
    c.bt_memDrone = &bt_memDrone;
    c.bt_delDrone = &bt_delDrone;
    c.chk_seeDrone = &chk_seeDrone;
    c.img_drone = &img_drone;
    c.pic_clavier = &pic_clavier;
    c.pic_Player = &pic_Player;
    return c;
}

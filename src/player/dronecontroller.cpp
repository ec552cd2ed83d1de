/*
 * Ties the drone panel's widgets to a MidiOutDevice. chk_Bourdon's check state is the drone's
 * on/off state: checking it opens the output and sends Drone::switchOnMessages built from
 * voices(), and unchecking it closes the output. restart() turns it off and then on, so a change
 * is sounded by sending everything again. m_noteTags keeps each note list's last accepted
 * position, which gives a linked move its step. Presets are saved and loaded through DronePresets,
 * and loading sets every value through its control.
 */
#include "player/dronecontroller.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/usernames.h"
#include "controls/curseurh.h"
#include "platform/midiout.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "player/midierrorbox.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// The transposition field is clamped to ±12 semitones.
constexpr int kTranspositionLimit = 12;
// The edit text left in the preset box after a delete.
const QString kNewPresetName = u"NewDrone"_s;

QString msg(const QString &key)
{
    return GetLangString(u"Msg"_s, key);
}
} // namespace

DroneController::DroneController(const DroneControls &controls, MidiOutDevice &output, QObject *parent)
    : QObject(parent), m_ui(controls), m_output(output)
{
    // Seeds m_noteTags with one position per voice, in the lists' order.
    for (QComboBox *notes : std::as_const(m_ui.lst_droneNote))
        m_noteTags << notes->currentIndex();
    // With NoInsert, Enter does not add the typed name to the list; bt_memDrone_Click adds it only
    // after a successful save.
    m_ui.lst_droneNames->setInsertPolicy(QComboBox::NoInsert);
    connectControls();
}

void DroneController::connectControls()
{
    connect(m_ui.chk_Bourdon, &QAbstractButton::toggled, this, &DroneController::chk_Bourdon_Click);
    connect(m_ui.chk_pitch, &QAbstractButton::toggled, this, &DroneController::chk_pitch_Click);
    connect(m_ui.txt_pitchDrone, &QLineEdit::textChanged, this, &DroneController::txt_pitchDrone_Change);
    // The spin box writes into the text field, whose change handler does the clamping and the
    // restart.
    connect(m_ui.upd_pitchDrone, &QSpinBox::valueChanged, this,
            [this](int semitones) { m_ui.txt_pitchDrone->setText(QString::number(semitones)); });
    connect(m_ui.sl_droneVol, &QAbstractSlider::valueChanged, this, &DroneController::sl_droneVol_Change);
    connect(m_ui.chk_seeDrone, &QAbstractButton::toggled, this, &DroneController::chk_seeDrone_Click);
    // eventFilter turns the image's mouse release into img_drone_Click.
    m_ui.img_drone->installEventFilter(this);
    connectVoices();
    connectPresets();
}

// A list's activated() is the user's choice alone; the program's changes
// call the handlers themselves.
void DroneController::connectVoices()
{
    for (int voice = 0; voice < Drone::kVoiceCount; ++voice) {
        connect(m_ui.chk_drone[voice], &QAbstractButton::toggled, this, [this, voice] { chk_drone_Click(voice); });
        connect(m_ui.lst_GMdrone[voice], &QComboBox::activated, this, [this, voice] { lst_GMdrone_Click(voice); });
        connect(m_ui.lst_droneNote[voice], &QComboBox::activated, this,
                [this, voice] { lst_droneNote_Click(voice, true); });
        const auto moved = [this, voice] { scr_drone_Change(voice); };
        connect(m_ui.scr_drone[voice], &CurseurH::changed, this, moved);
        connect(m_ui.scr_drone[voice], &CurseurH::scrolled, this, moved);
    }
}

void DroneController::connectPresets()
{
    connect(m_ui.bt_memDrone, &QAbstractButton::clicked, this, &DroneController::bt_memDrone_Click);
    connect(m_ui.bt_delDrone, &QAbstractButton::clicked, this, &DroneController::bt_delDrone_Click);
    connect(m_ui.lst_droneNames, &QComboBox::activated, this, &DroneController::lst_droneNames_Click);
    connect(m_ui.lst_droneNames->lineEdit(), &QLineEdit::textEdited, this, &DroneController::lst_droneNames_Change);
    m_ui.lst_droneNames->lineEdit()->installEventFilter(this);
}

bool DroneController::eventFilter(QObject *watched, QEvent *event)
{
    // There is no return here, so the image's events still get their normal handling.
    if (watched == m_ui.img_drone && event->type() == QEvent::MouseButtonRelease)
        img_drone_Click();
    if (watched != m_ui.lst_droneNames->lineEdit())
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_ui.lst_droneNames->lineEdit(), &QLineEdit::selectAll);
    // The cast is used only once the type is known to be KeyPress.
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
    if (!enter)
        return QObject::eventFilter(watched, event);
    // Enter is consumed even when saving is disabled, so the combo box never acts on it.
    if (m_ui.bt_memDrone->isEnabled())
        bt_memDrone_Click();
    return true;
}

bool DroneController::isSounding() const
{
    return m_ui.chk_Bourdon->isChecked();
}

void DroneController::switchOff()
{
    // Unchecking emits toggled, which runs chk_Bourdon_Click and closes the output.
    m_ui.chk_Bourdon->setChecked(false);
}

void DroneController::chk_Bourdon_Click()
{
    if (isSounding()) {
        switchOn();
        return;
    }
    m_output.close();
    // A flag shared with the rest of the program: 1 while the drone's output is open.
    gMidiOutDrone = 0;
}

// The drone and the keyboard never sound together: while a tune is edited
// the switch goes back off.
void DroneController::switchOn()
{
    // A visible on-screen keyboard means the drone may not sound.
    if (!m_ui.pic_clavier->isHidden()) {
        switchOff();
        Prompter::instance().message(msg(u"<noDrone>"_s), Prompter::Buttons::Ok, Prompter::Icon::Information);
        m_ui.chk_seeDrone->setChecked(false);
        return;
    }
    // An open failure is reported but does not stop the steps below: the flag records whether the
    // output is open, and soundStarted is emitted only when it is.
    if (const int opened = m_output.open(); opened != MidiOutDevice::kNoError)
        DisplayErrMidi(opened, u"Context: Drone ON > midiOutOpen"_s);
    gMidiOutDrone = m_output.isOpen() ? 1 : 0;
    const int offset = Drone::noteOffset(m_ui.txt_pitchDrone->text(), m_ui.chk_pitch->isChecked());
    for (const quint32 message : Drone::switchOnMessages(voices(), m_ui.sl_droneVol->value(), offset))
        m_output.sendShortMessage(message);
    if (m_output.isOpen())
        emit soundStarted();
}

void DroneController::restart()
{
    // When already unchecked, setChecked(false) emits nothing and the next line simply switches
    // the drone on. When checked, the output is closed and opened again, and all messages are sent
    // afresh.
    switchOff();
    m_ui.chk_Bourdon->setChecked(true);
}

void DroneController::restartWhenSounding()
{
    if (isSounding())
        restart();
}

DroneVoices DroneController::voices() const
{
    DroneVoices voices;
    for (int i = 0; i < Drone::kVoiceCount; ++i) {
        // A list with no current item (−1) counts as position 0.
        voices[size_t(i)] = {m_ui.chk_drone[i]->isChecked(), std::max(0, m_ui.lst_GMdrone[i]->currentIndex()),
                             std::max(0, m_ui.lst_droneNote[i]->currentIndex()), m_ui.scr_drone[i]->value()};
    }
    return voices;
}

// Ticking or unticking a voice also switches a silent drone on.
void DroneController::chk_drone_Click(int)
{
    restart();
}

void DroneController::chk_pitch_Click()
{
    restartWhenSounding();
}

void DroneController::lst_GMdrone_Click(int index)
{
    m_ui.bt_memDrone->setEnabled(true);
    // Only a ticked voice's instrument is sent, so a change to an unticked voice needs no restart.
    if (isSounding() && m_ui.chk_drone[index]->isChecked())
        restart();
}

// A linked move sets the other lists by program and restarts once.
void DroneController::lst_droneNote_Click(int index, bool byUser)
{
    const int position = m_ui.lst_droneNote[index]->currentIndex();
    // A list set by the program only records its position: no linked move and no restart.
    if (!byUser) {
        m_noteTags[index] = position;
        return;
    }
    m_ui.bt_memDrone->setEnabled(true);
    // The step is measured from the last accepted position: a tag of 10 and a new position of 13
    // move the other voices by +3. If the move fails, the tag is kept and nothing restarts, though
    // this list shows the new position.
    if (m_ui.chk_linkDrone->isChecked() && !moveLinkedNotes(index, position - m_noteTags[index]))
        return;
    m_noteTags[index] = position;
    if (isSounding() && m_ui.chk_drone[index]->isChecked())
        restart();
}

// A voice that would leave its list stops the move; those moved keep their notes.
bool DroneController::moveLinkedNotes(int index, int delta)
{
    for (int voice = 0; voice < Drone::kVoiceCount; ++voice) {
        if (voice == index)
            continue;
        QComboBox *notes = m_ui.lst_droneNote[voice];
        const int position = notes->currentIndex() + delta;
        if (position < 0 || position >= notes->count()) {
            Prompter::instance().errorReport(u"LstDroneClick"_s,
                                             u"Voice %1 has no note %2 steps away from its own."_s.arg(voice + 1).arg(delta));
            return false;
        }
        notes->setCurrentIndex(position);
        // Records the moved voice's new tag without recursing into another linked move.
        lst_droneNote_Click(voice, false);
    }
    return true;
}

void DroneController::txt_pitchDrone_Change()
{
    const double semitones = Val(m_ui.txt_pitchDrone->text());
    // The replaced text runs this handler again.
    if (semitones > kTranspositionLimit) {
        m_ui.txt_pitchDrone->setText(QString::number(kTranspositionLimit));
        return;
    }
    if (semitones < -kTranspositionLimit) {
        m_ui.txt_pitchDrone->setText(QString::number(-kTranspositionLimit));
        return;
    }
    {
        // Blocked so that the spin box's valueChanged does not write the rounded value back into
        // the text.
        const QSignalBlocker blocker(m_ui.upd_pitchDrone);
        // "2.5" sets the spin box to 2.
        m_ui.upd_pitchDrone->setValue(int(roundHalfEven(semitones)));
    }
    restartWhenSounding();
}

void DroneController::scr_drone_Change(int index)
{
    sendVolume(index);
    m_ui.bt_memDrone->setEnabled(true);
}

// At any time: a silent drone's output is closed and takes nothing.
void DroneController::sl_droneVol_Change()
{
    for (int voice = 0; voice < Drone::kVoiceCount; ++voice)
        sendVolume(voice);
}

void DroneController::sendVolume(int voice)
{
    m_output.sendShortMessage(Drone::volumeMessage(voice, m_ui.sl_droneVol->value(), m_ui.scr_drone[voice]->value()));
}

void DroneController::bt_memDrone_Click()
{
    const QString name = m_ui.lst_droneNames->currentText();
    // A name that isAcceptableUserName rejects is never saved.
    if (!isAcceptableUserName(name)) {
        Prompter::instance().message(msg(u"<droneBadName>"_s), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    const QString path = presetPath(name);
    // Checked before writing so that an overwrite asks first and does not add a second list item
    // for the same name.
    const bool exists = QFileInfo::exists(path);
    if (exists
        && Prompter::instance().message(msg(u"<mskExist>"_s), Prompter::Buttons::YesNo, Prompter::Icon::Warning)
               != Prompter::Answer::Yes)
        return;
    if (const Status written = DronePresets::write(path, voices()); !written) {
        Prompter::instance().errorReport(u"SaveDroneData"_s, written.error());
        return;
    }
    if (!exists)
        m_ui.lst_droneNames->addItem(name);
    // Stays disabled until a control changes again.
    m_ui.bt_memDrone->setEnabled(false);
}

void DroneController::lst_droneNames_Click(int index)
{
    if (index < 0)
        return;
    m_ui.bt_delDrone->setEnabled(true);
    m_ui.bt_memDrone->setEnabled(false);
    // applyPreset also returns false for a file that ends between voices, so the drone restarts
    // only when all twelve values were applied.
    if (applyPreset(DronePresets::read(presetPath(m_ui.lst_droneNames->itemText(index)))))
        restartWhenSounding();
}

// Voice by voice, four values each, every one through its control. A file
// that ends between voices leaves the others as they are and does not
// restart the drone; any other fault is reported, what was set staying set.
bool DroneController::applyPreset(const DronePresets::Lines &lines)
{
    qsizetype next = 0;
    for (int voice = 0; voice < Drone::kVoiceCount; ++voice) {
        // Values that run out exactly at a voice boundary, with no read error, end quietly. With
        // eight values, voices 1 and 2 are set, voice 3 is left alone and false is returned. When
        // read reported an error, the loop goes on so that the error is shown.
        if (next >= lines.values.size() && lines.error.isEmpty())
            return false;
        for (int field = 0; field < 4; ++field, ++next) {
            if (next >= lines.values.size()) {
                // Six values and no error: the check fails at voice 2, field 2, and reports that
                // the setting ends in the middle of voice 2.
                const QString error = lines.error.isEmpty() ? u"The drone setting ends in the middle of voice %1."_s.arg(voice + 1)
                                                            : lines.error;
                Prompter::instance().errorReport(u"OpenDroneData"_s, error);
                return false;
            }
            if (!applyPresetValue(voice, field, lines.values[next])) {
                // next + 1 is the file's line, since read gives one value per line.
                Prompter::instance().errorReport(u"OpenDroneData"_s,
                                                 u"Line %1 of the drone setting is out of range: %2."_s.arg(next + 1).arg(
                                                     lines.values[next]));
                return false;
            }
        }
    }
    return true;
}

bool DroneController::applyPresetValue(int voice, int field, int value)
{
    switch (field) {
    case 0:
        if (value != 0 && value != 1)
            return false;
        // A change of state emits toggled, which runs chk_drone_Click and restart(), so loading a
        // preset can switch the drone on.
        m_ui.chk_drone[voice]->setChecked(value == 1);
        return true;
    case 1:
        if (value < 0 || value >= m_ui.lst_GMdrone[voice]->count())
            return false;
        // setCurrentIndex does not emit activated, so lst_GMdrone_Click does not run for it.
        m_ui.lst_GMdrone[voice]->setCurrentIndex(value);
        return true;
    case 2:
        if (value < 0 || value >= m_ui.lst_droneNote[voice]->count())
            return false;
        m_ui.lst_droneNote[voice]->setCurrentIndex(value);
        // Records the new tag as a program change, with no linked move.
        lst_droneNote_Click(voice, false);
        return true;
    default:
        if (value < m_ui.scr_drone[voice]->min() || value > m_ui.scr_drone[voice]->max())
            return false;
        // The range check comes first, so the cast to qint16 keeps the value.
        m_ui.scr_drone[voice]->setValue(qint16(value));
        return true;
    }
}

void DroneController::lst_droneNames_Change()
{
    // A typed name no longer matches the chosen preset, so Delete is disabled; Save is allowed for
    // any non-empty name.
    m_ui.bt_delDrone->setEnabled(false);
    m_ui.bt_memDrone->setEnabled(!m_ui.lst_droneNames->currentText().isEmpty());
}

void DroneController::bt_delDrone_Click()
{
    const int index = m_ui.lst_droneNames->currentIndex();
    if (index < 0)
        return;
    const QString name = m_ui.lst_droneNames->itemText(index);
    if (Prompter::instance().message(msg(u"<confKillMsk>"_s) + u" '"_s + name + u"'"_s, Prompter::Buttons::YesNo,
                                     Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    // For a name that isAcceptableUserName rejects, no file is touched and only the list item is
    // removed.
    if (isAcceptableUserName(name)) {
        // removeFile counts a file that is already gone as removed, so the item still leaves the
        // list.
        if (const Status removed = removeFile(presetPath(name)); !removed) {
            Prompter::instance().errorReport(QStringLiteral("bt_delDrone_Click"), removed.error());
            return;
        }
    }
    m_ui.lst_droneNames->removeItem(index);
    m_ui.bt_delDrone->setEnabled(false);
    m_ui.lst_droneNames->setCurrentIndex(-1);
    m_ui.lst_droneNames->setEditText(kNewPresetName);
    // Resets the buttons for the new edit text: Save is enabled because that text is not empty.
    lst_droneNames_Change();
}

QString DroneController::presetPath(const QString &name) const
{
    // The preset's name is used as its file name as it stands.
    return DronePresets::folder() + u'/' + name;
}

void DroneController::chk_seeDrone_Click()
{
    m_ui.pic_drone->setVisible(m_ui.chk_seeDrone->isChecked());
    // Puts the panel above its siblings and gives the focus back to pic_Player.
    m_ui.pic_drone->raise();
    m_ui.pic_Player->setFocus();
}

void DroneController::img_drone_Click()
{
    // Unchecking runs chk_seeDrone_Click, which hides the panel.
    m_ui.chk_seeDrone->setChecked(false);
}

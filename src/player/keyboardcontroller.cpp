/*
 * Turns mouse presses and drags on the key labels into notes on the keyboard's own MIDI output.
 * The constructor installs this object as the event filter of every key label. eventFilter maps
 * each mouse event to the key under the pointer with noteAt and calls DragOverClavier. That plays
 * the note or chord through JouerNoteByApi, greys the key, shows its Latin name and, with
 * chk_writeNote ticked, types the note into the editor. m_pressed and m_enteredNote carry the drag
 * from one event to the next, and the key-signature list changes both the key labels and the typed
 * spelling.
 */
#include "player/keyboardcontroller.h"

#include "app/general.h"
#include "platform/midimessage.h"
#include "platform/midiout.h"
#include "platform/numbers.h"
#include "player/keyboardnames.h"
#include "player/midierrorbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

namespace {
constexpr int kFirstNote = 48;
constexpr int kNoteVelocity = 100;
constexpr int kSignatureListMargin = 100;   // twips
const QColor kPlayedKey(200, 200, 200);

bool isBlackKey(int note)
{
    // Pitch classes of the black keys: note 49 gives 1, so it is black; note 48 gives 0, so it is
    // white.
    return QList<int>{1, 3, 6, 8, 10}.contains(note % 12);
}

quint32 noteOn(int note)
{
    return packShortMessage(MidiMessage::NoteOn, note, kNoteVelocity);
}

// The registered keyboard; the destructor clears it only while it still points at that keyboard.
KeyboardController *g_mainKeyboard = nullptr;
} // namespace

KeyboardController *mainKeyboard()
{
    return g_mainKeyboard;
}

void setMainKeyboard(KeyboardController *keyboard)
{
    g_mainKeyboard = keyboard;
}

KeyboardController::KeyboardController(const KeyboardControls &controls, MidiOutDevice &output, LabelKeys labelKeys,
                                       TypeNote typeNote, QObject *parent)
    : QObject(parent), m_ui(controls), m_output(output), m_labelKeys(std::move(labelKeys)),
      m_typeNote(std::move(typeNote)),
      m_latinNames(KeyboardNames::latinNames(KeyboardNames::familyOfRow(std::max(0, m_ui.lst_armure->currentIndex()))))
{
    // Counts from note 48 over the size of Tch: with 48 labels, notes 48 to 95.
    for (int note = kFirstNote; note < kFirstNote + m_ui.Tch.size(); ++note) {
        m_ui.Tch[note - kFirstNote]->installEventFilter(this);
        setKeyColour(note, false);
    }
    // The signature list starts hidden; chk_armure_Click shows it over the keys.
    m_ui.lst_armure->hide();
    connect(m_ui.lst_armure, &QComboBox::currentIndexChanged, this, &KeyboardController::lst_armure_Click);
    connect(m_ui.chk_armure, &QAbstractButton::toggled, this, &KeyboardController::chk_armure_Click);
    connect(m_ui.chk_writeNote, &QAbstractButton::toggled, this, &KeyboardController::chk_writeNote_Click);
}

KeyboardController::~KeyboardController()
{
    if (g_mainKeyboard == this)
        g_mainKeyboard = nullptr;
}

int KeyboardController::openOutput()
{
    const int opened = m_output.open();
    // gMidiOutEdit follows whether the device ended up open, not the code returned.
    gMidiOutEdit = m_output.isOpen() ? 1 : 0;
    return opened;
}

void KeyboardController::closeOutput()
{
    m_output.close();
    gMidiOutEdit = 0;
}

// Only the first note's result is looked at, as for a chord sent at once.
void KeyboardController::JouerNoteByApi(int codeNote, Qt::KeyboardModifiers modifiers)
{
    const QList<int> notes = KeyboardNames::chordNotes(codeNote, modifiers);
    // chordNotes always puts the pressed note first, so first() never meets an empty list.
    const int sent = m_output.sendShortMessage(noteOn(notes.first()));
    for (qsizetype i = 1; i < notes.size(); ++i)
        m_output.sendShortMessage(noteOn(notes[i]));
    if (sent != MidiOutDevice::kNoError)
        DisplayErrMidi(sent, u"Context: midiOutShortMsg"_s);
}

// No note is ever switched off: each decays as its instrument lets it.
void KeyboardController::DragOverClavier(int note, int state, Qt::KeyboardModifiers modifiers)
{
    if (state == 1) {
        setKeyColour(note, false);
        return;
    }
    // Any state other than 0 or 1 is ignored.
    if (state != 0)
        return;
    // Recorded before the note plays, so the next MouseMove can tell whether the pointer has left
    // this key.
    m_enteredNote = note;
    JouerNoteByApi(note, modifiers);
    setKeyColour(note, true);
    // value() gives an empty string for a note outside the list of names.
    m_ui.lab_noteLat->setText(m_latinNames.value(note - kFirstNote));
    if (m_ui.chk_writeNote->isChecked())
        typeNoteOf(note);
}

bool KeyboardController::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool isMouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove
                         || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    auto *key = qobject_cast<QLabel *>(watched);
    // Events of other objects, and non-mouse events, go to the base filter and are not consumed.
    if (!isMouse || !key || !m_ui.Tch.contains(key))
        return QObject::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    const int note = noteAt(key, mouse->position());
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Other buttons return false, so the label still gets them.
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = true;
        DragOverClavier(note, 0, mouse->modifiers());
        return true;
    case QEvent::MouseMove:
        // Moves without a press, or within the same key, are consumed and change nothing.
        if (!m_pressed || note == m_enteredNote)
            return true;
        // Leaving a key restores its colour before the new key sounds. A move off every key (note
        // 0) only restores.
        if (m_enteredNote)
            DragOverClavier(m_enteredNote, 1);
        m_enteredNote = 0;
        if (note)
            DragOverClavier(note, 0, mouse->modifiers());
        return true;
    default:
        // Only the release reaches here: the key under the pointer loses its grey, the name is
        // cleared and the drag ends.
        if (note)
            setKeyColour(note, false);
        m_ui.lab_noteLat->clear();
        m_pressed = false;
        m_enteredNote = 0;
        return true;
    }
}

// The key under the point, the black keys lying over the white ones; 0 off
// the keys. The pressed key has the mouse, so the point is the key's own.
int KeyboardController::noteAt(const QWidget *key, const QPointF &position) const
{
    // The pressed label grabs the mouse, so position is in that label's coordinates even over
    // another key. Mapping it to the panel lets childAt find the key really under the pointer.
    const QPoint inPanel = key->mapTo(m_ui.pic_clavier, position.toPoint());
    // childAt returns the topmost child, so a black key lying over a white one wins.
    const auto *under = qobject_cast<const QLabel *>(m_ui.pic_clavier->childAt(inPanel));
    const qsizetype index = under ? m_ui.Tch.indexOf(under) : -1;
    return index < 0 ? 0 : kFirstNote + int(index);
}

void KeyboardController::setKeyColour(int note, bool played)
{
    QLabel *key = m_ui.Tch.value(note - kFirstNote);
    if (!key)
        return;
    QPalette palette = key->palette();
    palette.setColor(QPalette::Window, played ? kPlayedKey : isBlackKey(note) ? Qt::black : Qt::white);
    key->setPalette(palette);
    // repaint paints at once, during the drag, instead of waiting for the event loop.
    key->repaint();
}

void KeyboardController::typeNoteOf(int note)
{
    const int row = std::max(0, m_ui.lst_armure->currentIndex());
    // The label's ABC text, such as "^C,", and the row's altered letters decide what typedNote
    // returns.
    const QString name = m_ui.Tch[note - kFirstNote]->text().trimmed();
    m_typeNote(KeyboardNames::typedNote(name, isBlackKey(note), KeyboardNames::alteredLetters(row)));
}

void KeyboardController::lst_armure_Click()
{
    const KeyboardNames::Family family = KeyboardNames::familyOfRow(std::max(0, m_ui.lst_armure->currentIndex()));
    m_latinNames = KeyboardNames::latinNames(family);
    // Relabels every key and refreshes m_latinNames, so lab_noteLat shows names of the new family.
    m_labelKeys(KeyboardNames::abcNames(family), m_latinNames);
}

void KeyboardController::chk_armure_Click()
{
    QComboBox *list = m_ui.lst_armure;
    if (!m_ui.chk_armure->isChecked()) {
        list->hide();
        return;
    }
    const int margin = twipsToPixels(kSignatureListMargin);
    list->adjustSize();
    // Puts the list inside the panel's bottom-left corner, kSignatureListMargin twips in from the
    // first key and from the bottom.
    list->move(m_ui.Tch.first()->x() + margin, m_ui.pic_clavier->height() - list->height() - margin);
    list->show();
    list->raise();
    list->setFocus();
}

void KeyboardController::chk_writeNote_Click()
{
    // Gives the focus back to the editor, so the typed notes land there.
    m_ui.txt_ABC->setFocus();
}

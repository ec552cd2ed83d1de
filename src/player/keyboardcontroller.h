#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class MidiOutDevice;
class QAbstractButton;
class QComboBox;
class QEvent;
class QLabel;
class QPointF;
class QWidget;

// The keyboard panel's controls, owned by the main window.
struct KeyboardControls
{
    QWidget *pic_clavier = nullptr;
    QList<QLabel *> Tch;                       // keys 48 to 95: Tch[note - 48]
    QLabel *lab_noteLat = nullptr;             // the Latin name of the key last entered
    QComboBox *lst_armure = nullptr;           // the key signature of the typed notes
    QAbstractButton *chk_armure = nullptr;     // shows lst_armure over the keys
    QAbstractButton *chk_writeNote = nullptr;  // played notes are typed into the editor
    QWidget *txt_ABC = nullptr;                // takes the focus back
};

// The on-screen keyboard shown while a tune is edited: the mouse pressed on
// a key and moved over others plays each key it enters, alone or, with a
// modifier key held, as a chord, on the keyboard's own MIDI output.
class KeyboardController : public QObject
{
    Q_OBJECT

public:
    // RemplirNotesClavier labels the keys with 48 ABC and 48 Latin names;
    // typeNote puts text into the editor in place of its selection.
    using LabelKeys = std::function<void(const QStringList &abcNames, const QStringList &latinNames)>;
    using TypeNote = std::function<void(const QString &text)>;

    KeyboardController(const KeyboardControls &controls, MidiOutDevice &output, LabelKeys labelKeys,
                       TypeNote typeNote, QObject *parent = nullptr);
    ~KeyboardController() override;

    // The output opened when edit mode starts; 0, or the code for the
    // MIDI error box.
    int openOutput();
    // Silences and closes it when edit mode ends.
    void closeOutput();

    // Plays the note and the chord of the modifiers held.
    void JouerNoteByApi(int codeNote, Qt::KeyboardModifiers modifiers);
    // A key entered (state 0) or left (state 1) while the mouse is pressed.
    void DragOverClavier(int note, int state, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void lst_armure_Click();
    void chk_armure_Click();
    void chk_writeNote_Click();

protected:
    // The mouse pressed, moved and released on the keys.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int noteAt(const QWidget *key, const QPointF &position) const;
    void setKeyColour(int note, bool played);
    void typeNoteOf(int note);

    KeyboardControls m_ui;
    MidiOutDevice &m_output;
    LabelKeys m_labelKeys;
    TypeNote m_typeNote;
    QStringList m_latinNames;
    int m_enteredNote = 0;   // 0: the mouse is on no key
    bool m_pressed = false;
};

// The on-screen keyboard of the main window, for edit mode; null while there
// is none. A keyboard registered here takes itself off when destroyed.
KeyboardController *mainKeyboard();
void setMainKeyboard(KeyboardController *keyboard);

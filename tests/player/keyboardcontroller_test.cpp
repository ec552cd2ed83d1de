/*
 * Tests a KeyboardController built over a strip of 48 labels standing for the keys from note 48 to
 * 95, a key-signature list, a name label and a fake MIDI output. The controller is given two
 * callbacks: one that relabels the keys with the ABC names it passes, and one that collects each
 * note it types. Tests press, move and release the mouse on the keys or call the controller's play
 * methods directly, then check the notes sent, the key colours, the label text and the typed
 * notes.
 */
#include "player/keyboardcontroller.h"

#include "app/general.h"
#include "player/keyboardnames.h"

#include "livemidifixture.h"
#include "scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
constexpr int kKeyWidth = 20;

// Forty-eight keys side by side, key n at (n - 48) × 20.
class KeyboardControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gMidiOutEdit = 0;
        prompter = ScriptedPrompter::install();
        pic_clavier.resize(48 * kKeyWidth, 100);
        for (int note = 48; note <= 95; ++note) {
            auto *key = new QLabel(&pic_clavier);
            key->setGeometry((note - 48) * kKeyWidth, 0, kKeyWidth, 80);
            key->setAutoFillBackground(true);
            // Tch holds the keys in note order, so key(note) is Tch[note - 48].
            Tch << key;
        }
        lst_armure = new QComboBox(&pic_clavier);
        lst_armure->addItems(KeyboardNames::keySignatureRows());
        // The list starts on the row with no sharps or flats.
        lst_armure->setCurrentIndex(KeyboardNames::kNoSignatureRow);
        KeyboardControls controls;
        controls.pic_clavier = &pic_clavier;
        controls.Tch = Tch;
        controls.lab_noteLat = &lab_noteLat;
        controls.lst_armure = lst_armure;
        controls.chk_armure = &chk_armure;
        controls.chk_writeNote = &chk_writeNote;
        controls.txt_ABC = &editor;
        keyboard = std::make_unique<KeyboardController>(
            controls, output,
            [this](const QStringList &abc, const QStringList &) {
                // Relabels the keys as labelKeys does, from the names the controller passes.
                for (int i = 0; i < Tch.size(); ++i)
                    Tch[i]->setText(QString(19, u' ') + abc[i]);
            },
            [this](const QString &note) { typed << note; });
        labelKeys(KeyboardNames::Family::Naturals);
    }

    void labelKeys(KeyboardNames::Family family)
    {
        const QStringList names = KeyboardNames::abcNames(family);
        for (int i = 0; i < Tch.size(); ++i)
            Tch[i]->setText(QString(19, u' ') + names[i]);
    }
    QLabel *key(int note) const { return Tch[note - 48]; }
    QColor colourOf(int note) const { return key(note)->palette().color(QPalette::Window); }

    ScriptedPrompter *prompter = nullptr;
    QWidget pic_clavier;
    QList<QLabel *> Tch;
    QLabel lab_noteLat;
    QComboBox *lst_armure = nullptr;
    QCheckBox chk_armure, chk_writeNote;
    QWidget editor;
    FakeMidiOut output;
    QStringList typed;
    std::unique_ptr<KeyboardController> keyboard;
};
} // namespace

TEST_F(KeyboardControllerTest, TheOutputOpensAndClosesWithEditMode)
{
    EXPECT_EQ(keyboard->openOutput(), 0);
    EXPECT_EQ(gMidiOutEdit, 1);
    keyboard->closeOutput();
    EXPECT_FALSE(output.isOpen());
    EXPECT_EQ(gMidiOutEdit, 0);
    output.openResult = MidiOutDevice::kNoDevice;
    // A failed open returns the output's code and leaves gMidiOutEdit at 0.
    EXPECT_EQ(keyboard->openOutput(), MidiOutDevice::kNoDevice);
    EXPECT_EQ(gMidiOutEdit, 0);
}

// The mouse pressed on key 60 with Ctrl, moved over 61 and 62, let go.
TEST_F(KeyboardControllerTest, PressMoveAndReleasePlayEachKeyEntered)
{
    keyboard->openOutput();
    QTest::mousePress(key(60), Qt::LeftButton, Qt::ControlModifier, QPoint(10, 40));
    // Ctrl plays the major chord on the key, which turns grey while held, and the label shows the
    // key's Latin name.
    EXPECT_EQ(output.sent, (QStringList{u"0x90 60 100"_s, u"0x90 64 100"_s, u"0x90 67 100"_s}));
    EXPECT_EQ(colourOf(60), QColor(200, 200, 200));
    EXPECT_EQ(lab_noteLat.text(), u"Do"_s);

    output.sent.clear();
    // The move is sent to key 60, the widget pressed, at a point past its width: the controller
    // must find key 61 under it. With Shift now held the minor chord on 61 is played.
    QMouseEvent move(QEvent::MouseMove, QPointF(10 + kKeyWidth, 40), key(60)->mapToGlobal(QPointF(10 + kKeyWidth, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(key(60), &move);
    EXPECT_EQ(output.sent, (QStringList{u"0x90 61 100"_s, u"0x90 64 100"_s, u"0x90 68 100"_s}));
    // The key left returns to white and the new key turns grey.
    EXPECT_EQ(colourOf(60), QColor(Qt::white));
    EXPECT_EQ(colourOf(61), QColor(200, 200, 200));
    EXPECT_EQ(lab_noteLat.text(), u"Do#"_s);

    QMouseEvent within(QEvent::MouseMove, QPointF(15 + kKeyWidth, 40), key(60)->mapToGlobal(QPointF(15 + kKeyWidth, 40)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key(60), &within);
    // A second move that stays over key 61 sends nothing more.
    EXPECT_EQ(output.sent.size(), 3) << "moving inside a key plays nothing";

    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(15 + kKeyWidth, 40),
                        key(60)->mapToGlobal(QPointF(15 + kKeyWidth, 40)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(key(60), &release);
    // Released, key 61 takes its resting black and the label clears.
    EXPECT_EQ(colourOf(61), QColor(Qt::black));
    EXPECT_TRUE(lab_noteLat.text().isEmpty());
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(KeyboardControllerTest, ChordsOfTheModifiersAndTheHighestKey)
{
    keyboard->openOutput();
    const struct
    {
        int note;
        Qt::KeyboardModifiers modifiers;
        QList<int> notes;
    } cases[] = {
        {60, Qt::NoModifier, {60}},
        {60, Qt::AltModifier, {60, 64, 67, 71}},
        {60, Qt::ControlModifier | Qt::ShiftModifier, {60, 64, 67}},
        {95, Qt::AltModifier, {95, 99, 102, 106}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        output.sent.clear();
        keyboard->JouerNoteByApi(c.note, c.modifiers);
        EXPECT_EQ(output.notesOn(), c.notes);
    }
}

TEST_F(KeyboardControllerTest, PlayedNotesAreTypedForTheChosenKeySignature)
{
    keyboard->openOutput();
    chk_writeNote.setChecked(true);
    // Row 5 has F and C sharp.
    lst_armure->setCurrentIndex(5);   // two sharps: the keys are named with sharps
    EXPECT_EQ(key(66)->text().trimmed(), u"^F"_s);
    for (int note : {65, 66, 68, 64, 48})
        keyboard->DragOverClavier(note, 0);
    // Natural F and C take = under this signature; sharp F is written plainly and G sharp keeps
    // its ^.
    EXPECT_EQ(typed, (QStringList{u"=F"_s, u"F"_s, u"^G"_s, u"E"_s, u"=C,"_s}));

    typed.clear();
    // Row 9 has B and E flat: a flat B or E is written plainly and a natural B takes =.
    lst_armure->setCurrentIndex(9);
    for (int note : {70, 71, 63, 83})
        keyboard->DragOverClavier(note, 0);
    EXPECT_EQ(typed, (QStringList{u"B"_s, u"=B"_s, u"E"_s, u"=b"_s}));
    EXPECT_EQ(lab_noteLat.text(), u"Si"_s);

    typed.clear();
    chk_writeNote.setChecked(false);
    // With writing unticked, a played note types nothing.
    keyboard->DragOverClavier(61, 0);
    EXPECT_TRUE(typed.isEmpty());
}

TEST_F(KeyboardControllerTest, TheSignatureListShowsOverTheKeysWhileTicked)
{
    pic_clavier.show();
    chk_armure.setChecked(true);
    EXPECT_FALSE(lst_armure->isHidden());
    // The list is shown within the keyboard's area.
    EXPECT_LT(lst_armure->geometry().bottom(), pic_clavier.height());
    chk_armure.setChecked(false);
    EXPECT_TRUE(lst_armure->isHidden());
}

TEST_F(KeyboardControllerTest, ANoteTheOutputRefusesIsReported)
{
    // The output was never opened, so sending the note fails and its code is reported with the
    // context of the send.
    keyboard->JouerNoteByApi(60, Qt::ControlModifier);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.contains(u"Context: midiOutShortMsg\r\n\r\nReturn code: 5"_s));
}

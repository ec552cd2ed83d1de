#pragma once

#include "controls/curseurh.h"
#include "player/playercontroller.h"
#include "player/playsource.h"
#include "platform/synthsink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <mutex>

// The first tune of a file of tests/data, with CR LF line ends as the editor gives it.
QString firstTestTune(const QString &file);

// The editor and library as Play sees them, held in plain fields.
class FakePlaySource : public PlaySource
{
public:
    QString editor;
    QString header;
    QString caption = QStringLiteral("[1] Tune ");
    QString clipboard;
    QString selectionTune;   // empty: nothing is selected
    QString caretLineTune;
    bool oneLine = false;
    bool headerSelected = false;
    qsizetype selectedStart = -1;
    qsizetype selectedLength = 0;

    QString editorText() const override { return editor; }
    bool hasSelection() const override { return !selectionTune.isEmpty(); }
    QString selectionAsTune() const override { return selectionTune; }
    QString caretLineAsTune() const override { return caretLineTune; }
    bool playsOneLine() const override { return oneLine; }
    QString fileHeader() const override { return header; }
    QString currentTuneCaption() const override { return caption; }
    bool headerNodeSelected() const override { return headerSelected; }
    QString clipboardText() const override { return clipboard; }
    void collapseSelection() override { selectionTune.clear(); }
    void selectInEditor(qsizetype start, qsizetype length) override
    {
        selectedStart = start;
        selectedLength = length;
    }
};

// Records what the player sends, as lines such as "noteOn 0 60 100" or
// "cc 3 7 100", and passes it on to the synth. Messages come from the audio thread.
class TeeSink : public SynthSink
{
public:
    explicit TeeSink(SynthSink &synth) : m_synth(synth) {}

    void noteOn(int channel, int key, int velocity) override;
    void noteOff(int channel, int key) override;
    void programChange(int channel, int program) override;
    void controlChange(int channel, int controller, int value) override;
    void pitchBend(int channel, int value) override;
    void allNotesOff(int channel) override;
    void allSoundsOff(int channel) override;

    QStringList sent() const;
    // The keys of the messages of that kind ("noteOn", "noteOff") on channel 0.
    QList<int> keys(const QString &kind) const;
    void clear();

private:
    void add(const QString &line);

    SynthSink &m_synth;
    mutable std::mutex m_mutex;
    QStringList m_sent;
};

// The player panel's controls, as the main window makes them.
class TestPlayerPanel
{
public:
    TestPlayerPanel();
    PlayerControls controls();

    QWidget pic_Player;
    QToolButton bt_Midi[4];
    QSlider scr_Midi[2];
    QLineEdit txt_midi[2];
    QSlider scr_Progr;
    QWidget pic_Mix;
    CurseurH scr_Mix[17];
    QCheckBox chk_seeMix, chk_Loop, chk_noChords, chk_noGrace, chk_noRepeats, chk_keepDelay;
    QLineEdit txt_pitchMain;
    QComboBox lst_GMplayer;
    QLabel lab_tunePlay, lab_delay;
    QSpinBox ud_Delay;
    QToolButton bt_gmDef, bt_winVol;
    QLabel lab_tempoID;
};

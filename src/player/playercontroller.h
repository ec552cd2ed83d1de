#pragma once

#include "player/workingtext.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

class CurseurH;
class MidiTransport;
class PlaySource;
class QAbstractButton;
class QAbstractSlider;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;
class SoftSynth;

// The player panel's controls, owned by the main window.
struct PlayerControls
{
    QWidget *pic_Player = nullptr;
    QList<QAbstractButton *> bt_Midi;    // 0 rewind, 1 play, 2 stop, 3 pause
    QList<QAbstractSlider *> scr_Midi;   // 0 tempo in per cent (25-300), 1 volume (0-100)
    QList<QLineEdit *> txt_midi;         // their number boxes
    QAbstractSlider *scr_Progr = nullptr;
    QWidget *pic_Mix = nullptr;
    QList<CurseurH *> scr_Mix;           // the 17 mixer sliders, 0-100
    QAbstractButton *chk_seeMix = nullptr;
    QAbstractButton *chk_Loop = nullptr;
    QAbstractButton *chk_noChords = nullptr;
    QAbstractButton *chk_noGrace = nullptr;
    QAbstractButton *chk_noRepeats = nullptr;
    QAbstractButton *chk_keepDelay = nullptr;
    QLineEdit *txt_pitchMain = nullptr;
    QComboBox *lst_GMplayer = nullptr;   // the 128 General MIDI names
    QLabel *lab_tunePlay = nullptr;
    QLabel *lab_delay = nullptr;
    QSpinBox *ud_Delay = nullptr;        // count-in seconds, 0-10
    QAbstractButton *bt_gmDef = nullptr;
    QList<QAbstractButton *> bt_winVol;  // each opens the desktop's volume control
    QLabel *lab_tempoID = nullptr;       // a click puts the tempo back to 100 %; may be null
    QLabel *img_midiExt = nullptr;       // shown while an outside MIDI file is chosen; may be null
};

// The caption that makes Play take its text from the clipboard.
inline const QString kPlayClipboardCaption = QStringLiteral("* * * PLAY CLIPBOARD * * *");

// The main window's MIDI player: the Play command, the transport buttons and
// timers, and the controls that shape what is heard. It connects the
// controls' signals itself; the main window connects stopped().
class PlayerController : public QObject
{
    Q_OBJECT

public:
    PlayerController(const PlayerControls &controls, PlaySource &source, SoftSynth &synth,
                     MidiTransport &transport, QObject *parent = nullptr);
    ~PlayerController() override;

    // A tune is loaded, from Play until Stop.
    bool hasPerformance() const { return m_hasPerformance; }

    // The repetitions after the first play that the next Play gives the
    // tune unless the loop box is ticked (nbRepeatMidi); 0 at start.
    void setRepeatCount(int repeats) { m_repeatCount = repeats; }
    // For the file and list players: while on, a tune that has played to
    // its end, or with scanUnits above 0 beyond that many DirectMusic units
    // (768 a quarter note), gives tuneEnded() and sounds on until the next
    // Play, instead of being stopped.
    void followTunes(bool on, int scanUnits = 0);
    // Unticks the loop box, which drops the repetitions left.
    void untickLoop();
    // Plays the current tune from its beginning: the file player's and the
    // play menu's way (the position timer is off until the tune starts).
    void playFromStart();
    // Plays a MIDI file as it is, without abc2midi, until Stop; the file is
    // never deleted.
    void playOutsideFile(const QString &path);
    // The outside file's path; empty when none is chosen.
    const QString &outsideFile() const { return m_outsideFile; }

    QTimer tm_Midi;    // 100 ms: follows the position, notices the end
    QTimer tm_Delay;   // 1000 ms: counts the count-in down

    // The transport buttons' places in bt_Midi.
    enum TransportButton { RewindButton, PlayButton, StopButton, PauseButton };

public slots:
    // The transport buttons, also called by the program's play and stop
    // commands: index a TransportButton; value: pressed.
    void bt_Midi_Click(int index, bool value);
    void tm_Midi_Timer();
    void tm_Delay_Timer();
    // Plays the current tune, or stops what plays.
    void mnu_playTune_Click();

    // Tempo (0) and volume (1) sliders moved, by the user or by the program.
    void scr_Midi_Change(int index);
    // The user typed into the tempo (0) or volume (1) box.
    void txt_midi_Change(int index);
    // Back to 100 % of the tune's tempo.
    void lab_tempoID_Click();
    // Mixer slider `index` (0-16) moved to `value` (0-100).
    void scr_Mix_Change(int index, int value);
    void chk_seeMix_Click();
    void txt_pitchMain_Change();
    void lst_GMplayer_Click();
    // Ctrl alone stores the instrument as the default; any other press recalls it.
    void bt_gmDef_MouseDown(Qt::KeyboardModifiers modifiers);
    void chk_Loop_Click();
    // The user moved the position slider to `value`.
    void scr_Progr_Change(int value);
    void chk_keepDelay_Click();
    void chk_noRepeats_Click();
    // Opens the desktop's volume control.
    void bt_winVol_Click();
    // Without a sound device, the first sound of the run (a tune, the drone)
    // tells the user so, once.
    void showAudioWarningOnce();

signals:
    // Stop ran: the drone is to be switched off.
    void stopped();
    // The player went idle: by Stop, or by a Play that failed once started.
    void ended();
    // While following tunes: the tune has played to its end.
    void tuneEnded();
    // followTunes(true) was called: a run of tunes going on gives way.
    void tuneRunStarted();

protected:
    // lab_tempoID's clicks.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpControls();
    void connectControls();
    void connectTransportButtons();
    void connectSliders();
    void connectBoxes();

    void Play();
    void Stop();
    void returnToIdle();
    void Pause();
    void Resume();
    void Rewind();

    bool isOutsideFileChosen() const;
    void playChosenOutsideFile();
    void startEngine();
    bool tuneHasEnded() const;
    void setOutsideFile(const QString &path);
    std::optional<PlayTempo> prepareWorkingText(bool clipboardMode);
    bool refuseLoneVoice(const QString &sourceText, bool clipboardMode);
    void applyBaseTempo(const PlayTempo &tempo);
    QString editorPlayedText() const;
    void openPerformance();
    void startPlayback();
    void showPlayFailure(const QString &text);

    void startCountIn();
    void setCountIn(int seconds);
    void setSliderValue(QAbstractSlider *slider, int value);
    void setFiltersEnabled(bool enabled);
    void setMixerEnabled(bool enabled);
    void setTransportEnabled(bool enabled);
    void giveFocusToPanel();
    // The instrument list's index; 0 while nothing is chosen.
    int currentInstrument() const;

    PlayerControls m_ui;
    PlaySource &m_source;
    SoftSynth &m_synth;
    MidiTransport &m_transport;

    bool m_hasPerformance = false;
    bool m_stopped = false;
    double m_baseTempo = 100;
    int m_rememberedCountIn = 0;
    bool m_countingDown = false;
    bool m_audioWarningShown = false;
    std::optional<QByteArray> m_pendingMidi;   // ready, waiting for the count-in
    int m_repeatCount = 0;
    bool m_followsTunes = false;
    int m_scanUnits = 0;
    QString m_outsideFile;
};

// The main window's player, for the commands of other subsystems that start
// or stop it; null while there is none. A player registered here takes
// itself off when it is destroyed.
PlayerController *mainPlayer();
void setMainPlayer(PlayerController *player);

/*
 * Drives the player panel. It wires the panel's buttons, sliders and boxes to a MidiTransport,
 * builds the working ABC text from the editor or the clipboard, has abc2midi turn it into MIDI,
 * and plays the bytes. Play writes the text, opens a performance, starts the count-in and parks
 * the MIDI in m_pendingMidi until Play itself or the count-in timer calls startPlayback. The
 * position timer then follows the transport and stops at the end. m_hasPerformance decides whether
 * control changes reach the transport; Stop and a failed start both end in returnToIdle.
 */
#include "player/playercontroller.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "controls/curseurh.h"
#include "platform/miditransport.h"
#include "platform/numbers.h"
#include "platform/softsynth.h"
#include "platform/textfile.h"
#include "player/playcommand.h"
#include "player/playertempo.h"
#include "player/playsource.h"
#include "player/workingtext.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
// Indexes into scr_Midi and txt_midi: 0 is tempo, 1 is volume.
enum Slider { Tempo, Volume };

// Caps the progress slider's range, so a long piece maps several ticks to one slider step; the
// timer and seeking both convert by fraction of the maximum.
constexpr int kPositionSliderMaximum = 32767;
const QColor kRed(255, 0, 0);
const QColor kDarkYellow(192, 192, 0);
const QColor kOlive(128, 128, 0);

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void setBackColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget paints its Window colour only with auto-fill on, so without this line the
    // colour change would not show.
    widget->setAutoFillBackground(true);
}

// Searches PATH and returns an empty string when pavucontrol is not found; the system-volume
// buttons are enabled only when this is non-empty.
QString pavucontrolPath()
{
    return QStandardPaths::findExecutable(u"pavucontrol"_s);
}

// The player the editor's shortcut reaches; set through setMainPlayer and cleared when that same
// player is destroyed.
PlayerController *g_mainPlayer = nullptr;
} // namespace

PlayerController *mainPlayer()
{
    return g_mainPlayer;
}

void setMainPlayer(PlayerController *player)
{
    g_mainPlayer = player;
}

PlayerController::PlayerController(const PlayerControls &controls, PlaySource &source, SoftSynth &synth,
                                   MidiTransport &transport, QObject *parent)
    : QObject(parent), m_ui(controls), m_source(source), m_synth(synth), m_transport(transport)
{
    setUpControls();
    connectControls();
}

PlayerController::~PlayerController()
{
    // Clears the pointer only while it still names this player, so destroying another controller
    // leaves the registered one in place.
    if (g_mainPlayer == this)
        g_mainPlayer = nullptr;
}

void PlayerController::setUpControls()
{
    // Position and end checks run ten times a second, while the count-in steps once a second.
    tm_Midi.setInterval(100);
    tm_Delay.setInterval(1000);
    m_ui.bt_Midi[PlayButton]->setCheckable(true);
    m_ui.bt_Midi[PauseButton]->setCheckable(true);
    for (int index : {Tempo, Volume})
        m_ui.txt_midi[index]->setText(QString::number(m_ui.scr_Midi[index]->value()));
    m_ui.lab_delay->setText(QString::number(m_ui.ud_Delay->value()));
    for (QAbstractButton *button : std::as_const(m_ui.bt_winVol))
        button->setEnabled(!pavucontrolPath().isEmpty());
    setTransportEnabled(false);
    // Play needs a current tune key; playOutsideFile enables the button itself for an outside
    // file.
    m_ui.bt_Midi[PlayButton]->setEnabled(!gKTuneCur.isEmpty());
    setMixerEnabled(false);
    m_ui.scr_Progr->setEnabled(false);
}

void PlayerController::connectControls()
{
    connect(&tm_Midi, &QTimer::timeout, this, &PlayerController::tm_Midi_Timer);
    connect(&tm_Delay, &QTimer::timeout, this, &PlayerController::tm_Delay_Timer);
    connectTransportButtons();
    connectSliders();
    connectBoxes();
}

// Stop and rewind act on every click; play and pause stay down until raised.
void PlayerController::connectTransportButtons()
{
    for (int index : {RewindButton, StopButton})
        connect(m_ui.bt_Midi[index], &QAbstractButton::clicked, this, [this, index] { bt_Midi_Click(index, true); });
    for (int index : {PlayButton, PauseButton})
        connect(m_ui.bt_Midi[index], &QAbstractButton::clicked, this,
                [this, index](bool checked) { bt_Midi_Click(index, checked); });
}

void PlayerController::connectSliders()
{
    for (int index : {Tempo, Volume}) {
        connect(m_ui.scr_Midi[index], &QAbstractSlider::valueChanged, this, [this, index] { scr_Midi_Change(index); });
        connect(m_ui.txt_midi[index], &QLineEdit::textEdited, this, [this, index] { txt_midi_Change(index); });
    }
    // Only the user's moves: the position timer moves the slider too.
    connect(m_ui.scr_Progr, &QAbstractSlider::sliderReleased, this,
            [this] { scr_Progr_Change(m_ui.scr_Progr->value()); });
    // Track clicks, page steps and keys arrive as actions other than SliderMove and seek at once,
    // while a drag seeks only at sliderReleased. sliderPosition is read because the action's value
    // is not yet propagated when actionTriggered fires.
    connect(m_ui.scr_Progr, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderMove)
            scr_Progr_Change(m_ui.scr_Progr->sliderPosition());
    });
    for (int index = 0; index < m_ui.scr_Mix.size(); ++index) {
        const auto move = [this, index](int value) { scr_Mix_Change(index, value); };
        connect(m_ui.scr_Mix[index], &CurseurH::changed, this, move);
        connect(m_ui.scr_Mix[index], &CurseurH::scrolled, this, move);
    }
}

void PlayerController::connectBoxes()
{
    connect(m_ui.chk_seeMix, &QAbstractButton::toggled, this, &PlayerController::chk_seeMix_Click);
    connect(m_ui.chk_Loop, &QAbstractButton::toggled, this, &PlayerController::chk_Loop_Click);
    connect(m_ui.chk_keepDelay, &QAbstractButton::toggled, this, &PlayerController::chk_keepDelay_Click);
    connect(m_ui.chk_noRepeats, &QAbstractButton::toggled, this, &PlayerController::chk_noRepeats_Click);
    for (QAbstractButton *filter : {m_ui.chk_noChords, m_ui.chk_noGrace})
        connect(filter, &QAbstractButton::toggled, this, &PlayerController::giveFocusToPanel);
    connect(m_ui.txt_pitchMain, &QLineEdit::textChanged, this, &PlayerController::txt_pitchMain_Change);
    connect(m_ui.lst_GMplayer, &QComboBox::currentIndexChanged, this, &PlayerController::lst_GMplayer_Click);
    // Acts on press with the modifiers held at that moment: Ctrl stores the current instrument as
    // the default, and a plain press recalls it.
    connect(m_ui.bt_gmDef, &QAbstractButton::pressed, this,
            [this] { bt_gmDef_MouseDown(QGuiApplication::keyboardModifiers()); });
    for (QAbstractButton *button : std::as_const(m_ui.bt_winVol))
        connect(button, &QAbstractButton::clicked, this, &PlayerController::bt_winVol_Click);
    // The tempo label is optional; a label has no clicked signal, so its mouse releases are caught
    // in eventFilter.
    if (m_ui.lab_tempoID)
        m_ui.lab_tempoID->installEventFilter(this);
    // Only the user's changes become the remembered count-in. The countdown's own steps go through
    // setCountIn, which raises m_countingDown so that they are not remembered.
    connect(m_ui.ud_Delay, &QSpinBox::valueChanged, this, [this](int seconds) {
        m_ui.lab_delay->setText(QString::number(seconds));
        if (!m_countingDown)
            m_rememberedCountIn = seconds;
    });
}

bool PlayerController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_ui.lab_tempoID && event->type() == QEvent::MouseButtonRelease)
        lab_tempoID_Click();
    // The release is only observed, never consumed, so the label still receives it.
    return QObject::eventFilter(watched, event);
}

void PlayerController::bt_Midi_Click(int index, bool value)
{
    switch (index) {
    case RewindButton:
        if (value)
            Rewind();
        break;
    case PlayButton:
        if (value)
            Play();
        else if (!m_stopped)
            m_ui.bt_Midi[PlayButton]->setChecked(true);   // stays down from Play to Stop
        break;
    case StopButton:
        if (value)
            Stop();
        break;
    case PauseButton:
        if (value)
            Pause();
        else if (!m_stopped)
            Resume();
        break;
    }
}

void PlayerController::mnu_playTune_Click()
{
    // Works as a toggle. With a performance open, it rewinds the slider and stops; otherwise it
    // plays from the start.
    if (m_hasPerformance) {
        m_ui.scr_Progr->setValue(m_ui.scr_Progr->minimum());
        bt_Midi_Click(StopButton, true);
        return;
    }
    playFromStart();
}

void PlayerController::playFromStart()
{
    m_ui.scr_Progr->setValue(m_ui.scr_Progr->minimum());
    m_ui.bt_Midi[PlayButton]->setChecked(true);
    // The position timer is stopped before Play, so it cannot move the slider or end the old tune
    // while the new text is being prepared.
    tm_Midi.stop();
    bt_Midi_Click(PlayButton, true);
}

void PlayerController::playOutsideFile(const QString &path)
{
    // Play is enabled even without a current tune, because an outside file needs none.
    setOutsideFile(path);
    m_ui.bt_Midi[PlayButton]->setEnabled(true);
    playFromStart();
}

void PlayerController::followTunes(bool on, int scanUnits)
{
    // While following, tm_Midi_Timer emits tuneEnded instead of stopping. A positive scanUnits
    // also ends each tune once that many units have played. Turning following off clears the
    // limit.
    if (on)
        emit tuneRunStarted();
    m_followsTunes = on;
    m_scanUnits = on ? scanUnits : 0;
}

void PlayerController::untickLoop()
{
    m_ui.chk_Loop->setChecked(false);
}

// Nothing changes before the working text is written: a Play that fails
// there leaves the player as it was, playing or not.
void PlayerController::Play()
{
    // A chosen outside file takes precedence over both the clipboard and the editor.
    if (isOutsideFileChosen()) {
        playChosenOutsideFile();
        return;
    }
    // Clipboard mode is recognised only by the tune caption showing kPlayClipboardCaption.
    const bool clipboardMode = m_ui.lab_tunePlay->text() == kPlayClipboardCaption;
    const std::optional<PlayTempo> tempo =
        clipboardMode || !gKTuneCur.isEmpty() ? prepareWorkingText(clipboardMode) : std::nullopt;
    if (!tempo) {
        // The button goes back to how it stood: down while an earlier performance still plays, up
        // otherwise.
        m_ui.bt_Midi[PlayButton]->setChecked(m_hasPerformance);
        return;
    }
    if (!clipboardMode)
        m_ui.lab_tunePlay->setText(m_source.currentTuneCaption());
    applyBaseTempo(*tempo);
    // The count-in timer starts before abc2midi runs. The bytes are then played at once when no
    // count-in is active, or parked for tm_Delay_Timer to start when the count reaches zero.
    startEngine();
    startCountIn();
    showAudioWarningOnce();
    const Result<QByteArray> midi = makePlayMidi();
    // m_stopped was cleared by startEngine, so it is set here only if Stop ran during the abc2midi
    // run; that Stop already cleaned up, and the result is dropped.
    if (m_stopped)
        return;
    if (!midi) {
        showPlayFailure(midi.error());
        return;
    }
    m_pendingMidi = *midi;
    if (!tm_Delay.isActive())
        startPlayback();
}

bool PlayerController::isOutsideFileChosen() const
{
    return !m_outsideFile.isEmpty();
}

// The file is played as it is: no count-in, the default tempo as its base.
void PlayerController::playChosenOutsideFile()
{
    // The file's bytes go to the transport unchanged, without abc2midi or a working text.
    const Result<QByteArray> midi = readFileBytes(m_outsideFile);
    if (!midi) {
        Prompter::instance().errorReport(u"BtMidiClick"_s, midi.error());
        m_ui.bt_Midi[PlayButton]->setChecked(m_hasPerformance);
        return;
    }
    m_ui.lab_tunePlay->setText(QFileInfo(m_outsideFile).fileName() + u"  "_s);
    // The default tempo becomes the base, so the tempo box shows beats per minute relative to it.
    m_baseTempo = gTempoDef;
    startEngine();
    showAudioWarningOnce();
    m_pendingMidi = *midi;
    if (!tm_Delay.isActive())
        startPlayback();
}

// From here on the play button stays down until Stop.
void PlayerController::startEngine()
{
    m_ui.bt_Midi[PlayButton]->setChecked(true);
    m_stopped = false;
    setFiltersEnabled(false);
    setMixerEnabled(true);
    openPerformance();
}

void PlayerController::setOutsideFile(const QString &path)
{
    m_outsideFile = path;
    // The outside-file marker is optional and stays visible exactly while a path is set.
    if (m_ui.img_midiExt)
        m_ui.img_midiExt->setVisible(!path.isEmpty());
}

// Writes the working ABC file and gives the tune's tempo; nothing when Play
// ends here.
std::optional<PlayTempo> PlayerController::prepareWorkingText(bool clipboardMode)
{
    const QString sourceText = clipboardMode ? m_source.clipboardText() : m_source.editorText();
    if (refuseLoneVoice(sourceText, clipboardMode))
        return std::nullopt;
    // The tempo is chosen from the unfiltered source and the file header before the played part is
    // cut out.
    const PlayTempo tempo = choosePlayTempo(sourceText, m_source.fileHeader(), gTempoDef);
    if (m_source.headerNodeSelected())
        m_source.collapseSelection();
    const QString played = clipboardMode ? m_source.clipboardText() : editorPlayedText();
    // The filter boxes are read here only, which is why they are disabled for the whole
    // performance.
    const WorkingTextOptions options{currentInstrument(), m_ui.chk_noChords->isChecked(),
                                     m_ui.chk_noGrace->isChecked(), m_ui.chk_noRepeats->isChecked(),
                                     tempo.tempoLine};
    const Status written = writePlayText(buildWorkingText(played, options));
    if (!written) {
        Prompter::instance().errorReport(u"BtMidiClick"_s, written.error());
        return std::nullopt;
    }
    return tempo;
}

bool PlayerController::refuseLoneVoice(const QString &sourceText, bool clipboardMode)
{
    const std::optional<qsizetype> voice = loneVoiceFieldOffset(sourceText);
    if (!voice)
        return false;
    // The offset belongs to the clipboard's text in clipboard mode, not to the editor's.
    if (!clipboardMode) {
        // Selects the V: line up to its CRLF, or up to the text's end. For example, an offset of
        // 40 with "\r\n" at 52 selects 12 characters.
        const qsizetype lineEnd = sourceText.indexOf(u"\r\n"_s, *voice);
        m_source.selectInEditor(*voice, (lineEnd < 0 ? sourceText.size() : lineEnd) - *voice);
    }
    Prompter::instance().message(GetLangString(u"Msg"_s, u"<oneVfield>"_s), Prompter::Buttons::Ok,
                                 Prompter::Icon::Warning);
    // Ends as the Stop button would, so an open performance stops as well.
    bt_Midi_Click(StopButton, true);
    return true;
}

void PlayerController::applyBaseTempo(const PlayTempo &tempo)
{
    m_baseTempo = tempo.baseTempo;
    // The slider is reset to 100 without running its handler. startPlayback later applies it to
    // the transport through scr_Midi_Change.
    if (tempo.resetsSlider) {
        const QSignalBlocker blocker(m_ui.scr_Midi[Tempo]);
        m_ui.scr_Midi[Tempo]->setValue(100);
    }
}

QString PlayerController::editorPlayedText() const
{
    // Priority order: the selection, then the caret's line when one line is to be played, then the
    // whole editor text.
    if (m_source.hasSelection())
        return m_source.selectionAsTune();
    if (m_source.playsOneLine())
        return m_source.caretLineAsTune();
    return m_source.editorText();
}

// A new performance: what played is silenced and forgotten.
void PlayerController::openPerformance()
{
    // Any bytes still parked from an earlier count-in are dropped, and pause is raised so the new
    // performance starts unpaused.
    tm_Midi.stop();
    m_ui.bt_Midi[PauseButton]->setChecked(false);
    m_transport.stop();
    m_pendingMidi.reset();
    m_hasPerformance = true;
}

void PlayerController::startPlayback()
{
    // Callers guarantee that bytes are parked: Play sets them just before, and tm_Delay_Timer
    // checks first. Taking them empties the slot.
    const QByteArray midi = *std::exchange(m_pendingMidi, std::nullopt);
    // With loop ticked, -1 is passed; otherwise m_repeatCount.
    m_transport.setRepeats(m_ui.chk_Loop->isChecked() ? -1 : m_repeatCount);
    m_transport.setInstrument(currentInstrument());
    // These handlers now see m_hasPerformance set, so the transport receives the panel's current
    // tempo, volume and pitch before it plays.
    scr_Midi_Change(Tempo);
    scr_Midi_Change(Volume);
    txt_pitchMain_Change();
    const Status started = m_transport.play(midi);
    if (!started) {
        Prompter::instance().errorReport(u"BtMidiClick"_s, started.error());
        // returnToIdle rather than Stop, so only ended is emitted, not stopped.
        returnToIdle();
        return;
    }
    setTransportEnabled(true);
    m_ui.scr_Progr->setEnabled(true);
    // A piece of 100000 ticks gets the range 0 to 32767; a piece of 2000 ticks gets 0 to 2000, one
    // step per tick.
    m_ui.scr_Progr->setRange(0, std::min(m_transport.lengthTicks(), kPositionSliderMaximum));
    m_ui.scr_Progr->setValue(0);
    tm_Midi.start();
}

void PlayerController::showPlayFailure(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
    bt_Midi_Click(StopButton, true);
}

void PlayerController::showAudioWarningOnce()
{
    // The warning is shown at most once per controller, and only when the synth reported one.
    if (m_audioWarningShown || m_synth.audioWarning().isEmpty())
        return;
    m_audioWarningShown = true;
    Prompter::instance().message(GetLangString(u"Msg"_s, u"<noSoundDevice>"_s), Prompter::Buttons::Ok,
                                 Prompter::Icon::Information);
}

void PlayerController::Stop()
{
    // stopped is emitted before the reset, and ended after it, from returnToIdle.
    emit stopped();
    returnToIdle();
}

// What Stop does to the player; a Play that fails once the engine is made
// ends here too, so that its play button never stays down with Stop disabled.
void PlayerController::returnToIdle()
{
    setFiltersEnabled(true);
    setMixerEnabled(false);
    m_transport.stop();
    m_hasPerformance = false;
    m_pendingMidi.reset();
    m_ui.scr_Progr->setEnabled(false);
    tm_Midi.stop();
    m_ui.scr_Progr->setValue(0);
    // Deleting the working files means the next Play always writes and converts afresh.
    removePlayWorkingFiles();
    setTransportEnabled(false);
    m_ui.bt_Midi[PlayButton]->setEnabled(!gKTuneCur.isEmpty());
    m_stopped = true;
    m_ui.bt_Midi[PauseButton]->setChecked(false);
    // setChecked emits no clicked signal, so bt_Midi_Click is not re-entered.
    m_ui.bt_Midi[PlayButton]->setChecked(false);
    m_ui.lab_tunePlay->setText(u"..."_s);
    // Clearing the outside file makes the next Play use the editor or clipboard again.
    setOutsideFile({});
    m_baseTempo = 100;
    emit ended();
}

void PlayerController::Pause()
{
    // The timer stops with the transport, so the slider freezes and no end check runs while
    // paused.
    m_transport.pause();
    tm_Midi.stop();
}

void PlayerController::Resume()
{
    m_transport.resume();
    tm_Midi.start();
}

void PlayerController::Rewind()
{
    m_ui.bt_Midi[PlayButton]->setChecked(true);
    m_ui.scr_Progr->setValue(0);
    // Seeks to the start; scr_Progr_Change does nothing when the transport is not active.
    scr_Progr_Change(0);
}

void PlayerController::tm_Midi_Timer()
{
    // Nothing happens while the user holds the slider, so the timer does not pull it back during a
    // drag.
    if (!m_transport.isActive() || m_ui.scr_Progr->isSliderDown())
        return;
    if (const int length = m_transport.lengthTicks(); length > 0) {
        const double fraction = double(m_transport.positionTicks()) / length;
        // Position 1200 of 4800 ticks with a maximum of 32767 gives 0.25 × 32767 = 8191.75, which
        // rounds to 8192.
        m_ui.scr_Progr->setValue(int(roundHalfEven(fraction * m_ui.scr_Progr->maximum())));
    }
    // While following tunes, the timer stops itself and reports the end instead of pressing Stop,
    // and the performance stays open.
    if (m_followsTunes) {
        if (tuneHasEnded()) {
            tm_Midi.stop();
            emit tuneEnded();
        }
        return;
    }
    // Done already waits for the last notes to ring out; a paused tune is never done.
    if (m_transport.isDone())
        bt_Midi_Click(StopButton, true);
}

bool PlayerController::tuneHasEnded() const
{
    if (m_transport.hasPlayedToEnd() || m_transport.isDone())
        return true;
    constexpr double kUnitsPerQuarterNote = 768;
    // Scan units count 768 to a quarter note and the division gives ticks per quarter note. With
    // 3072 units and a division of 480, the tune ends after 3072 × 480 / 768 = 1920 ticks. A
    // paused tune never ends this way.
    return m_scanUnits > 0 && !m_transport.isPaused()
           && m_transport.positionTicks() > m_scanUnits * m_transport.division() / kUnitsPerQuarterNote;
}

void PlayerController::startCountIn()
{
    // A label of "0" means no count-in. With keep-delay ticked and, for example, 3 remembered, the
    // count restarts from 3.
    if (m_ui.lab_delay->text() == u"0"_s) {
        if (!m_ui.chk_keepDelay->isChecked() || m_rememberedCountIn == 0)
            return;
        setCountIn(m_rememberedCountIn);
    }
    tm_Delay.start();
    setTextColour(m_ui.lab_delay, kRed);
}

void PlayerController::tm_Delay_Timer()
{
    // Each tick lowers the count by one, for example 3, 2, 1, 0; at 0 the label turns olive and
    // the timer stops.
    setCountIn(m_ui.ud_Delay->value() - 1);
    setTextColour(m_ui.lab_delay, kRed);
    if (m_ui.ud_Delay->value() > 0)
        return;
    setTextColour(m_ui.lab_delay, kOlive);
    tm_Delay.stop();
    // If the bytes are not parked yet, Play starts playback itself once abc2midi delivers, since
    // the timer is no longer active.
    if (m_pendingMidi)
        startPlayback();
}

// The countdown's own steps are not the user's choice of count-in.
void PlayerController::setCountIn(int seconds)
{
    m_countingDown = true;
    m_ui.ud_Delay->setValue(seconds);
    m_countingDown = false;
}

void PlayerController::scr_Midi_Change(int index)
{
    const int value = m_ui.scr_Midi[index]->value();
    // Without a performance, the box only mirrors the slider's value.
    if (!m_hasPerformance) {
        m_ui.txt_midi[index]->setText(QString::number(value));
        return;
    }
    if (index == Tempo) {
        // The transport receives the percent scaled by the metre factor, while the box shows beats
        // per minute derived from m_baseTempo.
        m_transport.setTempoPercent(value * metreTempoFactor(m_source.editorText()));
        m_ui.txt_midi[Tempo]->setText(QString::number(shownTempo(m_baseTempo, value)));
    } else {
        m_transport.setVolume(volumeHundredths(value));
        m_ui.txt_midi[Volume]->setText(QString::number(value));
    }
}

// Only the user's typing comes here (textEdited), so the boxes' rewrite by
// scr_Midi_Change never feeds back into the sliders.
void PlayerController::txt_midi_Change(int index)
{
    QAbstractSlider *slider = m_ui.scr_Midi[index];
    const bool typesBeatsPerMinute = index == Tempo && m_hasPerformance;
    // The base tempo is passed only while a performance plays, and 0 otherwise.
    const TypedLimits limits{slider->minimum(), slider->maximum(), typesBeatsPerMinute ? m_baseTempo : 0};
    // Text that gives no value leaves the slider untouched.
    if (const std::optional<int> value = typedSliderValue(m_ui.txt_midi[index]->text(), limits))
        setSliderValue(slider, *value);
}

void PlayerController::lab_tempoID_Click()
{
    setSliderValue(m_ui.scr_Midi[Tempo], 100);
}

// Sets the value and runs its change handler once, changed or not.
void PlayerController::setSliderValue(QAbstractSlider *slider, int value)
{
    {
        const QSignalBlocker blocker(slider);
        slider->setValue(value);
    }
    // Only the two scr_Midi sliders reach this method, so anything that is not the tempo slider is
    // treated as volume.
    scr_Midi_Change(slider == m_ui.scr_Midi[Tempo] ? Tempo : Volume);
}

void PlayerController::scr_Mix_Change(int index, int value)
{
    if (m_hasPerformance)
        m_transport.setMixerVolume(index, value);
}

void PlayerController::chk_seeMix_Click()
{
    const bool shown = m_ui.chk_seeMix->isChecked();
    m_ui.pic_Mix->setVisible(shown);
    // Hiding the mixer sets every channel to its maximum and sends that value, so hidden channels
    // are not left quiet.
    if (!shown) {
        for (int index = 0; index < m_ui.scr_Mix.size(); ++index) {
            CurseurH *slider = m_ui.scr_Mix[index];
            slider->setValue(slider->max());
            scr_Mix_Change(index, slider->value());
        }
    }
    giveFocusToPanel();
}

void PlayerController::txt_pitchMain_Change()
{
    const double semitones = Val(m_ui.txt_pitchMain->text());
    // The replaced text runs this handler again.
    if (semitones > 12) {
        m_ui.txt_pitchMain->setText(u"12"_s);
        return;
    }
    if (semitones < -12) {
        m_ui.txt_pitchMain->setText(u"-12"_s);
        return;
    }
    if (m_hasPerformance)
        m_transport.setTransposition(int(roundHalfEven(semitones)));
}

void PlayerController::lst_GMplayer_Click()
{
    if (m_hasPerformance)
        m_transport.setInstrument(currentInstrument());
    // Focus moves only when the list had it, so index changes made in code leave focus where it
    // was.
    if (m_ui.lst_GMplayer->hasFocus())
        giveFocusToPanel();
}

void PlayerController::bt_gmDef_MouseDown(Qt::KeyboardModifiers modifiers)
{
    const QString section = u"Player"_s;
    const QString key = u"DefaultGM"_s;
    // Only Ctrl alone stores the default; Ctrl with Shift falls through to a recall.
    if (modifiers == Qt::ControlModifier) {
        gIni->writeValue(section, key, QString::number(m_ui.lst_GMplayer->currentIndex()));
        return;
    }
    // A stored "5.5" becomes 6; a value outside the list's range is ignored.
    const qint64 instrument = roundHalfEven(Val(gIni->getValue(section, key, u"0"_s)));
    if (instrument < 0 || instrument >= m_ui.lst_GMplayer->count())
        return;
    {
        // Signals are blocked so the change handler runs exactly once, called explicitly below.
        const QSignalBlocker blocker(m_ui.lst_GMplayer);
        m_ui.lst_GMplayer->setCurrentIndex(int(instrument));
    }
    lst_GMplayer_Click();
}

void PlayerController::chk_Loop_Click()
{
    giveFocusToPanel();
    if (m_hasPerformance)
        m_transport.setRepeats(m_ui.chk_Loop->isChecked() ? -1 : 0);
}

void PlayerController::scr_Progr_Change(int value)
{
    const int maximum = m_ui.scr_Progr->maximum();
    // Nothing happens while the transport is inactive or the range is empty, which also prevents a
    // division by zero.
    if (!m_transport.isActive() || maximum <= 0)
        return;
    // For example, value 16384 of 32767 on a 100000-tick piece gives 50001.5…, which rounds to
    // 50002.
    m_transport.seek(int(roundHalfEven(double(value) / maximum * m_transport.lengthTicks())));
    giveFocusToPanel();
}

void PlayerController::chk_keepDelay_Click()
{
    giveFocusToPanel();
    if (m_ui.chk_keepDelay->isChecked())
        setBackColour(m_ui.chk_keepDelay, kRed);
    else
        m_ui.chk_keepDelay->setPalette(QPalette());
}

void PlayerController::chk_noRepeats_Click()
{
    giveFocusToPanel();
    // Unlike keep-delay, this box always shows a colour: red when ticked, dark yellow when not.
    setBackColour(m_ui.chk_noRepeats, m_ui.chk_noRepeats->isChecked() ? kRed : kDarkYellow);
}

void PlayerController::bt_winVol_Click()
{
    giveFocusToPanel();
    // Started detached and without arguments; the button is enabled only when the tool was found.
    QProcess::startDetached(pavucontrolPath(), {});
}

void PlayerController::setFiltersEnabled(bool enabled)
{
    // The filters shape only the text written at Play, so they are locked while a performance
    // runs.
    for (QAbstractButton *filter : {m_ui.chk_noChords, m_ui.chk_noGrace, m_ui.chk_noRepeats})
        filter->setEnabled(enabled);
}

void PlayerController::setMixerEnabled(bool enabled)
{
    for (CurseurH *slider : std::as_const(m_ui.scr_Mix))
        slider->setEnabled(enabled);
}

// Rewind, stop and pause; play has rules of its own.
void PlayerController::setTransportEnabled(bool enabled)
{
    for (int index : {RewindButton, StopButton, PauseButton})
        m_ui.bt_Midi[index]->setEnabled(enabled);
}

void PlayerController::giveFocusToPanel()
{
    m_ui.pic_Player->setFocus();
}

int PlayerController::currentInstrument() const
{
    // An empty list or no current item gives -1, which is replaced by instrument 0.
    return std::max(0, m_ui.lst_GMplayer->currentIndex());
}

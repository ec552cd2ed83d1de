/*
 * Helpers for the player tests: a loader for the first tune of a test data file, a sink that
 * records each synth message as a text line before passing it on, and the player panel's widgets
 * made outside any window. The panel's constructor gives the sliders, lists and labels the ranges
 * and starting values the controller expects, and controls() hands the controller pointers to
 * those widgets. Since the panel keeps the widgets, it has to outlive any controller built from
 * its controls.
 */
#include "playerfixture.h"

#include "testpaths.h"

using namespace Qt::StringLiterals;

QString firstTestTune(const QString &file)
{
    QString text = QString::fromUtf8(readBytes(testDataPath(file)));
    // The search starts at 1 so a file starting with X: keeps its first tune; with no second tune
    // indexOf gives -1, and left(-1) keeps the whole text.
    text = text.left(text.indexOf(u"\nX:"_s, 1));
    // CR LF is first made LF so that existing CR LF ends are not doubled when every LF becomes CR
    // LF.
    return text.replace(u"\r\n"_s, u"\n"_s).replace(u'\n', u"\r\n"_s);
}

void TeeSink::noteOn(int channel, int key, int velocity)
{
    // Each message is recorded before the synth gets it, in the same order.
    add(QStringLiteral("noteOn %1 %2 %3").arg(channel).arg(key).arg(velocity));
    m_synth.noteOn(channel, key, velocity);
}

void TeeSink::noteOff(int channel, int key)
{
    add(QStringLiteral("noteOff %1 %2").arg(channel).arg(key));
    m_synth.noteOff(channel, key);
}

void TeeSink::programChange(int channel, int program)
{
    add(QStringLiteral("program %1 %2").arg(channel).arg(program));
    m_synth.programChange(channel, program);
}

void TeeSink::controlChange(int channel, int controller, int value)
{
    add(QStringLiteral("cc %1 %2 %3").arg(channel).arg(controller).arg(value));
    m_synth.controlChange(channel, controller, value);
}

void TeeSink::pitchBend(int channel, int value)
{
    add(QStringLiteral("bend %1 %2").arg(channel).arg(value));
    m_synth.pitchBend(channel, value);
}

void TeeSink::allNotesOff(int channel)
{
    add(QStringLiteral("notesOff %1").arg(channel));
    m_synth.allNotesOff(channel);
}

void TeeSink::allSoundsOff(int channel)
{
    add(QStringLiteral("soundsOff %1").arg(channel));
    m_synth.allSoundsOff(channel);
}

QStringList TeeSink::sent() const
{
    // A copy is taken under the lock because the audio thread may be adding lines meanwhile.
    std::lock_guard lock(m_mutex);
    return m_sent;
}

QList<int> TeeSink::keys(const QString &kind) const
{
    QList<int> keys;
    for (const QString &line : sent()) {
        const QStringList parts = line.split(u' ');
        // Only channel 0 counts, and the key is the third word, as in noteOn 0 60 100.
        if (parts[0] == kind && parts[1] == u"0")
            keys << parts[2].toInt();
    }
    return keys;
}

void TeeSink::clear()
{
    std::lock_guard lock(m_mutex);
    m_sent.clear();
}

void TeeSink::add(const QString &line)
{
    std::lock_guard lock(m_mutex);
    m_sent << line;
}

TestPlayerPanel::TestPlayerPanel()
{
    // The tempo slider runs from 25 to 300 and starts at 100; the tests rely on these limits.
    scr_Midi[0].setRange(25, 300);
    scr_Midi[0].setValue(100);
    scr_Midi[1].setRange(0, 100);
    scr_Midi[1].setValue(75);
    // An empty range until a tune is loaded sets its length.
    scr_Progr.setRange(0, 0);
    // All 128 programs are listed, so an index such as 41 is valid.
    for (int program = 0; program < 128; ++program)
        lst_GMplayer.addItem(QStringLiteral("GM %1").arg(program));
    // All 17 mixer sliders start at full volume, 100.
    for (CurseurH &slider : scr_Mix) {
        slider.setMin(0);
        slider.setMax(100);
        slider.setValue(100);
    }
    ud_Delay.setRange(0, 10);
    lab_delay.setText(QStringLiteral("0"));
    txt_pitchMain.setText(QStringLiteral("0"));
    lab_tunePlay.setText(QStringLiteral("..."));
}

PlayerControls TestPlayerPanel::controls()
{
    // Every pointer refers to a widget of this panel.
    PlayerControls c;
    c.pic_Player = &pic_Player;
    for (QToolButton &button : bt_Midi)
        c.bt_Midi << &button;
    for (int i = 0; i < 2; ++i) {
        c.scr_Midi << &scr_Midi[i];
        c.txt_midi << &txt_midi[i];
    }
    c.scr_Progr = &scr_Progr;
    c.pic_Mix = &pic_Mix;
    for (CurseurH &slider : scr_Mix)
        c.scr_Mix << &slider;
    c.chk_seeMix = &chk_seeMix;
    c.chk_Loop = &chk_Loop;
    c.chk_noChords = &chk_noChords;
    c.chk_noGrace = &chk_noGrace;
    c.chk_noRepeats = &chk_noRepeats;
    c.chk_keepDelay = &chk_keepDelay;
    c.txt_pitchMain = &txt_pitchMain;
    c.lst_GMplayer = &lst_GMplayer;
    c.lab_tunePlay = &lab_tunePlay;
    c.lab_delay = &lab_delay;
    c.ud_Delay = &ud_Delay;
    c.bt_gmDef = &bt_gmDef;
    c.bt_winVol = {&bt_winVol};
    c.lab_tempoID = &lab_tempoID;
    return c;
}

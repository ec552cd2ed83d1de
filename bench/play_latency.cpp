// Time from Play to the first note-on reaching the synth, for abc2midi's
// MIDI file of a one-page tune; prints the median of 20 runs.

#include "platform/miditransport.h"
#include "platform/softsynth.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

// Passes everything on to the synth and notes when the first note-on came.
class FirstNoteStopwatch : public SynthSink
{
public:
    explicit FirstNoteStopwatch(SynthSink &synth) : m_synth(synth) {}

    void start() { m_heard = false; }
    bool heard() const { return m_heard; }
    Clock::time_point heardAt() const { return m_heardAt; }

    void noteOn(int channel, int key, int velocity) override
    {
        if (!m_heard) {
            m_heardAt = Clock::now();
            m_heard = true;
        }
        m_synth.noteOn(channel, key, velocity);
    }
    void noteOff(int channel, int key) override { m_synth.noteOff(channel, key); }
    void programChange(int channel, int program) override { m_synth.programChange(channel, program); }
    void controlChange(int channel, int controller, int value) override { m_synth.controlChange(channel, controller, value); }
    void pitchBend(int channel, int value) override { m_synth.pitchBend(channel, value); }
    void allNotesOff(int channel) override { m_synth.allNotesOff(channel); }
    void allSoundsOff(int channel) override { m_synth.allSoundsOff(channel); }

private:
    SynthSink &m_synth;
    std::atomic<bool> m_heard = false;
    Clock::time_point m_heardAt;
};

QByteArray oneTuneMidi(const QString &abcFile, int tuneNumber)
{
    QTemporaryDir folder;
    const QString midiFile = folder.filePath(QStringLiteral("tune.mid"));
    QProcess abc2midi;
    abc2midi.setWorkingDirectory(folder.path());
    abc2midi.start(QStringLiteral("/usr/bin/abc2midi"),
                   {abcFile, QString::number(tuneNumber), QStringLiteral("-o"), midiFile});
    abc2midi.waitForFinished(10000);
    QFile file(midiFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Milliseconds from play() to the first note-on; negative when none came.
double timeToFirstNote(MidiTransport &transport, FirstNoteStopwatch &stopwatch, const QByteArray &midi)
{
    stopwatch.start();
    const Clock::time_point started = Clock::now();
    if (!transport.play(midi))
        return -1;
    while (!stopwatch.heard() && Clock::now() - started < std::chrono::seconds(2))
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    transport.stop();
    if (!stopwatch.heard())
        return -1;
    return std::chrono::duration<double, std::milli>(stopwatch.heardAt() - started).count();
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QByteArray midi = oneTuneMidi(QStringLiteral(FIDDLECREST_CORPUS "/nmd-original/jigs.abc"), 1);
    if (midi.isEmpty()) {
        std::fprintf(stderr, "abc2midi made no MIDI file\n");
        return 1;
    }
    SoftSynth synth;
    if (!synth.audioWarning().isEmpty())
        std::printf("%s\n", qPrintable(synth.audioWarning()));
    FirstNoteStopwatch stopwatch(synth);
    MidiTransport transport(synth, stopwatch);
    if (const Status ready = synth.waitUntilReady(); !ready) {
        std::fprintf(stderr, "%s\n", qPrintable(ready.error()));
        return 1;
    }

    std::vector<double> runs;
    for (int run = 0; run < 20; ++run) {
        const double milliseconds = timeToFirstNote(transport, stopwatch, midi);
        if (milliseconds < 0) {
            std::fprintf(stderr, "no note reached the synth in run %d\n", run + 1);
            return 1;
        }
        runs.push_back(milliseconds);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("play to first note-on: median %.2f ms (min %.2f, max %.2f, 20 runs)\n",
                (runs[9] + runs[10]) / 2, runs.front(), runs.back());
    return 0;
}

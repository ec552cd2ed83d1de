// Time from Play to the first note-on reaching the synth for a one-page
// corpus tune: the working text, abc2midi on the player's working files, and
// the transport; prints the median of 10 runs.

#include "app/general.h"
#include "platform/miditransport.h"
#include "platform/softsynth.h"
#include "player/playcommand.h"
#include "player/workingtext.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 10;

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

// The first tune of the file, with CR LF line ends as the editor gives it.
QString firstTune(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text = text.left(text.indexOf(QStringLiteral("\nX:"), 1));
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
}

// What Play does between the button and the transport.
bool play(const QString &tune, MidiTransport &transport)
{
    const PlayTempo tempo = choosePlayTempo(tune, {}, gTempoDef);
    if (!writePlayText(buildWorkingText(tune, {0, false, false, false, tempo.tempoLine})))
        return false;
    const Result<QByteArray> midi = makePlayMidi();
    return midi && transport.play(*midi);
}

// Milliseconds from Play to the first note-on; negative when none came.
double timeToFirstNote(const QString &tune, MidiTransport &transport, FirstNoteStopwatch &stopwatch)
{
    transport.stop();
    stopwatch.start();
    const Clock::time_point started = Clock::now();
    if (!play(tune, transport))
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir home;
    gDirUser = home.path();
    gToolAbc2midi = QStringLiteral("/usr/bin/abc2midi");
    gCmdAbc2midi = QStringLiteral(" -o ");
    const QString tune = firstTune(QStringLiteral(FIDDLECREST_CORPUS "/nmd-original/jigs.abc"));
    if (tune.isEmpty()) {
        std::fprintf(stderr, "the corpus tune could not be read\n");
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
    for (int run = 0; run < kRuns; ++run) {
        const double milliseconds = timeToFirstNote(tune, transport, stopwatch);
        if (milliseconds < 0) {
            std::fprintf(stderr, "no note reached the synth in run %d\n", run + 1);
            return 1;
        }
        runs.push_back(milliseconds);
    }
    std::sort(runs.begin(), runs.end());
    std::printf("Play to first note-on (working text, abc2midi, transport): median %.2f ms "
                "(min %.2f, max %.2f, %d runs)\n",
                (runs[kRuns / 2 - 1] + runs[kRuns / 2]) / 2, runs.front(), runs.back(), kRuns);
    return 0;
}

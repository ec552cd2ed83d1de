// The metronome's steadiness: runs it for 60 s at 120 and at 400 beats per
// minute in 4/4 and prints, for each, the median and the largest deviation
// of each click's send time from its ideal time (start + n × interval).

#include "forwardingsink.h"
#include "platform/softsynth.h"
#include "player/beattimer.h"
#include "player/metronome.h"
#include "player/metronomeclicks.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
// Each tempo runs this long while the main thread sleeps and the timer drives the clicks.
constexpr int kSeconds = 60;

// Notes when each click was sent.
class StampingSink : public ForwardingSink
{
public:
    using ForwardingSink::ForwardingSink;

    // The send time is stamped under the mutex before the note goes on to m_synth; the lock is
    // released before forwarding.
    void noteOn(int channel, int key, int velocity) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_stamps.push_back(Clock::now());
        }
        m_synth.noteOn(channel, key, velocity);
    }

    // Returns a copy of the stamps taken under the same mutex, so reading never races a noteOn.
    std::vector<Clock::time_point> stamps()
    {
        std::lock_guard lock(m_mutex);
        return m_stamps;
    }

private:
    std::mutex m_mutex;
    std::vector<Clock::time_point> m_stamps;
};

void run(SoftSynth &synth, int tempo)
{
    StampingSink sink(synth);
    MetronomeClicks clicks(sink);
    Metronome metronome;
    metronome.start(Metronome::Bar::FourFour);
    // The interval is in whole milliseconds and also sets the ideal click times below.
    const int interval = Metronome::intervalMs(tempo, Metronome::Bar::FourFour);
    PreciseBeatTimer timer;
    // start is taken just before the timer starts, so the first tick's ideal time is start plus
    // one interval.
    const Clock::time_point start = Clock::now();
    timer.start(interval, [&] { clicks.play(metronome.tick().click); });
    QThread::sleep(kSeconds);
    timer.stop();

    const std::vector<Clock::time_point> stamps = sink.stamps();
    std::vector<double> deviations;
    for (size_t n = 0; n < stamps.size(); ++n) {
        // The nth stamp is set against tick n + 1; with a 500 ms interval, stamp 3 is compared
        // with start + 2,000 ms.
        const Clock::time_point ideal = start + std::chrono::milliseconds(interval) * (n + 1);
        deviations.push_back(std::chrono::duration<double, std::milli>(stamps[n] - ideal).count());
    }
    std::vector<double> sizes(deviations.size());
    // Signs are dropped, so early and late clicks count alike.
    std::transform(deviations.begin(), deviations.end(), sizes.begin(), [](double d) { return std::abs(d); });
    std::sort(sizes.begin(), sizes.end());
    // For an even count this takes the upper of the two middle values; with no clicks sent, both
    // figures are 0.
    const double median = sizes.empty() ? 0 : sizes[sizes.size() / 2];
    const double largest = sizes.empty() ? 0 : sizes.back();
    std::printf("%3d BPM (%d ms): %zu clicks, median deviation %.3f ms, largest %.3f ms\n", tempo, interval,
                stamps.size(), median, largest);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    SoftSynth::Options options;
    // Null output: the synth plays into no audio device.
    options.output = SoftSynth::AudioOutput::Null;
    SoftSynth synth(options);
    // Both runs wait until the synth reports ready; otherwise its error is printed and the program
    // returns 1.
    if (const Status ready = synth.waitUntilReady(); !ready) {
        std::fprintf(stderr, "%s\n", qPrintable(ready.error()));
        return 1;
    }
    for (int tempo : {120, 400})
        run(synth, tempo);
    return 0;
}

// Time from Play to the first note-on reaching the synth, for abc2midi's
// MIDI file of a one-page tune; prints the median of 20 runs.

#include "benchsupport.h"
#include "timedplayer.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
// Runs abc2midi from a temporary folder on the given tune of the file and waits up to ten seconds.
// Returns the MIDI bytes, or an empty array when no file was written, which main treats as
// failure; the folder goes when the function returns.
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
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (!corpusFound())
        return 1;
    const QByteArray midi = oneTuneMidi(corpusPath(QStringLiteral("nmd-original/jigs.abc")), 1);
    if (midi.isEmpty()) {
        std::fprintf(stderr, "abc2midi made no MIDI file\n");
        return 1;
    }
    TimedPlayer player;
    if (const Status ready = player.waitUntilReady(); !ready) {
        std::fprintf(stderr, "%s\n", qPrintable(ready.error()));
        return 1;
    }
    // The 20 times come back sorted, so the median of this even count is the mean of the 10th and
    // 11th, indices 9 and 10.
    const std::vector<double> runs = player.sortedTimesToFirstNote(20, [&midi](MidiTransport &transport) {
        return bool(transport.play(midi));
    });
    if (runs.empty())
        return 1;
    std::printf("play to first note-on: median %.2f ms (min %.2f, max %.2f, 20 runs)\n",
                (runs[9] + runs[10]) / 2, runs.front(), runs.back());
    return 0;
}

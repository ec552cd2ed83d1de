// Time from Play to the first note-on reaching the synth for a one-page
// corpus tune: the working text, abc2midi on the player's working files, and
// the transport; prints the median of 10 runs.

#include "app/general.h"
#include "player/playcommand.h"
#include "player/workingtext.h"
#include "benchsupport.h"
#include "timedplayer.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
constexpr int kRuns = 10;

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
} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    QGuiApplication application(argc, argv);
    if (!corpusFound())
        return 1;
    QTemporaryDir home;
    gDirUser = home.path();
    gToolAbc2midi = QStringLiteral("/usr/bin/abc2midi");
    gCmdAbc2midi = QStringLiteral(" -o ");
    const QString tune = firstTune(corpusPath(QStringLiteral("nmd-original/jigs.abc")));
    if (tune.isEmpty()) {
        std::fprintf(stderr, "the corpus tune could not be read\n");
        return 1;
    }

    TimedPlayer player;
    if (const Status ready = player.waitUntilReady(); !ready) {
        std::fprintf(stderr, "%s\n", qPrintable(ready.error()));
        return 1;
    }
    const std::vector<double> runs = player.sortedTimesToFirstNote(kRuns, [&tune](MidiTransport &transport) {
        return play(tune, transport);
    });
    if (runs.empty())
        return 1;
    std::printf("Play to first note-on (working text, abc2midi, transport): median %.2f ms "
                "(min %.2f, max %.2f, %d runs)\n",
                (runs[kRuns / 2 - 1] + runs[kRuns / 2]) / 2, runs.front(), runs.back(), kRuns);
    return 0;
}

/*
 * Renders a real score into the same cache folder that holds the player's working files. It then
 * checks that the renderer picked an ABC path of its own, and that the player's ABC and MIDI files
 * keep their bytes. gDirUser points at a temporary home, so PlayWorkingFiles::inCache and the
 * renderer's cache folder both resolve under it.
 */
#include "app/general.h"
#include "player/playcommand.h"
#include "score/ghostscripthost.h"
#include "score/scorerenderer.h"

#include "testpaths.h"
#include "eventwait.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// A score render in the same cache folder while a tune plays: the player's
// working files keep their bytes.
TEST(PlayFilesApart, ScoreRenderLeavesThePlayersWorkingFilesAlone)
{
    QTemporaryDir home;
    gDirUser = home.path();
    const PlayWorkingFiles play = PlayWorkingFiles::inCache();
    writeBytes(play.abcFile, "X:1 being played");
    writeBytes(play.midiFile, "MThd being played");

    ScoreRenderer renderer(gDirUser + u"/user/cache"_s, new GhostscriptHost(gsHostPath()));
    // Both tool limits are raised to the event wait, so a slow machine cannot cut the render short
    // before the page arrives.
    renderer.setAbcm2psTimeLimit(kEventWaitMs);
    renderer.setGhostscriptTimeLimit(kEventWaitMs);
    QSignalSpy shown(&renderer, &ScoreRenderer::pageRendered);
    // A failure reports its detail as a test failure at once, rather than showing up only as a
    // timed-out wait below.
    QObject::connect(&renderer, &ScoreRenderer::failed, [](ScoreRenderer::Failure, const QString &detail) {
        ADD_FAILURE() << detail.toStdString();
    });
    ScoreRequest request;
    request.abcText = u"X:1\r\nT:Score\r\nM:4/4\r\nL:1/8\r\nK:G\r\nGABc dedB|\r\n"_s;
    request.abcm2ps = u"/usr/bin/abcm2ps"_s;
    request.userOptions = u" -O "_s;
    renderer.render(request);
    ASSERT_TRUE(shown.wait(kEventWaitMs));

    EXPECT_NE(renderer.abcPath(), play.abcFile);
    EXPECT_EQ(readBytes(play.abcFile), "X:1 being played");
    EXPECT_EQ(readBytes(play.midiFile), "MThd being played");
}

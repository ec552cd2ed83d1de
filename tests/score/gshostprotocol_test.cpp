/*
 * Tests GsHostProtocol's framing and payload encoding. Frames are appended to a byte buffer, and
 * takeFrame removes whole frames from its front, giving nothing while a frame is incomplete.
 * Requests carry arguments and processor seconds; replies carry outcome, code and message; the
 * decoders give an empty optional for malformed payloads.
 */
#include "score/gshostprotocol.h"

#include <gtest/gtest.h>

using Outcome = GhostscriptResult::Outcome;

TEST(GsHostProtocol, RepliesSplitAnywhereAreReadWholeAndInOrder)
{
    const GhostscriptResult first{Outcome::Failed, -100, QStringLiteral("Error: /undefined in foo")};
    const GhostscriptResult second{Outcome::Succeeded, 0, {}};
    const QByteArray stream = GsHostProtocol::frame(GsHostProtocol::encodeReply(first))
        + GsHostProtocol::frame(GsHostProtocol::encodeReply(second));

    // Every split from 0 to the full length, inclusive, so a frame can be cut in its header, in
    // its payload or not at all.
    for (qsizetype split = 0; split <= stream.size(); ++split) {
        SCOPED_TRACE(split);
        QByteArray buffer = stream.left(split);
        QList<GhostscriptResult> replies;
        const auto takeAll = [&] {
            // takeFrame must leave a partial frame in the buffer for the second call to finish.
            while (const std::optional<QByteArray> payload = GsHostProtocol::takeFrame(buffer))
                replies.append(GsHostProtocol::decodeReply(*payload).value());
        };
        takeAll();
        buffer += stream.mid(split);
        takeAll();
        ASSERT_EQ(replies.size(), 2);
        EXPECT_EQ(replies[0].outcome, Outcome::Failed);
        EXPECT_EQ(replies[0].code, -100);
        EXPECT_EQ(replies[0].message, first.message);
        EXPECT_EQ(replies[1].outcome, Outcome::Succeeded);
        EXPECT_TRUE(buffer.isEmpty());
    }
}

TEST(GsHostProtocol, RequestsKeepEveryArgumentAsItIs)
{
    // An empty argument, non-ASCII letters, spaces and %% must arrive byte for byte, so the
    // protocol must neither escape nor drop anything.
    const QStringList arguments = {"ps2bmp", "", "-sOutputFile=/home/zoë/Réels 100%%/tmp.bmp", "-f"};
    QByteArray buffer = GsHostProtocol::frame(GsHostProtocol::encodeRequest({arguments, 20}));
    const GsHostProtocol::Request request = GsHostProtocol::decodeRequest(GsHostProtocol::takeFrame(buffer).value()).value();
    EXPECT_EQ(request.arguments, arguments);
    EXPECT_EQ(request.processorSeconds, 20);
}

TEST(GsHostProtocol, GarbledPayloadsAreRejected)
{
    const QByteArray reply = GsHostProtocol::encodeReply({Outcome::Succeeded, 0, QStringLiteral("x")});
    // A payload one byte short, one byte long, with an Outcome value of 9, or of two 0xff bytes
    // must each be rejected rather than decoded partly.
    EXPECT_FALSE(GsHostProtocol::decodeReply(reply.left(reply.size() - 1)));
    EXPECT_FALSE(GsHostProtocol::decodeReply(reply + 'x'));
    EXPECT_FALSE(GsHostProtocol::decodeReply(GsHostProtocol::encodeReply({Outcome(9), 0, {}})));
    EXPECT_FALSE(GsHostProtocol::decodeRequest(QByteArray("\xff\xff", 2)));
}

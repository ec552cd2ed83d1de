/*
 * Frames payloads with a four-byte big-endian length and encodes requests and replies with
 * QDataStream at a fixed version, so both processes read each other's bytes the same way. Decoding
 * is strict: a stream error or trailing bytes reject a payload, and a reply's outcome must lie in
 * the range the helper sends.
 */
#include "score/gshostprotocol.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace GsHostProtocol {
namespace {

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
// TimedOut is never a reply: only the host, which kills the helper, decides it.
constexpr qint32 kLastOutcome = qint32(GhostscriptResult::Outcome::Error);

template<typename Write>
QByteArray encode(Write write)
{
    QByteArray payload;
    QDataStream stream(&payload, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    write(stream);
    return payload;
}

} // namespace

QByteArray frame(const QByteArray &payload)
{
    char header[kFrameHeaderSize];
    // For example, a 300-byte payload gets the header bytes 00 00 01 2C.
    qToBigEndian(quint32(payload.size()), header);
    return QByteArray(header, kFrameHeaderSize) + payload;
}

quint32 payloadSize(const char header[kFrameHeaderSize])
{
    return qFromBigEndian<quint32>(header);
}

std::optional<QByteArray> takeFrame(QByteArray &buffer)
{
    if (buffer.size() < kFrameHeaderSize)
        return std::nullopt;
    // The announced size may exceed what has arrived. For example, a header announcing 10 needs 14
    // bytes in the buffer before anything is taken.
    const qsizetype end = kFrameHeaderSize + qsizetype(payloadSize(buffer.constData()));
    if (buffer.size() < end)
        return std::nullopt;
    QByteArray payload = buffer.mid(kFrameHeaderSize, end - kFrameHeaderSize);
    // Only the taken frame is removed, so the bytes of a following frame stay for the next call.
    buffer.remove(0, end);
    return payload;
}

QByteArray encodeRequest(const Request &request)
{
    return encode([&](QDataStream &stream) { stream << request.arguments << request.processorSeconds; });
}

std::optional<Request> decodeRequest(const QByteArray &payload)
{
    QDataStream stream(payload);
    stream.setVersion(kStreamVersion);
    Request request;
    stream >> request.arguments >> request.processorSeconds;
    // atEnd rejects a payload with extra bytes after the fields, which status alone would accept.
    if (stream.status() != QDataStream::Ok || !stream.atEnd())
        return std::nullopt;
    return request;
}

QByteArray encodeReply(const GhostscriptResult &result)
{
    return encode([&](QDataStream &stream) {
        stream << qint32(result.outcome) << qint32(result.code) << result.message;
    });
}

std::optional<GhostscriptResult> decodeReply(const QByteArray &payload)
{
    QDataStream stream(payload);
    stream.setVersion(kStreamVersion);
    qint32 outcome = 0;
    qint32 code = 0;
    QString message;
    stream >> outcome >> code >> message;
    // The range is checked before the cast, so no out-of-range integer becomes an Outcome.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || outcome < 0 || outcome > kLastOutcome)
        return std::nullopt;
    return GhostscriptResult{GhostscriptResult::Outcome(outcome), code, message};
}

} // namespace GsHostProtocol

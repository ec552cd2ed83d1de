#pragma once

#include "score/ghostscriptresult.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// Messages between the program and its Ghostscript helper process. Each
// message is a frame: a 32-bit big-endian byte count, then that many bytes.
// The program sends one request (an argument list) and waits for its reply
// before it sends the next.
namespace GsHostProtocol {

inline constexpr int kFrameHeaderSize = 4;

QByteArray frame(const QByteArray &payload);
// The payload size a frame header announces.
quint32 payloadSize(const char header[kFrameHeaderSize]);
// Removes the first complete frame from the buffer and returns its payload;
// nothing while the frame has not fully arrived.
std::optional<QByteArray> takeFrame(QByteArray &buffer);

struct Request
{
    QStringList arguments;
    // The helper ends itself when a run uses more processor time; 0: no limit.
    qint32 processorSeconds = 0;
};

QByteArray encodeRequest(const Request &request);
std::optional<Request> decodeRequest(const QByteArray &payload);
QByteArray encodeReply(const GhostscriptResult &result);
std::optional<GhostscriptResult> decodeReply(const QByteArray &payload);

} // namespace GsHostProtocol

/*
 * Checks that bytes form a standard MIDI file and measures it without playing it. walkSmf reads
 * the MThd header and then every chunk. Each MTrk chunk gets its own ByteReader bounded to that
 * chunk, and readTrack sums delta times while skipEvent steps over each event. readSmfInfo keeps
 * only the division and the longest track's length. checkWholeSmf also demands the header's track
 * count and an end-of-track event in every track.
 */
#include "platform/smfinfo.h"

#include <QString>

#include <algorithm>
#include <limits>
#include <optional>

namespace {
// Walks bytes front to back; every read fails softly past the end.
class ByteReader
{
public:
    // Holds a reference to bytes, so the array must outlive the reader; reads stay between begin
    // and end.
    ByteReader(const QByteArray &bytes, qsizetype begin, qsizetype end)
        : m_bytes(bytes), m_position(begin), m_end(end) {}

    bool atEnd() const { return m_position >= m_end; }
    qsizetype position() const { return m_position; }

    // Reads byteCount bytes as one big-endian number: 00 00 01 E0 with byteCount 4 gives 480.
    // Nothing is consumed when too few bytes remain.
    std::optional<quint32> bigEndian(int byteCount)
    {
        if (m_end - m_position < byteCount)
            return std::nullopt;
        quint32 value = 0;
        for (int i = 0; i < byteCount; ++i)
            value = (value << 8) | quint8(m_bytes[m_position++]);
        return value;
    }

    // A variable-length quantity: seven bits a byte, at most four bytes.
    std::optional<quint32> variableLength()
    {
        // Example: 81 00 gives (1 << 7) | 0 = 128; a fourth byte that still has its top bit set
        // yields no value.
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::optional<quint32> byte = bigEndian(1);
            if (!byte)
                return std::nullopt;
            value = (value << 7) | (*byte & 0x7F);
            if (!(*byte & 0x80))
                return value;
        }
        return std::nullopt;
    }

    bool skip(quint32 count)
    {
        // Compares in 64 bits, so a length of up to 2^32-1 read from the file cannot wrap.
        if (quint64(m_end - m_position) < count)
            return false;
        m_position += count;
        return true;
    }

    QByteArray peek(int count) const { return m_bytes.mid(m_position, count); }

private:
    const QByteArray &m_bytes;
    qsizetype m_position;
    qsizetype m_end;
};

Failure notSmf(const QString &reason)
{
    return Failure{QStringLiteral("Not a standard MIDI file: %1.").arg(reason)};
}

int dataByteCount(int status)
{
    const int type = status & 0xF0;
    // Program change (0xC0) and channel pressure (0xD0) carry one data byte; other channel
    // messages carry two.
    return type == 0xC0 || type == 0xD0 ? 1 : 2;
}

// Skips one event after its delta time; false when the event is malformed.
bool skipEvent(ByteReader &track, int &runningStatus, bool &endOfTrack)
{
    std::optional<quint32> status = track.bigEndian(1);
    if (!status)
        return false;
    if (*status == 0xFF) {
        const std::optional<quint32> metaType = track.bigEndian(1);
        const std::optional<quint32> length = track.variableLength();
        // A missing meta type compares unequal to 0x2F, so it never closes the track.
        endOfTrack = metaType == 0x2F;
        return length && track.skip(*length);
    }
    if (*status == 0xF0 || *status == 0xF7) {
        // A system-exclusive message cancels running status, so a bare data byte right after it is
        // malformed.
        runningStatus = 0;
        const std::optional<quint32> length = track.variableLength();
        return length && track.skip(*length);
    }
    // A byte below 0x80 is the first data byte under running status and has already been read, so
    // one fewer is skipped: under running status 0x90, only one more byte.
    if (*status < 0x80) {
        if (runningStatus == 0)
            return false;
        return track.skip(dataByteCount(runningStatus) - 1);
    }
    runningStatus = int(*status);
    return track.skip(dataByteCount(runningStatus));
}

struct Track
{
    quint64 length = 0;     // the tick of its last event
    bool isClosed = false;  // by its end-of-track event
};

std::optional<Track> readTrack(ByteReader bytes)
{
    Track track;
    int runningStatus = 0;
    // Stops at the end-of-track event even when bytes remain in the chunk; those bytes are never
    // read.
    while (!bytes.atEnd() && !track.isClosed) {
        const std::optional<quint32> delta = bytes.variableLength();
        if (!delta)
            return std::nullopt;
        track.length += *delta;
        if (!skipEvent(bytes, runningStatus, track.isClosed))
            return std::nullopt;
    }
    return track;
}

struct SmfWalk
{
    SmfInfo info;
    int declaredTrackCount = 0;
    int trackCount = 0;
    int closedTrackCount = 0;
};

Result<SmfWalk> walkSmf(const QByteArray &bytes)
{
    ByteReader file(bytes, 0, bytes.size());
    if (file.peek(4) != "MThd")
        return notSmf(QStringLiteral("no MThd header"));
    file.skip(4);
    // The length is followed by two bytes of format, which are skipped, then the track count and
    // the division; header bytes past the first six are skipped.
    const std::optional<quint32> headerLength = file.bigEndian(4);
    if (!headerLength || *headerLength < 6 || !file.skip(2))
        return notSmf(QStringLiteral("header cut short"));
    const std::optional<quint32> trackCount = file.bigEndian(2);
    const std::optional<quint32> division = file.bigEndian(2);
    if (!trackCount || !division || *division == 0 || !file.skip(*headerLength - 6))
        return notSmf(QStringLiteral("header cut short"));

    SmfWalk walk;
    walk.info.division = int(*division);
    walk.declaredTrackCount = int(*trackCount);
    quint64 length = 0;
    while (!file.atEnd()) {
        const QByteArray chunkId = file.peek(4);
        file.skip(4);
        const std::optional<quint32> chunkLength = file.bigEndian(4);
        const qsizetype chunkStart = file.position();
        // The whole chunk is skipped first, so a short chunk fails here and the track reader sees
        // only this chunk's bytes.
        if (!chunkLength || !file.skip(*chunkLength))
            return notSmf(QStringLiteral("chunk cut short"));
        if (chunkId != "MTrk")
            continue;
        const std::optional<Track> track = readTrack(ByteReader(bytes, chunkStart, file.position()));
        // trackCount counts only the tracks read so far, so the number names the failing MTrk
        // chunk from one: a fault in the second gives "track 2".
        if (!track)
            return notSmf(QStringLiteral("malformed event in track %1").arg(walk.trackCount + 1));
        length = std::max(length, track->length);
        ++walk.trackCount;
        walk.closedTrackCount += track->isClosed ? 1 : 0;
    }
    if (walk.trackCount == 0)
        return notSmf(QStringLiteral("no track"));
    // Ticks are summed in 64 bits and refused above the largest int, which lengthTicks must hold.
    if (length > quint64(std::numeric_limits<int>::max()))
        return notSmf(QStringLiteral("too long"));
    walk.info.lengthTicks = int(length);
    return walk;
}
} // namespace

Result<SmfInfo> readSmfInfo(const QByteArray &bytes)
{
    const Result<SmfWalk> walk = walkSmf(bytes);
    if (!walk)
        return Failure{walk.error()};
    return walk->info;
}

Status checkWholeSmf(const QByteArray &bytes)
{
    const Result<SmfWalk> walk = walkSmf(bytes);
    if (!walk)
        return Failure{walk.error()};
    // Example: a header naming 3 tracks with only 2 MTrk chunks gives "holds 2 of the 3 tracks".
    if (walk->trackCount != walk->declaredTrackCount)
        return Failure{QStringLiteral("The MIDI file holds %1 of the %2 tracks its header names.")
                           .arg(walk->trackCount)
                           .arg(walk->declaredTrackCount)};
    if (walk->closedTrackCount != walk->trackCount)
        return Failure{QStringLiteral("A track of the MIDI file stops before its end.")};
    return {};
}

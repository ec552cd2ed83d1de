/*
 * Builds small standard MIDI files byte by byte for the tests: variableLength and bigEndian encode
 * numbers, scaleTrack makes a track body and smfFile wraps bodies in the header and track chunks.
 */
#include "smffixtures.h"

QByteArray variableLength(quint32 value)
{
    // Worked example: 200 gives 0x48 here, then 200 >> 7 = 1 is prepended as 0x81, giving 81 48;
    // every byte but the last has its top bit set.
    QByteArray bytes(1, char(value & 0x7F));
    while (value >>= 7)
        bytes.prepend(char(0x80 | (value & 0x7F)));
    return bytes;
}

namespace {
// Writes the low byteCount bytes of value, most significant first; higher bits are dropped.
QByteArray bigEndian(quint32 value, int byteCount)
{
    QByteArray bytes;
    for (int shift = (byteCount - 1) * 8; shift >= 0; shift -= 8)
        bytes += char((value >> shift) & 0xFF);
    return bytes;
}
} // namespace

QByteArray smfFile(int division, const QList<QByteArray> &trackBodies)
{
    QByteArray file = "MThd" + bigEndian(6, 4) + bigEndian(trackBodies.size() > 1 ? 1 : 0, 2)
                      + bigEndian(quint32(trackBodies.size()), 2) + bigEndian(quint32(division), 2);
    for (const QByteArray &body : trackBodies)
        file += "MTrk" + bigEndian(quint32(body.size()), 4) + body;
    return file;
}

QByteArray scaleTrack(int noteCount, int noteTicks, int microsecondsPerQuarter)
{
    QByteArray body = QByteArray::fromHex("00ff5103") + bigEndian(quint32(microsecondsPerQuarter), 3);
    for (int i = 0; i < noteCount; ++i) {
        body += QByteArray::fromHex("0090") + char(60 + i) + char(100);
        body += variableLength(quint32(noteTicks)) + char(0x80) + char(60 + i) + char(0);
    }
    return body + QByteArray::fromHex("00ff2f00");
}

/*
 * Turns the bytes of a standard MIDI file into text that lists the note events of each track, for
 * tests to compare. noteEvents checks the MThd header and skips the header chunk by its length. It
 * hands every MTrk chunk to trackNotes, closing each track's lines with a -- line, and skips other
 * chunks. trackNotes walks the events with running status, adding delta times into an absolute
 * tick count and writing one line per note on or off. MidiReader reads big-endian and
 * variable-length numbers and gives 0 for any byte past the end.
 */
#include "midinotes.h"

#include <QByteArrayView>

using namespace Qt::StringLiterals;

namespace {

// A reader of the bytes of a MIDI file that stops at the end of its data.
class MidiReader
{
public:
    explicit MidiReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_at >= m_bytes.size(); }
    quint8 byte() { return atEnd() ? 0 : quint8(m_bytes[m_at++]); }
    quint8 peek() const { return atEnd() ? 0 : quint8(m_bytes[m_at]); }
    void skip(qsizetype count) { m_at += count; }

    quint32 number(int size)
    {
        quint32 value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | byte();
        return value;
    }

    quint32 variableNumber()
    {
        // Seven bits per byte, high bit set on all but the last, four bytes at most: 0x81 0x00
        // gives 1 and then 1 << 7, so 128.
        quint32 value = 0;
        for (int i = 0; i < 4; ++i) {
            const quint8 part = byte();
            value = value << 7 | (part & 0x7f);
            if (!(part & 0x80))
                break;
        }
        return value;
    }

    // Up to count bytes: fewer where the data ends.
    QByteArrayView take(qsizetype count)
    {
        const qsizetype from = std::min(m_at, m_bytes.size());
        const QByteArrayView part = m_bytes.sliced(from, std::min(count, m_bytes.size() - from));
        // The position moves by the full count even when fewer bytes were left, so atEnd is then
        // true.
        m_at += count;
        return part;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

// The note events of one track.
QString trackNotes(QByteArrayView track)
{
    MidiReader reader(track);
    QString notes;
    quint64 time = 0;
    quint8 status = 0;
    while (!reader.atEnd()) {
        time += reader.variableNumber();
        // A byte with the high bit set is a new status; otherwise the previous status is reused
        // and the byte is the first data byte.
        if (reader.peek() & 0x80)
            status = reader.byte();
        // Meta event: a type byte, then a length and that many bytes.
        if (status == 0xff) {
            reader.byte();
            reader.skip(reader.variableNumber());
        } else if (status == 0xf0 || status == 0xf7) {
            reader.skip(reader.variableNumber());
        } else if ((status & 0xf0) == 0xc0 || (status & 0xf0) == 0xd0) {
            // Program change and channel pressure carry one data byte.
            reader.byte();
        } else {
            const quint8 key = reader.byte();
            const quint8 velocity = reader.byte();
            // A note on with velocity 0 counts as a note off. Each line holds time, on or off,
            // channel, key and velocity: status 0x91, key 60, velocity 0 at tick 480 gives "480
            // off 1 60 0".
            const bool on = (status & 0xf0) == 0x90 && velocity > 0;
            // Key pressure, controller and pitch-bend events also take two data bytes here but add
            // no line.
            if (on || (status & 0xf0) == 0x80 || (status & 0xf0) == 0x90)
                notes += u"%1 %2 %3 %4 %5\n"_s.arg(time).arg(on ? u"on"_s : u"off"_s).arg(status & 0x0f).arg(key)
                             .arg(velocity);
        }
    }
    return notes;
}

} // namespace

QString noteEvents(const QByteArray &midi)
{
    MidiReader reader(midi);
    if (reader.take(4) != "MThd")
        return {};
    // The header's length field gives how many bytes of it to skip.
    reader.skip(reader.number(4));
    QString events;
    while (!reader.atEnd()) {
        const QByteArrayView kind = reader.take(4);
        const QByteArrayView chunk = reader.take(reader.number(4));
        if (kind == "MTrk")
            events += trackNotes(chunk) + u"--\n"_s;
    }
    return events;
}

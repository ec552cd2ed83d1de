/*
 * Each override turns one synth message into a line of text through add(), which joins the kind
 * and its numbers and appends the line under a mutex. sent() hands back a copy taken under the
 * same lock and clear() empties the list, so a test can read or reset while another thread is
 * still sending.
 */
#pragma once

#include "platform/synthsink.h"

#include <QString>
#include <QStringList>

#include <mutex>

// A synth sink for tests: records every message as a line of text, such as
// "noteOn 0 60 100" or "cc 3 7 100". Messages may come from the audio thread.
class RecordingSink : public SynthSink
{
public:
    void noteOn(int channel, int key, int velocity) override { add("noteOn", channel, key, velocity); }
    void noteOff(int channel, int key) override { add("noteOff", channel, key); }
    void programChange(int channel, int program) override { add("program", channel, program); }
    void bankSelect(int channel, int bank) override { add("bank", channel, bank); }
    void controlChange(int channel, int controller, int value) override { add("cc", channel, controller, value); }
    void pitchBend(int channel, int value) override { add("bend", channel, value); }
    void allNotesOff(int channel) override { add("notesOff", channel); }
    void allSoundsOff(int channel) override { add("soundsOff", channel); }

    QStringList sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_sent.clear();
    }

private:
    // A fold over the values: add("cc", 3, 7, 100) appends " 3", " 7" and " 100" to "cc". The line
    // is built before locking, so only the append holds the mutex.
    template<typename... Values>
    void add(const char *kind, Values... values)
    {
        QString line = QString::fromLatin1(kind);
        ((line += QLatin1Char(' ') + QString::number(values)), ...);
        std::lock_guard lock(m_mutex);
        m_sent << line;
    }

    // Mutable so that the const sent() can lock it.
    mutable std::mutex m_mutex;
    QStringList m_sent;
};

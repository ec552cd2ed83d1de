/*
 * Keeps the tap-tempo meter's state between calls. tap() reckons each interval's tempo and counts
 * the tap, second() fills and closes the averaging window, and stop() clears both.
 */
#include "player/taptempo.h"

#include "platform/numbers.h"

namespace {
constexpr int kHundredthsPerMinute = 6000;
constexpr int kSecondsPerMinute = 60;
} // namespace

std::optional<int> TapTempo::tap(double now)
{
    if (!m_running) {
        m_running = true;
        m_lastTap = now;
        m_count = 0;
        m_elapsed = 0;
        return std::nullopt;
    }
    // Hundredths of a second in single precision, as the meter always reckoned them.
    const float hundredths = float((now - m_lastTap) * 100);
    m_lastTap = now;
    ++m_count;
    // Taps 0.5 s apart make 50 hundredths, and 6000 ÷ 50 = 120. Taps 4 ms apart round to 0 and
    // give nothing, though the tap is still counted.
    const qint64 interval = roundHalfEven(hundredths);
    if (interval <= 0)
        return std::nullopt;
    return int(kHundredthsPerMinute / interval);
}

std::optional<int> TapTempo::second()
{
    if (!m_running || ++m_elapsed < m_windowSeconds)
        return std::nullopt;
    // 30 taps in a 15-second window give 30 × 60 ÷ 15 = 120.
    const int average = int(m_count * kSecondsPerMinute / m_windowSeconds);
    m_count = 0;
    m_elapsed = 0;
    return average;
}

void TapTempo::stop()
{
    m_running = false;
    m_count = 0;
    m_elapsed = 0;
}

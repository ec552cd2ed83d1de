/*
 * Keeps the tablature number of each key, 0 when unticked, giving each new tick the lowest number
 * not yet in use.
 */
#include "tablature/pitchticks.h"

#include <algorithm>

int PitchTicks::tickedCount() const
{
    return int(std::count_if(m_numbers.begin(), m_numbers.end(), [](int number) { return number > 0; }));
}

bool PitchTicks::tick(int key)
{
    if (m_numbers[key] > 0)
        return true;
    if (tickedCount() >= TablatureDefinition::maxPitches)
        return false;
    // Example: when keys hold 1 and 3, the new key gets 2.
    for (int number = 1;; ++number) {
        if (std::find(m_numbers.begin(), m_numbers.end(), number) == m_numbers.end()) {
            m_numbers[key] = number;
            return true;
        }
    }
}

#pragma once

#include "tablature/tablaturedefinition.h"

#include <array>

// The ticked keys of the key list and their tablature numbers.
class PitchTicks
{
public:
    using Numbers = std::array<int, TablatureKeys::count>;

    void clear() { m_numbers.fill(0); }
    void setNumbers(const Numbers &numbers) { m_numbers = numbers; }
    const Numbers &numbers() const { return m_numbers; }
    int numberOf(int key) const { return m_numbers[key]; }
    int tickedCount() const;

    // The user ticks a key: it gets the lowest free number 1..8. False when
    // eight keys are ticked already: the key stays unticked.
    bool tick(int key);
    // The user unticks a key: the other numbers stay, leaving a gap that the
    // next tick fills.
    void untick(int key) { m_numbers[key] = 0; }

private:
    Numbers m_numbers{};
};

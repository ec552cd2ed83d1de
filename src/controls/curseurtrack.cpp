/*
 * Maps thumb positions to values linearly, x1 standing for Min and x1 plus travel for Max; both
 * directions return early when travel is zero or less, avoiding a division by zero.
 */
#include "controls/curseurtrack.h"

#include "platform/numbers.h"

#include <algorithm>

double CurseurTrack::clampLeft(double left) const
{
    return std::max(std::min(left, x2 - thumbWidth), x1);
}

double CurseurTrack::leftFromValue(int value) const
{
    if (max == min || travel() <= 0)
        return x1;
    return double(value - min) / double(max - min) * travel() + x1;
}

int CurseurTrack::valueFromLeft(double left) const
{
    if (travel() <= 0)
        return min;
    return int(roundHalfEven((left - x1) * double(max - min) / travel() + min));
}

#include "search/tuneparts.h"

// Filled by the tune groups.
void AddTuneAsPart(const QString &, const QString &, int)
{
}

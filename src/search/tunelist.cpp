#include "search/tunelist.h"

// Filled by the tune list.
void EpurerListeChoix()
{
}

void AddTunetolst(const QString &)
{
}

void CompterTunesInLst()
{
}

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

void mnu_playLst_Click()
{
}

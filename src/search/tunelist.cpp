#include "search/tunelist.h"

#include "search/tunelistcontroller.h"

void EpurerListeChoix()
{
    if (TuneListController *list = mainTuneList())
        list->EpurerListeChoix();
}

void AddTunetolst(const QString &kTune)
{
    if (TuneListController *list = mainTuneList())
        list->AddTunetolst(kTune);
}

void CompterTunesInLst()
{
    if (TuneListController *list = mainTuneList())
        list->CompterTunesInLst();
}

// Filled by the list play once the player reports the end of each tune.
void mnu_playLst_Click()
{
}

/*
 * Free functions that forward to the main tune list controller, each doing nothing while none is
 * registered.
 */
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

void mnu_playLst_Click()
{
    if (TuneListController *list = mainTuneList())
        list->mnu_playLst_Click();
}

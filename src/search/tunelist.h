#pragma once

#include <QString>

// The tune list lst_set as the rest of the program reaches it.

// Drops the list items whose tune is gone, then recounts the list.
void EpurerListeChoix();
// Adds the tune to the list, or selects its item when it is listed already.
void AddTunetolst(const QString &kTune);
// Writes the number of listed tunes into the list's title.
void CompterTunesInLst();
// Plays the tunes of the list one after the other, each as often as it is listed.
void mnu_playLst_Click();

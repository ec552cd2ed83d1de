#pragma once

class Library;
class QTreeWidget;

// Fills the tune list lst_set with the tunes it held at the end of the last
// run ([TempList] contents) that are in the library again.
void RestoreTuneList(const Library &library, QTreeWidget &lst_set);

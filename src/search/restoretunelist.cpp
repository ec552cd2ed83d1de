#include "search/restoretunelist.h"

// Filled by the tune list.
void RestoreTuneList(const Library &, QTreeWidget &)
{
}

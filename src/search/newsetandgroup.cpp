#include "search/newsetandgroup.h"

// Filled by the tune lists and the groups window.
void createNewSet()
{
}

void showNewGroup()
{
}

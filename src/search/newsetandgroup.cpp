/*
 * Forwards the New menu's set item to the main set maker, and does nothing when there is none.
 */
#include "search/newsetandgroup.h"

#include "search/setmaker.h"

void createNewSet()
{
    if (SetMaker *maker = mainSetMaker())
        maker->createNewSet();
}

/*
 * Forwards to the main search panel; does nothing when there is none.
 */
#include "search/colorerfind.h"

#include "search/searchpanel.h"

void ColorerFind(AbcEditor &editor)
{
    if (SearchPanel *panel = mainSearchPanel())
        panel->ColorerFind(editor);
}

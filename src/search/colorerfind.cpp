#include "search/colorerfind.h"

// The search panel takes this call over with its criteria; until then no
// filter can be applied, so there is nothing to mark.
void ColorerFind(AbcEditor & /*editor*/)
{
}

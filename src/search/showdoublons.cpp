#include "search/showdoublons.h"

// Filled by the duplicate search.
int ShowDoublonsX(const QString &, bool)
{
    return 0;
}

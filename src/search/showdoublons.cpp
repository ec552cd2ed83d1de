#include "search/showdoublons.h"

// Filled by the duplicate search.
void ShowDoublonsX(const QString &, bool)
{
}

#include "app/versioncheck.h"

// Filled by the online version check.
void CheckNewVersion(bool)
{
}

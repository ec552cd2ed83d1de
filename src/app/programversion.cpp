/*
 * Builds the program version from the three version macros, and its text.
 */
#include "app/programversion.h"

QVersionNumber programVersion()
{
    return QVersionNumber(FIDDLECREST_VERSION_MAJOR, FIDDLECREST_VERSION_MINOR, FIDDLECREST_VERSION_PATCH);
}

QString programVersionText()
{
    return programVersion().toString();
}

#pragma once

#include "app/general.h"

#include <QString>

// The cache folder in which the tool runs keep their working files.
inline QString toolsWorkingFolder()
{
    return gDirUser + QStringLiteral("/user/cache");
}

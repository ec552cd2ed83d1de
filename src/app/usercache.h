#pragma once

#include "app/general.h"

#include <QString>

// The per-user cache folder: working files of the score, the player, the
// tools and the exports, the recent-files list, downloads.
inline QString userCacheFolder()
{
    return gDirUser + QStringLiteral("/user/cache");
}

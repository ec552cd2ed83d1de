#pragma once

#include <QString>

// The folder of the program's own data (lang, img, help, fmt, ref, licence,
// templates), without a trailing separator: $FIDDLECREST_RESOURCES when set,
// else resources/ of the source tree when the program runs from its build
// tree, else the installed share folder.
QString resourceFolder();

// A path inside the resource folder, e.g. resourcePath("lang/English.txt").
QString resourcePath(const QString &relativePath);

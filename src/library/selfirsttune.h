#pragma once

#include <QString>

class OpenCommandHooks;

// Selects the first tune of the file fileKey. An empty key, or a file without
// tunes, leaves the selection as it is.
void SelFirstTune(OpenCommandHooks &hooks, const QString &fileKey);

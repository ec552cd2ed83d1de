#pragma once

#include <QString>

// Appends tune kSource as the next part of tune kCible, repeated nbRepeat
// times; kSource stays as it is.
void AddTuneAsPart(const QString &kSource, const QString &kCible, int nbRepeat);

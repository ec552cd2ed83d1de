#pragma once

#include <QString>

// Marks the tunes of file kFile that share an X: number, when that option is
// on, or always with flagImpose; returns how many were marked.
int ShowDoublonsX(const QString &kFile, bool flagImpose);

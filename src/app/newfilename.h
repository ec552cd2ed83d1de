#pragma once

#include <QString>

// The first name base + n (n = 1, 2, ...) such that the folder holds nothing
// named base + n + extension; returned without folder and extension. A '.'
// is put before a non-empty extension that lacks it.
QString GetNewFileName(const QString &base, const QString &extension, const QString &folder);

#pragma once

#include "core/result.h"

#include <QStringList>

// The argument list with SAFER in force: -dSAFER first after the program
// name. A list that would switch SAFER off or widen the file access it
// allows is refused: tune files carry PostScript that runs under it.
Result<QStringList> saferArguments(const QStringList &arguments);

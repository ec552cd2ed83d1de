#pragma once

#include <QString>
#include <QStringList>

// The ABC file named on the command line: the arguments after the program's
// name joined with one blank, spaces trimmed, one enclosing pair of double
// quotes removed and spaces trimmed again. Apostrophes belong to the name
// ("O'Carolan's.abc"). Empty when no file is named.
QString commandLinePath(const QStringList &arguments);

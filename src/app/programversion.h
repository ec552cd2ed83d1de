#pragma once

#include <QString>
#include <QVersionNumber>

// The running program's version, major.minor.revision.
QVersionNumber programVersion();
// "x.y.z", each a plain decimal number.
QString programVersionText();

#pragma once

#include <QStringList>

// The commands that need an open file, a selected tune or a tune list and
// so start disabled, by object name ("tb_main:save" for a toolbar button);
// selecting a node enables them again.
const QStringList &initiallyDisabledCommands();

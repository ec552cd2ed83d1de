#pragma once

#include <QString>

// The folder of a shell folder number, ending with exactly one '/':
// 26 the user's application data (created when missing, as the desktop
// always has it), 5 the user's documents. Empty for other numbers or when
// the system names no such folder.
QString GetSpecialFolderPath(int folder);

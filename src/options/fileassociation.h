#pragma once

#include "core/result.h"

#include <QString>

// Makes the program the one that opens *.abc files for this user: the type
// text/vnd.abc and a desktop entry whose command hands the file's path to
// the program as its one argument, both in the user's data folder, made
// the type's default with xdg-mime. Existing entries of the program are
// overwritten. The failure names the step that failed.
Status RegisterExtAbc(const QString &program);

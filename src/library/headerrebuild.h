#pragma once

#include "core/result.h"

#include <QString>

class Library;

// Replaces the lines of file kFile's header group by the lines of an edited
// header text (CR LF line ends). Lines keep their spaces; blank lines go but
// keep their number in the keys ("_lg<i>", i counted from 0). The first line
// beginning "%abc", the first own creator line and the first alias line get
// the fixed keys; a second creator or alias line is an ordinary line. Missing
// "%abc", alias and creator lines are added, and an alias line sets the file
// caption's alias. The new lines are built aside and swapped in whole.
Status replaceFileHeader(Library &library, const QString &kFile, const QString &headerText);

#pragma once

#include <QString>

// Whether a name the user typed for a template, a mask, a group or a drone
// preset can be a file of its folder: not empty, no "/", "\" or NUL, no
// leading "." (which would hide the file or climb out of the folder).
bool isAcceptableUserName(const QString &name);

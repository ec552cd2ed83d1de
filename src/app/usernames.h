#pragma once

#include <QString>

// A name the user gives to a template, mask, group or preset, used as a
// file name in the user's data folder: not empty, no "/", "\" or NUL, no
// leading "." (a hidden file, or a way out of the folder).
bool isAcceptableUserName(const QString &name);

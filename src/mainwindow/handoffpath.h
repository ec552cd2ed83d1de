#pragma once

#include <QString>

#include <optional>

// The file a hand-off names (Alt+F11, or a later start of the program): the
// text trimmed of blanks; nothing when it names no existing regular file.
std::optional<QString> handOffPath(const QString &text);

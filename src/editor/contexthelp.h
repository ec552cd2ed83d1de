#pragma once

#include "editor/abcstyle.h"

#include <QString>
#include <QStringView>

#include <optional>

// The style at the caret of a CR LF text, as the colouring gives it: with a
// selection, the one style of all its characters (none when they mix);
// without one, the style of the character before the caret (at the start of
// the text, of the first character). Line ends are unstyled text.
std::optional<AbcStyle> styleAtCaret(const QString &text, int selStart, int selLength);

// The help topic of an element: by its style, and for a field's letter or
// value by the letter that starts the caret's line (trimmed of blanks).
// None for a part value, mixed styles or a field letter without a topic.
std::optional<int> contextHelpId(std::optional<AbcStyle> style, QStringView caretLine);

// The help topic at the caret or selection of a CR LF text, both above.
std::optional<int> contextHelpIdAt(const QString &text, int selStart, int selLength);

// The topic of the ABC help button.
constexpr int kAbcHelpTopic = 101;

#pragma once

class QColor;
class QPlainTextEdit;

// Marks the editor's selection with a background colour, as an extra
// selection: the text, its undo history and its change signals stay
// untouched, and the mark follows the text as it is edited. Afterwards the
// caret stands at the old selection start with nothing selected. An empty
// selection, or a range already marked in that colour, adds no mark.
void HighlightSel(QPlainTextEdit *editor, const QColor &colour);

// Removes the marks HighlightSel made, and only those.
void clearHighlights(QPlainTextEdit *editor);

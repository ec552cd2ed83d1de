/*
 * Colours text ranges of a plain text editor through its extra selections. Each mark carries a
 * private format property, so HighlightSel's duplicate check and clearHighlights act only on these
 * marks and leave the editor's other extra selections as they are.
 */
#include "app/highlightsel.h"

#include <QColor>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace {

// Tells these marks from the editor's other extra selections.
constexpr int kHighlightMarkProperty = QTextFormat::UserProperty + 0x4C;

bool isHighlightMark(const QTextEdit::ExtraSelection &selection)
{
    return selection.format.boolProperty(kHighlightMarkProperty);
}

bool marksSameRange(const QTextEdit::ExtraSelection &mark, const QTextCursor &range, const QColor &colour)
{
    // A duplicate needs the tag, the same start and end, and the same colour; the same range in
    // another colour gets a second mark.
    return isHighlightMark(mark) && mark.cursor.selectionStart() == range.selectionStart()
           && mark.cursor.selectionEnd() == range.selectionEnd()
           && mark.format.background().color() == colour;
}

QTextEdit::ExtraSelection highlightMark(const QTextCursor &range, const QColor &colour)
{
    QTextEdit::ExtraSelection mark;
    mark.cursor = range;
    mark.format.setBackground(colour);
    mark.format.setProperty(kHighlightMarkProperty, true);
    return mark;
}

void addMark(QPlainTextEdit *editor, const QTextCursor &range, const QColor &colour)
{
    QList<QTextEdit::ExtraSelection> selections = editor->extraSelections();
    const bool alreadyMarked = std::any_of(selections.cbegin(), selections.cend(),
        [&](const QTextEdit::ExtraSelection &mark) { return marksSameRange(mark, range, colour); });
    if (alreadyMarked)
        return;
    selections.append(highlightMark(range, colour));
    // The whole list is read, extended and set back, because the editor takes extra selections
    // only as a full list.
    editor->setExtraSelections(selections);
}

} // namespace

void HighlightSel(QPlainTextEdit *editor, const QColor &colour)
{
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection())
        addMark(editor, cursor, colour);
    // Moving to the start drops the selection and leaves nothing selected; with no selection, the
    // caret stays where it was.
    cursor.setPosition(cursor.selectionStart());
    editor->setTextCursor(cursor);
}

void clearHighlights(QPlainTextEdit *editor)
{
    QList<QTextEdit::ExtraSelection> selections = editor->extraSelections();
    selections.removeIf(isHighlightMark);
    editor->setExtraSelections(selections);
}

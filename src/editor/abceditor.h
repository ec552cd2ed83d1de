#pragma once

#include "core/result.h"

#include <QPlainTextEdit>

#include <utility>

class AbcHighlighter;
class CrLfPositions;

// The ABC editor txt_ABC. Its text, selection and line queries count every
// line end as CR LF, like the texts of the library; lines are text lines,
// counted from 0. Qt's own undo is off: the program keeps its own stack.
// It starts in view mode (locked, grey), without wrapping.
class AbcEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit AbcEditor(QWidget *parent = nullptr);

    // The whole text with CR LF line ends. setText and setSelText take CR LF,
    // LF or CR as a line end.
    QString Text() const;
    void setText(const QString &text);

    // Start of the selection, or the caret when nothing is selected.
    int SelStart() const;
    // Puts the caret there with nothing selected.
    void setSelStart(int position);
    int SelLength() const;
    // Selects length characters from SelStart.
    void setSelLength(int length);
    QString SelText() const;
    // Replaces the selection; the caret ends after the new text.
    void setSelText(const QString &text);
    // Colour of the selected text, or of text inserted at the caret next.
    // Colouring paints over it: insert such text while gColoringOn is off.
    void setSelColor(const QColor &colour);

    int lineCount() const;
    int lineFromChar(int position) const;
    // The line of SelStart.
    int caretLine() const;
    // Position of a line's first character; -1 for a line that does not exist.
    int lineIndex(int line) const;
    // Characters of a line without its line end; 0 for a line that does not exist.
    int lineLength(int line) const;
    int firstVisibleLine() const;
    // A text line in view: its first screen line, in viewport coordinates
    // (a wrapped line goes on below it).
    struct VisibleLine
    {
        int line = 0;
        QRectF firstScreenLine;
    };
    // The lines in view, top first, as the editor lays them out.
    QList<VisibleLine> visibleLines() const;
    // Position of the character nearest to a point of the viewport.
    int charFromPos(const QPoint &viewportPoint) const;

    // Locked is view mode: read-only on grey, the caret still moves.
    bool isLocked() const { return isReadOnly(); }
    void setLocked(bool locked);

    // Takes the font of [Editeur] FontName and FontSize ("Courier New", 10
    // when absent); a fixed-pitch one when that family is not installed.
    // Fails, changing nothing, when FontSize is not a positive number.
    Status applyFontSettings();

    // The text is coloured as it changes while gColoringOn is on. This colours
    // it again, the whole text (flagAll) or the caret line, for changes made
    // while gColoringOn was off, and leaves the caret at the selection start
    // with nothing selected; the text and the view's scroll position stay.
    // Turns gSelChangeOn and gEditEventsOn on. Does nothing at all while
    // gColoringOn is off.
    void ColorerABC(bool flagAll);

    // Shows each range (start and length, counted as Text() counts) on a
    // background colour over the colouring, all in one pass: the text, its
    // undo history, its change signals and the caret stay untouched. A line
    // keeps its marks until its text changes or they are cleared.
    void markRanges(const QList<std::pair<int, int>> &ranges, const QColor &colour);
    void clearMarks();

private:
    CrLfPositions positions() const;
    void recolour(bool wholeText);
    void collapseSelection();

    AbcHighlighter *m_highlighter;
};

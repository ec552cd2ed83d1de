/*
 * Wraps a QPlainTextEdit as the ABC editor. Every position callers see counts each line end as two
 * characters, and each conversion goes through a CrLfPositions built afresh from the current
 * document. Colouring is left to an AbcHighlighter created on the document. Search marks are kept
 * per line through that highlighter and appear only when the text is coloured again. recolour
 * blocks the document's signals so that re-colouring is not reported as an edit. The editor font
 * comes from the ini file in gIni.
 */
#include "editor/abceditor.h"

#include "app/general.h"
#include "app/inifile.h"
#include "editor/abchighlighter.h"
#include "editor/crlfpositions.h"

#include <QDir>
#include <QLocale>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Viewport base colours: light grey for view mode and white for edit mode, chosen in setLocked.
const QColor kViewModeColour(0xEF, 0xEF, 0xEF);
const QColor kEditModeColour(0xFF, 0xFF, 0xFF);

QString withCrLf(QString documentText)
{
    return documentText.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
}

// The size is parsed with the C locale, so "10.5" gives 10.5 points on any system. Empty, zero or
// negative sizes fail with a message naming the ini path. The TypeWriter hint lets font matching
// fall back to a fixed-pitch family.
Result<QFont> fontFromSettings()
{
    const QString section = QStringLiteral("Editeur");
    const QString sizeText = gIni->getValue(section, QStringLiteral("FontSize"), QStringLiteral("10"));
    bool isNumber = false;
    const double pointSize = QLocale::c().toDouble(sizeText, &isNumber);
    if (!isNumber || pointSize <= 0)
        return Failure{QStringLiteral("The editor font size \"%1\" in %2 ([Editeur] FontSize) is not a positive number")
                           .arg(sizeText, QDir::toNativeSeparators(gIni->path()))};
    QFont font(gIni->getValue(section, QStringLiteral("FontName"), QStringLiteral("Courier New")));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace

AbcEditor::AbcEditor(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_highlighter(new AbcHighlighter(document()))
{
    setUndoRedoEnabled(false);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Locking last also paints the grey base, so the editor starts in view mode.
    setLocked(true);
}

QString AbcEditor::Text() const
{
    // Raw text, since toPlainText() turns non-breaking spaces into spaces.
    return withCrLf(document()->toRawText());
}

void AbcEditor::setText(const QString &text)
{
    // The colour of an earlier insertion must not carry over to a new text.
    setCurrentCharFormat(QTextCharFormat());
    setPlainText(text);
}

int AbcEditor::SelStart() const
{
    // The document position is converted to CR LF counting: in "ab\ncd", the caret before "c" is
    // document position 3 and becomes 4.
    return positions().toCrLf(textCursor().selectionStart());
}

void AbcEditor::setSelStart(int position)
{
    QTextCursor cursor = textCursor();
    // setPosition with a single argument moves the anchor too, so any selection is dropped.
    cursor.setPosition(positions().toDocument(position));
    setTextCursor(cursor);
}

int AbcEditor::SelLength() const
{
    const QTextCursor cursor = textCursor();
    // Both ends are converted, so a selection that crosses a line end counts it twice: selecting
    // "b", the line end and "c" in "ab\ncd" gives 5 - 1 = 4.
    return positions().toCrLf(cursor.selectionEnd()) - positions().toCrLf(cursor.selectionStart());
}

void AbcEditor::setSelLength(int length)
{
    QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    // A negative length is clamped to 0, which leaves an empty selection at the start. With start
    // 0 and length 4 in "ab\r\ncd", CR LF position 4 maps to document position 3, so "ab" and its
    // line end are selected.
    const int end = positions().toDocument(positions().toCrLf(start) + std::max(length, 0));
    cursor.setPosition(start);
    // The anchor stays at the start and the caret moves to the end of the selection.
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString AbcEditor::SelText() const
{
    return withCrLf(textCursor().selectedText());
}

void AbcEditor::setSelText(const QString &text)
{
    QTextCursor cursor = textCursor();
    // The copy is set back on the editor so that the visible caret moves past the inserted text.
    cursor.insertText(text);
    setTextCursor(cursor);
}

void AbcEditor::setSelColor(const QColor &colour)
{
    QTextCharFormat format;
    format.setForeground(colour);
    // Merging changes only the foreground of the selection, and of the format used for the next
    // typed text; weight and slant stay.
    mergeCurrentCharFormat(format);
}

int AbcEditor::lineCount() const
{
    return positions().lineCount();
}

int AbcEditor::lineFromChar(int position) const
{
    return positions().lineFromChar(position);
}

int AbcEditor::caretLine() const
{
    return document()->findBlock(textCursor().selectionStart()).blockNumber();
}

int AbcEditor::lineIndex(int line) const
{
    return positions().lineIndex(line);
}

int AbcEditor::lineLength(int line) const
{
    return positions().lineLength(line);
}

int AbcEditor::firstVisibleLine() const
{
    return firstVisibleBlock().blockNumber();
}

QList<AbcEditor::VisibleLine> AbcEditor::visibleLines() const
{
    QList<VisibleLine> lines;
    // Blocks are walked from the first visible one and shifted by contentOffset into viewport
    // coordinates. The walk stops at the first block whose top lies below the viewport.
    const qreal viewportBottom = viewport()->rect().bottom();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(contentOffset());
        if (box.top() > viewportBottom)
            break;
        const QTextLine first = block.layout()->lineAt(0);
        // The first layout line's height keeps a wrapped block down to its first screen line;
        // without a valid layout line, the whole block box is used.
        const qreal height = first.isValid() ? first.height() : box.height();
        lines.append({block.blockNumber(), QRectF(box.left(), box.top(), box.width(), height)});
    }
    return lines;
}

int AbcEditor::charFromPos(const QPoint &viewportPoint) const
{
    return positions().toCrLf(cursorForPosition(viewportPoint).position());
}

void AbcEditor::setLocked(bool locked)
{
    setReadOnly(locked);
    if (locked)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, locked ? kViewModeColour : kEditModeColour);
    setPalette(colours);
}

Status AbcEditor::applyFontSettings()
{
    const Result<QFont> font = fontFromSettings();
    if (!font)
        return Failure{font.error()};
    setFont(*font);
    return {};
}

void AbcEditor::ColorerABC(bool flagAll)
{
    if (!gColoringOn)
        return;
    recolour(flagAll);
    // gSelChangeOn is turned on before the selection collapses, so that cursor change happens with
    // it on; gEditEventsOn is turned on only afterwards.
    gSelChangeOn = true;
    collapseSelection();
    gEditEventsOn = true;
}

void AbcEditor::recolour(bool wholeText)
{
    // Qt reports re-colouring as a change of the contents, yet no text changes.
    const QSignalBlocker noTextChange(document());
    // The blocker lifts at scope exit. Without wholeText, only the block holding the selection
    // start is coloured again.
    if (wholeText)
        m_highlighter->rehighlight();
    else
        m_highlighter->rehighlightBlock(document()->findBlockByNumber(caretLine()));
}

void AbcEditor::markRanges(const QList<std::pair<int, int>> &ranges, const QColor &colour)
{
    // A single conversion table serves every range, since marking changes no text.
    const CrLfPositions crLf = positions();
    bool marked = false;
    for (const auto &[start, length] : ranges) {
        const int from = crLf.toDocument(start);
        const int to = crLf.toDocument(start + length);
        for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to;
             block = block.next()) {
            const int lineStart = block.position();
            const int markStart = std::max(from, lineStart) - lineStart;
            // block.length() counts the line separator, hence the -1. For range (4, 2) in
            // "ab\r\ncd", from is 3 and to is 5; block "cd" starts at 3, so the mark covers 0 to
            // min(5, 5) - 3 = 2.
            const int markEnd = std::min(to, lineStart + block.length() - 1) - lineStart;
            // Pieces covering nothing but a line end are skipped.
            if (markEnd <= markStart)
                continue;
            AbcHighlighter::addMarks(block, {{markStart, markEnd - markStart, colour}});
            marked = true;
        }
    }
    // Marks show only after colouring, so all ranges are coloured in one pass.
    if (marked)
        recolour(true);
}

void AbcEditor::clearMarks()
{
    bool hadMarks = false;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        hadMarks = AbcHighlighter::removeMarks(block) || hadMarks;
    if (hadMarks)
        recolour(true);
}

CrLfPositions AbcEditor::positions() const
{
    // The table is built from the current document on each call, so values read before an edit may
    // not hold after it.
    return CrLfPositions(*document());
}

void AbcEditor::collapseSelection()
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return;
    // setTextCursor scrolls to show the caret; saving and restoring both scroll bars keeps the
    // view where it was.
    const int vertical = verticalScrollBar()->value();
    const int horizontal = horizontalScrollBar()->value();
    cursor.setPosition(cursor.selectionStart());
    setTextCursor(cursor);
    verticalScrollBar()->setValue(vertical);
    horizontalScrollBar()->setValue(horizontal);
}

/*
 * Converts positions between a QTextDocument, where a line end is one character, and the CR LF
 * text, where it is two. A block's number is the count of line ends before it, and that is the
 * amount the two positions differ by.
 */
#include "editor/crlfpositions.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

CrLfPositions::CrLfPositions(const QTextDocument &document)
    : m_document(document)
{
}

int CrLfPositions::length() const
{
    // characterCount() includes the separator after the last line.
    return m_document.characterCount() - 1 + lineCount() - 1;
}

int CrLfPositions::toCrLf(int documentPosition) const
{
    const int position = std::clamp(documentPosition, 0, m_document.characterCount() - 1);
    // Each earlier block adds one CR: document position 3, the "c" of the example, becomes 4.
    return position + m_document.findBlock(position).blockNumber();
}

int CrLfPositions::toDocument(int crLfPosition) const
{
    const QTextBlock block = m_document.findBlockByNumber(lineFromChar(crLfPosition));
    // Clamping to the block length minus one maps 3, the LF of "ab\r\nc", to column 2, the end of
    // "ab".
    const int column = std::clamp(crLfPosition - lineIndex(block.blockNumber()), 0, block.length() - 1);
    return block.position() + column;
}

int CrLfPositions::lineCount() const
{
    return m_document.blockCount();
}

int CrLfPositions::lineFromChar(int crLfPosition) const
{
    // The last line whose first character is at or before the position.
    int low = 0;
    int high = lineCount() - 1;
    while (low < high) {
        // Rounding up makes low move on each step, so the search ends.
        const int middle = (low + high + 1) / 2;
        if (lineIndex(middle) <= crLfPosition)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

int CrLfPositions::lineIndex(int line) const
{
    if (line < 0 || line >= lineCount())
        return -1;
    return m_document.findBlockByNumber(line).position() + line;
}

int CrLfPositions::lineLength(int line) const
{
    if (line < 0 || line >= lineCount())
        return 0;
    return m_document.findBlockByNumber(line).length() - 1;
}

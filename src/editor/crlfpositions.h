#pragma once

class QTextDocument;

// Positions in a document counted as if every line end were CR LF, the way
// the program holds its texts; the document itself counts one character per
// line end. Lines are the document's text lines, counted from 0.
// Each query looks its line up in the document's block tree: no walk over
// the text.
class CrLfPositions
{
public:
    explicit CrLfPositions(const QTextDocument &document);

    // Length of the whole text, two characters per line end.
    int length() const;
    int toCrLf(int documentPosition) const;
    // A position between CR and LF maps to the end of its line; one beyond
    // the text to its end, a negative one to 0.
    int toDocument(int crLfPosition) const;

    int lineCount() const;
    // The line holding a position; a position between CR and LF belongs to
    // the line the CR ends, one beyond the text to the last line.
    int lineFromChar(int crLfPosition) const;
    // Position of a line's first character; -1 for a line that does not exist.
    int lineIndex(int line) const;
    // Characters of a line without its line end; 0 for a line that does not exist.
    int lineLength(int line) const;

private:
    const QTextDocument &m_document;
};

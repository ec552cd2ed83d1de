#pragma once

#include <QColor>
#include <QList>
#include <QSyntaxHighlighter>

class QTextBlock;

// Colours ABC text line by line with the styles of classifyAbcLine. Since a
// line's colours depend on its own text alone, Qt re-colours just the lines
// that change. While gColoringOn is off, lines keep the colours they had.
//
// Over the colours it shows marks: ranges of a line on a background colour
// (the search's finds), kept with the line until its text changes.
class AbcHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    struct Mark
    {
        int start = 0;   // in the line
        int length = 0;
        QColor colour;
    };

    explicit AbcHighlighter(QTextDocument *document);

    // Adds marks to a line's own; they show once the line is coloured again.
    static void addMarks(QTextBlock block, const QList<Mark> &marks);
    // Removes a line's marks; false when it had none.
    static bool removeMarks(QTextBlock block);

protected:
    void highlightBlock(const QString &text) override;

private:
    void keepFormats();
    void showMarks(const QString &text);
};

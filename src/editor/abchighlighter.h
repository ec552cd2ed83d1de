#pragma once

#include <QSyntaxHighlighter>

// Colours ABC text line by line with the styles of classifyAbcLine. Since a
// line's colours depend on its own text alone, Qt re-colours just the lines
// that change. While gColoringOn is off, lines keep the colours they had.
class AbcHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    explicit AbcHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;

private:
    void keepFormats();
};

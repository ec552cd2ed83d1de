#include "editor/abchighlighter.h"

#include "app/general.h"
#include "editor/abclineclassifier.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int kStyleCount = int(AbcStyle::Continuation) + 1;

// Tells a mark's background from the colouring's formats.
constexpr int kMarkProperty = QTextFormat::UserProperty + 0x4C;

// A line's marks and the text they were made on.
struct LineMarks : QTextBlockUserData
{
    QString text;
    QList<AbcHighlighter::Mark> marks;
};

// Colour, weight and slant only: the font family and size stay the
// editor's, so a change of editor font shows on coloured text too.
QTextCharFormat makeFormat(AbcStyle style)
{
    const AbcStyleLook look = abcStyleLook(style);
    QTextCharFormat format;
    format.setForeground(look.colour);
    format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(look.italic);
    return format;
}

const QTextCharFormat &formatOf(AbcStyle style)
{
    static const std::array<QTextCharFormat, kStyleCount> formats = [] {
        std::array<QTextCharFormat, kStyleCount> all;
        for (int i = 0; i < kStyleCount; ++i)
            all[i] = makeFormat(AbcStyle(i));
        return all;
    }();
    return formats[int(style)];
}

} // namespace

AbcHighlighter::AbcHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document)
{
}

void AbcHighlighter::addMarks(QTextBlock block, const QList<Mark> &marks)
{
    auto *lineMarks = dynamic_cast<LineMarks *>(block.userData());
    if (!lineMarks || lineMarks->text != block.text()) {
        lineMarks = new LineMarks;
        lineMarks->text = block.text();
        block.setUserData(lineMarks);
    }
    lineMarks->marks += marks;
}

bool AbcHighlighter::removeMarks(QTextBlock block)
{
    if (!block.userData())
        return false;
    block.setUserData(nullptr);
    return true;
}

void AbcHighlighter::highlightBlock(const QString &text)
{
    if (gColoringOn) {
        for (const AbcStyleRun &run : classifyAbcLine(text))
            setFormat(int(run.start), int(run.length), formatOf(run.style));
    } else {
        keepFormats();
    }
    showMarks(text);
}

// Qt clears a line's colours unless they are set again; the marks are shown
// anew.
void AbcHighlighter::keepFormats()
{
    for (QTextLayout::FormatRange range : currentBlock().layout()->formats()) {
        if (range.format.boolProperty(kMarkProperty)) {
            range.format.clearBackground();
            range.format.clearProperty(kMarkProperty);
        }
        setFormat(range.start, range.length, range.format);
    }
}

// A line whose text changed since it was marked loses its marks.
void AbcHighlighter::showMarks(const QString &text)
{
    const auto *lineMarks = dynamic_cast<const LineMarks *>(currentBlockUserData());
    if (!lineMarks)
        return;
    if (lineMarks->text != text) {
        setCurrentBlockUserData(nullptr);
        return;
    }
    for (const Mark &mark : lineMarks->marks) {
        const int end = std::min(mark.start + mark.length, int(text.size()));
        int position = mark.start;
        while (position < end) {
            // One format for each run of characters coloured alike.
            const QTextCharFormat coloured = format(position);
            int runEnd = position + 1;
            while (runEnd < end && format(runEnd) == coloured)
                ++runEnd;
            QTextCharFormat marked = coloured;
            marked.setBackground(mark.colour);
            marked.setProperty(kMarkProperty, true);
            setFormat(position, runEnd - position, marked);
            position = runEnd;
        }
    }
}

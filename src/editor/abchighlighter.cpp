#include "editor/abchighlighter.h"

#include "app/general.h"
#include "editor/abclineclassifier.h"

#include <QTextCharFormat>
#include <QTextLayout>

#include <array>

namespace {

constexpr int kStyleCount = int(AbcStyle::Continuation) + 1;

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

void AbcHighlighter::highlightBlock(const QString &text)
{
    if (!gColoringOn) {
        keepFormats();
        return;
    }
    for (const AbcStyleRun &run : classifyAbcLine(text))
        setFormat(int(run.start), int(run.length), formatOf(run.style));
}

// Qt clears a line's colours unless they are set again.
void AbcHighlighter::keepFormats()
{
    for (const QTextLayout::FormatRange &range : currentBlock().layout()->formats())
        setFormat(range.start, range.length, range.format);
}

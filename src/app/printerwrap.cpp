#include "app/printerwrap.h"

#include "app/trimspaces.h"

#include <QFontMetricsF>
#include <QStringList>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

bool fits(QStringView piece, const TextWidth &widthOf, qreal pageWidth)
{
    return widthOf(withoutTrailingSpaces(piece)) <= pageWidth;
}

// Characters of the longest start of the piece that fits, at least one so
// that wrapping always moves on; a surrogate pair stays whole. The piece
// itself does not fit.
qsizetype fittingLength(QStringView piece, const TextWidth &widthOf, qreal pageWidth)
{
    qsizetype low = 1;
    qsizetype high = piece.size() - 1;
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(piece.first(middle), widthOf, pageWidth))
            low = middle;
        else
            high = middle - 1;
    }
    if (piece.at(low - 1).isHighSurrogate())
        return low > 1 ? low - 1 : low + 1;
    return low;
}

// Where the piece is cut: after its last blank within the part that fits,
// unless only blanks stand before that one; else after that part.
qsizetype cutPosition(QStringView piece, const TextWidth &widthOf, qreal pageWidth)
{
    const qsizetype fitting = fittingLength(piece, widthOf, pageWidth);
    const qsizetype blank = piece.first(fitting).lastIndexOf(u' ');
    const bool textBeforeBlank = blank > 0 && !withoutTrailingSpaces(piece.first(blank)).isEmpty();
    return textBeforeBlank ? blank + 1 : fitting;
}

QString wrapLine(QStringView line, const TextWidth &widthOf, qreal pageWidth)
{
    QStringList pieces;
    while (!fits(line, widthOf, pageWidth)) {
        const qsizetype cut = cutPosition(line, widthOf, pageWidth);
        if (cut >= line.size())
            break; // one character wider than the page
        pieces.append(line.first(cut).toString());
        line = line.sliced(cut);
    }
    pieces.append(line.toString());
    return pieces.join(kLineEnd);
}

} // namespace

QString wrapLongLines(const QString &text, const TextWidth &widthOf, qreal pageWidth)
{
    QStringList lines = text.split(kLineEnd);
    for (QString &line : lines)
        line = wrapLine(line, widthOf, pageWidth);
    return lines.join(kLineEnd);
}

QString WrapForPrinter(const QString &text, const QFontMetricsF &printerMetrics, qreal pageWidth)
{
    const TextWidth widthOf = [&printerMetrics](QStringView line) {
        return printerMetrics.horizontalAdvance(line.toString());
    };
    return wrapLongLines(text, widthOf, pageWidth);
}

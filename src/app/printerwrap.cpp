#include "app/printerwrap.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Index of the last blank before index end, or -1.
qsizetype lastBlankBefore(QStringView line, qsizetype end)
{
    return end <= 0 ? -1 : line.first(end).lastIndexOf(u' ');
}

bool isBlankLine(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return c == u' '; });
}

QString wrapLine(const QString &line, const TextWidth &widthOf, qreal pageWidth)
{
    if (isBlankLine(line) || widthOf(line) <= pageWidth)
        return line;
    qsizetype cut = lastBlankBefore(line, line.size() - 1);
    if (cut < 0)
        return line;
    while (widthOf(QStringView(line).first(cut + 1)) > pageWidth) {
        const qsizetype earlier = lastBlankBefore(line, cut);
        if (earlier < 0)
            break;
        cut = earlier;
    }
    return line.first(cut + 1) + kLineEnd + line.sliced(cut + 1);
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

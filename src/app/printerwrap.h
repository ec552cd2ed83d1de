#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QFontMetricsF;

// Width of a text as it would be drawn, in the unit of the page width.
using TextWidth = std::function<qreal(QStringView text)>;

// Breaks each CR LF line wider than pageWidth into pieces that each fit:
// after the last blank that lets the piece fit, or, when no blank does,
// after the last character that fits (at least one). A piece keeps its
// blank at its end, and blanks at the end of a piece are not measured, as
// they print as nothing. No character is dropped; only U+0020 counts as a
// blank.
QString wrapLongLines(const QString &text, const TextWidth &widthOf, qreal pageWidth);

// The same, measured with the font as the printer renders it; pageWidth in
// the printer's device pixels (QPrinter::width()).
QString WrapForPrinter(const QString &text, const QFontMetricsF &printerMetrics, qreal pageWidth);

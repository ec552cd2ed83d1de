#pragma once

#include <QString>
#include <QStringView>

#include <functional>

class QFontMetricsF;

// Width of a text as it would be drawn, in the unit of the page width.
using TextWidth = std::function<qreal(QStringView text)>;

// Breaks each CR LF line wider than pageWidth once, at a blank: at the last
// blank that lets the first part fit, or, when none does, at the first blank
// of the line. The first part keeps its blank at its end; the rest goes to a
// new line and is not measured again. Lines without a blank before their last
// character stay whole; only U+0020 counts as a blank.
QString wrapLongLines(const QString &text, const TextWidth &widthOf, qreal pageWidth);

// The same, measured with the font as the printer renders it; pageWidth in
// the printer's device pixels (QPrinter::width()).
QString WrapForPrinter(const QString &text, const QFontMetricsF &printerMetrics, qreal pageWidth);

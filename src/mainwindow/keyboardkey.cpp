/*
 * Paints a key's note name at its foot. A leading accidental is split onto its own line, and the
 * font shrinks until each line fits the key's width.
 */
#include "mainwindow/keyboardkey.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kSmallestPointSize = 5.0;
constexpr qreal kPointSizeStep = 0.5;

bool isAccidental(QChar c)
{
    return c == u'^' || c == u'_' || c == u'=';
}

} // namespace

KeyboardKey::KeyboardKey(QWidget *parent) : QLabel(parent) {}

QStringList KeyboardKey::captionLines() const
{
    const QString name = text().trimmed();
    // The name stays on one line unless it has at least two characters, starts with ^, _ or =, and
    // is too wide. For example, a "^F" that is too wide becomes "^" over "F".
    if (name.size() < 2 || !isAccidental(name.front()) || fits({name}, font()))
        return {name};
    return {name.left(1), name.mid(1)};
}

QFont KeyboardKey::captionFont() const
{
    const QStringList lines = captionLines();
    QFont font = this->font();
    // The font shrinks half a point at a time down to 5 points; a line still too wide at 5 points
    // is drawn anyway.
    while (!fits(lines, font) && font.pointSizeF() > kSmallestPointSize)
        font.setPointSizeF(font.pointSizeF() - kPointSizeStep);
    return font;
}

bool KeyboardKey::fits(const QStringList &lines, const QFont &font) const
{
    const QFontMetrics metrics(font);
    const int room = contentsRect().width();
    return std::all_of(lines.cbegin(), lines.cend(),
                       [&](const QString &line) { return metrics.horizontalAdvance(line) <= room; });
}

void KeyboardKey::paintEvent(QPaintEvent *event)
{
    // QFrame's paint draws only the frame, so QLabel's own text drawing is skipped and the caption
    // is painted just once.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(captionFont());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(contentsRect(), Qt::AlignHCenter | Qt::AlignBottom, captionLines().join(u'\n'));
}

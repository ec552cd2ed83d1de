/*
 * The slider keeps all geometry in twips, in its own fields and in a CurseurTrack, and converts to
 * pixels only when it places the thumb label or paints the rail. The thumb is a QLabel child whose
 * mouse events the slider filters: a press starts a drag, each move goes through dragTo and emits
 * scrolled, and a release on the slider emits changed. A click on the slider outside the thumb
 * reaches mousePressEvent instead. resizeEvent works out the thumb height, the rail's right end
 * and the rail's height again, then places the thumb from Value, so Value survives a resize.
 */
#include "controls/curseurh.h"

#include "platform/numbers.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

// resizeEvent makes the thumb 60 twips shorter than the slider, so this minimum leaves it 40 twips
// tall.
constexpr int kMinHeightTwips = 100;

// Track positions are doubles and are rounded to whole twips before conversion: 20.6 becomes 21.
int toPixels(double twips)
{
    return twipsToPixels(int(std::lround(twips)));
}

// Only -32768 changes; every other limit is stored as given.
qint16 storedLimit(qint16 limit)
{
    return limit == -32768 ? qint16(-32767) : limit;
}

} // namespace

CurseurH::CurseurH(QWidget *parent)
    : QWidget(parent)
    , lab_curs(new QLabel(this))
    , m_backColor(palette().color(QPalette::Button))
{
    setMinimumHeight(twipsToPixels(kMinHeightTwips));
    lab_curs->setAutoFillBackground(true);
    // The thumb's own mouse events go to eventFilter, which drives the drag.
    lab_curs->installEventFilter(this);
    // Applies the starting thumb colour and back style, which the field initialisers alone do not
    // pass on to the label's palette or to the opaque-paint attribute.
    setCursBackColor(m_cursBackColor);
    setBackStyle(m_backStyle);
}

void CurseurH::setValue(qint16 value)
{
    // Example: with Min 0 and Max 100, setValue(150) stores 100, and the tooltip shows 100.
    m_value = qBound(qint16(m_track.min), value, qint16(m_track.max));
    MoveCurseurFromValue();
    lab_curs->setToolTip(QString::number(m_value));
}

void CurseurH::setMin(qint16 min)
{
    m_track.min = storedLimit(min);
}

void CurseurH::setMax(qint16 max)
{
    m_track.max = storedLimit(max);
}

int CurseurH::cursWidth() const
{
    return int(std::lround(m_track.thumbWidth));
}

void CurseurH::setCursWidth(int twips)
{
    m_track.thumbWidth = twips;
    // Places the thumb again at the same left edge so the label takes the new width.
    setThumbLeft(m_thumbLeft);
}

void CurseurH::setCursBackColor(const QColor &color)
{
    m_cursBackColor = color;
    QPalette thumbPalette = lab_curs->palette();
    thumbPalette.setColor(QPalette::Window, color);
    lab_curs->setPalette(thumbPalette);
}

void CurseurH::setBackColor(const QColor &color)
{
    m_backColor = color;
    update();
}

void CurseurH::setBackStyle(int style)
{
    m_backStyle = style > 0 ? 1 : 0;
    // When opaque, paintEvent fills the whole rect itself.
    setAttribute(Qt::WA_OpaquePaintEvent, m_backStyle == 1);
    update();
}

void CurseurH::setBorderStyle(int style)
{
    m_borderStyle = style > 0 ? 1 : 0;
    update();
}

void CurseurH::MoveCurseurFromValue()
{
    // With Max 0 the thumb stays where it is, whatever Min and Value are.
    if (m_track.max == 0)
        return;
    setThumbLeft(m_track.leftFromValue(m_value));
}

void CurseurH::changeEvent(QEvent *event)
{
    // A disabled slider hides its thumb; the rail is still painted.
    if (event->type() == QEvent::EnabledChange)
        lab_curs->setVisible(isEnabled());
    QWidget::changeEvent(event);
}

bool CurseurH::eventFilter(QObject *watched, QEvent *event)
{
    const auto *mouse = dynamic_cast<const QMouseEvent *>(event);
    if (watched != lab_curs || !mouse)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:   // the second press of a quick double click
        startDrag(mouse);
        // Returning true keeps the label from handling the event itself.
        return true;
    case QEvent::MouseMove:
        dragTo(mouse);
        return true;
    case QEvent::MouseButtonRelease:
        DropCurseur(mouse);
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// A press beside the thumb puts the thumb's left edge, not its middle, at the pointer.
void CurseurH::mousePressEvent(QMouseEvent *event)
{
    // Example: with x1 20, x2 1000 and a 120-twip thumb, a click at 990 twips gives a left edge of
    // min(990, 880) = 880, the thumb's right end at the rail's end.
    setThumbLeft(m_track.clampLeft(pointerX(event)));
    setValueFromThumb();
    emit changed(m_value);
}

void CurseurH::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backStyle == 1)
        painter.fillRect(rect(), m_backColor);
    if (m_borderStyle == 1) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const int railY = toPixels(m_railY);
    const int railX1 = toPixels(m_track.x1);
    const int railX2 = toPixels(m_track.x2);
    painter.setPen(palette().color(QPalette::WindowText));
    // A dark line with a white one a pixel below draws the rail as a groove.
    painter.drawLine(railX1, railY, railX2, railY);
    painter.setPen(Qt::white);
    painter.drawLine(railX1, railY + 1, railX2, railY + 1);
}

void CurseurH::resizeEvent(QResizeEvent *event)
{
    // Example: at 15 twips a pixel, a slider 40 pixels tall is 600 twips, giving a 540-twip thumb
    // from top 20 and a rail at 270 + 19 = 289, near the thumb's middle.
    m_thumbHeight = pixelsToTwips(height()) - 60;
    m_track.x2 = pixelsToTwips(width()) - 40;
    m_railY = m_thumbHeight / 2 + 19;
    setThumbLeft(m_thumbLeft);   // the new height, even while Max 0 keeps the thumb in place
    MoveCurseurFromValue();
    QWidget::resizeEvent(event);
}

void CurseurH::startDrag(const QMouseEvent *event)
{
    // The grab offset keeps the point of the thumb that was pressed under the pointer for the
    // whole drag.
    m_grabOffset = pointerX(event) - m_thumbLeft;
    m_dragging = true;
    // Counted as inside at the press, so a first move that already leaves the slider still moves
    // the thumb once.
    m_pointerWasInside = true;
}

// Like a drag over the slider: the thumb follows the pointer while it is inside,
// and once more as it leaves; outside, the slider hears nothing.
void CurseurH::dragTo(const QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The position comes from the global point because the event's own position is relative to the
    // thumb label.
    const bool inside = rect().contains(mapFromGlobal(event->globalPosition().toPoint()));
    if (inside || m_pointerWasInside) {
        setThumbLeft(m_track.clampLeft(pointerX(event) - m_grabOffset));
        setValueFromThumb();
        emit scrolled(m_value);
    }
    m_pointerWasInside = inside;
}

// Only a drop on the slider itself sets the value; one outside leaves what the
// last move set.
void CurseurH::DropCurseur(const QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The drag ends before the inside check, so a drop outside also ends it.
    m_dragging = false;
    if (!rect().contains(mapFromGlobal(event->globalPosition().toPoint())))
        return;
    setValueFromThumb();
    emit changed(m_value);
}

void CurseurH::setThumbLeft(double left)
{
    m_thumbLeft = left;
    lab_curs->setGeometry(toPixels(m_thumbLeft), toPixels(m_thumbTop),
                          toPixels(m_track.thumbWidth), toPixels(m_thumbHeight));
}

void CurseurH::setValueFromThumb()
{
    m_value = qint16(m_track.valueFromLeft(m_thumbLeft));
    lab_curs->setToolTip(QString::number(m_value));
}

double CurseurH::pointerX(const QMouseEvent *event) const
{
    // Maps the global point into the slider's own coordinates before converting pixels to twips.
    return pixelsToTwips(mapFromGlobal(event->globalPosition().toPoint()).x());
}

/*
 * A bar the user drags to move a splitter. A left-button press sets the drag flag and shows a
 * rubber-band line. Each move while dragging repositions the line, and the release hides it and
 * emits the pointer's global position. The line is created on first use, parented to the top-level
 * window, and reused for later drags.
 */
#include "mainwindow/splitterhandle.h"

#include <QMouseEvent>
#include <QRubberBand>

SplitterHandle::SplitterHandle(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent), m_orientation(orientation)
{
    // A vertical bar is moved sideways, so it shows the horizontal sizing cursor, and the reverse
    // for a horizontal bar.
    setCursor(orientation == Qt::Vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
}

void SplitterHandle::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // The line appears at the press itself, before any move.
    showDropLine(event->globalPosition().toPoint());
}

void SplitterHandle::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        showDropLine(event->globalPosition().toPoint());
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of another button, or without a press, is ignored, so only a left press followed
    // by a left release emits dropped.
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    if (m_dropLine)
        m_dropLine->hide();
    emit dropped(event->globalPosition().toPoint());
}

// The bar as it would stand with its edge at the pointer, cut to the window.
void SplitterHandle::showDropLine(const QPoint &globalPos)
{
    QWidget *top = window();
    if (!m_dropLine)
        m_dropLine = new QRubberBand(QRubberBand::Line, top);
    const QPoint pointer = top->mapFromGlobal(globalPos);
    // Starts from the bar's own rectangle in window coordinates and moves only the edge that
    // follows the pointer, keeping the bar's length and thickness.
    QRect line(mapTo(top, QPoint(0, 0)), size());
    if (m_orientation == Qt::Vertical)
        line.moveLeft(pointer.x());
    else
        line.moveTop(pointer.y());
    // Clipping to the window keeps the line visible at the border when the pointer leaves the
    // window.
    m_dropLine->setGeometry(line.intersected(top->rect()));
    m_dropLine->show();
    m_dropLine->raise();
}

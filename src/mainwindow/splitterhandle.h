#pragma once

#include <QPoint>
#include <QWidget>

class QRubberBand;

// A splitter of the main window: a thin bar with the sizing pointer. Pressing
// the left button on it starts a drag at once; a line follows the pointer
// and the release reports where the bar was let go. The bar itself does not
// move: its owner sets the new position and lays the window out again.
class SplitterHandle : public QWidget
{
    Q_OBJECT

public:
    // Qt::Vertical: a bar between two columns, dragged sideways;
    // Qt::Horizontal: a bar between two panes of a column, dragged up and down.
    explicit SplitterHandle(Qt::Orientation orientation, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }

signals:
    // The pointer's position at the release, in global coordinates.
    void dropped(const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showDropLine(const QPoint &globalPos);

    Qt::Orientation m_orientation;
    bool m_dragging = false;
    QRubberBand *m_dropLine = nullptr;
};

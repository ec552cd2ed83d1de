#pragma once

#include "controls/curseurtrack.h"

#include <QColor>
#include <QWidget>

class QLabel;

// The program's horizontal slider: a thumb slides along a rail and sets a
// 16-bit value between Min and Max. Geometry is reckoned in twips, 15 to a
// pixel at 96 dpi. Its events Scroll and Change are the signals scrolled()
// (each move of the dragged thumb) and changed() (the thumb dropped on the
// slider, or the slider clicked beside the thumb).
class CurseurH : public QWidget
{
    Q_OBJECT

public:
    explicit CurseurH(QWidget *parent = nullptr);

    qint16 value() const { return m_value; }
    // Clamped to Min..Max; moves the thumb and raises no event.
    void setValue(qint16 value);
    qint16 min() const { return qint16(m_track.min); }
    // Neither moves the thumb nor clamps Value; -32768 is stored as -32767.
    void setMin(qint16 min);
    qint16 max() const { return qint16(m_track.max); }
    void setMax(qint16 max);

    // The thumb's width in twips. Writing moves neither the thumb nor Value.
    int cursWidth() const;
    void setCursWidth(int twips);
    QColor cursBackColor() const { return m_cursBackColor; }
    void setCursBackColor(const QColor &color);
    QColor backColor() const { return m_backColor; }
    void setBackColor(const QColor &color);
    // 1 opaque, 0 transparent; any positive value counts as 1.
    int backStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    // 1 single-line border, 0 none; any positive value counts as 1.
    int borderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    // Places the thumb from Value; does nothing while Max is 0.
    void MoveCurseurFromValue();

    QLabel *lab_curs;   // the thumb

signals:
    void changed(int value);    // Change
    void scrolled(int value);   // Scroll

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void startDrag(const QMouseEvent *event);
    void dragTo(const QMouseEvent *event);
    void DropCurseur(const QMouseEvent *event);
    void setThumbLeft(double left);
    void setValueFromThumb();
    double pointerX(const QMouseEvent *event) const;

    CurseurTrack m_track;
    qint16 m_value = 0;
    double m_thumbLeft = 20;
    double m_thumbTop = 20;
    double m_thumbHeight = 40;
    double m_railY = 39;
    double m_grabOffset = 0;
    bool m_dragging = false;
    bool m_pointerWasInside = false;
    QColor m_cursBackColor{192, 192, 255};
    QColor m_backColor;
    int m_backStyle = 1;
    int m_borderStyle = 1;
};

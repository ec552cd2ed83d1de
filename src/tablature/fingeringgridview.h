#pragma once

#include <QRect>
#include <QWidget>

class FingeringGrid;
class QTimer;

// The fingering grid drawn as one widget: note names above their columns,
// one picture per cell, octave marks below, a separator toggle per hole row
// at the right. Clicks are reported by number; the window changes the grid.
class FingeringGridView : public QWidget
{
    Q_OBJECT

public:
    enum class Part { None, Cell, Note, Separator };
    struct Hit
    {
        Part part = Part::None;
        int number = 0;   // cell index from 0, note L and toggle S from 1
    };

    explicit FingeringGridView(const FingeringGrid &grid, QWidget *parent = nullptr);

    void setLowestKey(int key);
    int lowestKey() const { return m_lowestKey; }
    void setToolTips(const QString &noteTip, const QString &separatorTip);
    // Call after the grid was built anew.
    void gridChanged();
    // Shows a not-playable cell as open and grey in turn a few times.
    void flashCell(int cell);

    Hit hitAt(const QPoint &point) const;
    QRect cellRect(int cell) const;
    QRect noteRect(int note) const;
    QRect markRect(int note) const;
    QRect separatorRect(int separator) const;

signals:
    void cellClicked(int cell);
    void noteClicked(int note);
    void separatorClicked(int separator);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    int blockTop(int octave) const;
    void paintCell(class QPainter &painter, const QRect &rect, char code) const;
    void reportClick(const Hit &hit);
    void advanceFlash();

    const FingeringGrid &m_grid;
    int m_lowestKey = 0;
    QString m_noteTip;
    QString m_separatorTip;
    QTimer *m_flashTimer;
    int m_flashCell = -1;
    int m_flashStep = 0;
};

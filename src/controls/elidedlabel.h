#pragma once

#include <QLabel>

// A one-line label whose text, when it does not fit, shows cut with "…" and
// whole in its tooltip. It asks no width of its layout: a long tune title or
// path never widens the window. Set the text with QLabel::setText as usual.
class ElidedLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ElidedLabel(QWidget *parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);

    bool isElided() const;
    // The text as painted now.
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::TextElideMode m_mode;
};

#pragma once

#include "library/fileopener.h"

#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QWidget;

// The progress band of the main window, pic_Progress with its caption
// lab_Progress and bar ProgB. Changes are painted at once, without letting
// the user's input in while the program works; the bar, which a big file
// moves thousands of times, shows its newest value at most every
// kBarIntervalMs, and always its end.
class ProgressPanel : public OpenProgress
{
public:
    static constexpr int kBarIntervalMs = 40;

    ProgressPanel(QWidget *panel, QLabel *caption, QProgressBar *bar);

    void showCaption(const QString &caption) override;
    void setProgress(int value, int maximum) override;
    void hide() override;

    void setVisible(bool visible);
    void setCaption(const QString &caption);
    void setMaximum(int maximum);
    void setValue(int value);

private:
    void showValue(int value);

    QWidget *m_panel;
    QLabel *m_caption;
    QProgressBar *m_bar;
    QElapsedTimer m_sinceBarShown;  // invalid: the next value shows at once
};

#pragma once

#include "library/fileopener.h"

#include <QElapsedTimer>

#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

// The progress band of the main window, pic_Progress with its caption
// lab_Progress and bar ProgB. Changes are painted at once, without letting
// the user's input in while the program works, but at most every
// kPaintIntervalMs: a big file moves the bar thousands of times and a
// folder of small files changes the caption several times a file. A change
// in between is painted at the next chance, so the band ends showing its
// last state.
class ProgressPanel : public OpenProgress
{
public:
    static constexpr int kPaintIntervalMs = 40;

    ProgressPanel(QWidget *panel, QLabel *caption, QProgressBar *bar);

    void showCaption(const QString &caption) override;
    void setProgress(int value, int maximum) override;
    void hide() override;

    void setVisible(bool visible);
    void setCaption(const QString &caption);
    void setMaximum(int maximum);
    void setValue(int value);

private:
    void change(const std::function<void()> &apply);
    void paintWhenDue();

    QWidget *m_panel;
    QLabel *m_caption;
    QProgressBar *m_bar;
    QElapsedTimer m_sincePainted;  // invalid: the next change is painted at once
};

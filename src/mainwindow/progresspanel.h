#pragma once

#include "library/fileopener.h"

class QLabel;
class QProgressBar;
class QWidget;

// The progress band of the main window, pic_Progress with its caption
// lab_Progress and bar ProgB. Each change is painted at once, without
// letting the user's input in while the program works.
class ProgressPanel : public OpenProgress
{
public:
    ProgressPanel(QWidget *panel, QLabel *caption, QProgressBar *bar);

    void showCaption(const QString &caption) override;
    void setProgress(int value, int maximum) override;
    void hide() override;

    void setVisible(bool visible);
    void setCaption(const QString &caption);
    void setMaximum(int maximum);
    void setValue(int value);

private:
    QWidget *m_panel;
    QLabel *m_caption;
    QProgressBar *m_bar;
};

#pragma once

#include "library/fileopener.h"

#include <QElapsedTimer>

#include <functional>

class QLabel;
class QWidget;
class TextProgressBar;

// The progress band of the main window, pic_Progress with its caption
// lab_Progress and bar ProgB. Changes are painted at once, without letting
// the user's input in while the program works, but at most every
// kPaintIntervalMs: a big file moves the bar thousands of times and a
// folder of small files changes the caption several times a file. A change
// in between is painted at the next chance, so the band ends showing its
// last state.
//
// Several files opened one after the other as one task (the files of the
// last run at start-up) make a series: from startSeries to endSeries the
// band stays up from file to file, its bar counts the files and reads the
// text given for each, and each file's own steps change nothing. A series
// is painted whenever the caller lets the windows paint.
class ProgressPanel : public OpenProgress
{
public:
    static constexpr int kPaintIntervalMs = 40;

    ProgressPanel(QWidget *panel, QLabel *caption, TextProgressBar *bar);

    void showCaption(const QString &caption) override;
    void setProgress(int value, int maximum) override;
    void hide() override;

    void setVisible(bool visible);
    void setCaption(const QString &caption);
    void setMaximum(int maximum);
    void setValue(int value);

    void startSeries(int count);
    void showSeriesItem(int number, const QString &text);
    void endSeries();
    // The files of the series; 0 outside one.
    int seriesCount() const { return m_seriesCount; }

private:
    bool isInSeries() const { return m_seriesCount > 0; }
    void change(const std::function<void()> &apply);
    void applyUnpainted(const std::function<void()> &apply);
    void paintWhenDue();

    QWidget *m_panel;
    QLabel *m_caption;
    TextProgressBar *m_bar;
    QElapsedTimer m_sincePainted;  // invalid: the next change is painted at once
    int m_seriesCount = 0;
};

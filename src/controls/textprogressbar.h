#pragma once

#include <QProgressBar>

// A progress bar that can read a text of its own, such as a file name, in
// place of its format: QProgressBar's format would take a "%v", "%m" or "%p"
// in the name for its numbers.
class TextProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    using QProgressBar::QProgressBar;

    // An empty text gives the bar its format back.
    void setText(const QString &text);
    QString text() const override;

private:
    QString m_text;
};

#include "mainwindow/progresspanel.h"

#include "controls/textprogressbar.h"

#include <QLabel>
#include <QWidget>

#include <algorithm>

ProgressPanel::ProgressPanel(QWidget *panel, QLabel *caption, TextProgressBar *bar)
    : m_panel(panel), m_caption(caption), m_bar(bar)
{
}

void ProgressPanel::showCaption(const QString &caption)
{
    setCaption(caption);
    setVisible(true);
}

void ProgressPanel::setProgress(int value, int maximum)
{
    setMaximum(maximum);
    setValue(value);
}

void ProgressPanel::hide()
{
    setVisible(false);
}

// The end of one file of a series leaves the band up for the next.
void ProgressPanel::setVisible(bool visible)
{
    if (!visible && isInSeries())
        return;
    if (visible == !m_panel->isHidden())
        return;
    if (visible)
        m_panel->raise();
    m_panel->setVisible(visible);
    paintWhenDue();
}

void ProgressPanel::setCaption(const QString &caption)
{
    change([&] { m_caption->setText(caption); });
}

void ProgressPanel::setMaximum(int maximum)
{
    change([&] { m_bar->setMaximum(std::max(0, maximum)); });
}

// A value beyond the bar's range would be ignored: keep the bar full
// instead.
void ProgressPanel::setValue(int value)
{
    change([&] { m_bar->setValue(std::clamp(value, m_bar->minimum(), m_bar->maximum())); });
}

void ProgressPanel::startSeries(int count)
{
    applyUnpainted([&] {
        m_caption->clear();
        m_bar->setRange(0, std::max(0, count));
        m_bar->setValue(0);
    });
    m_seriesCount = std::max(0, count);
    setVisible(true);
}

// The bar counts the files done before this one.
void ProgressPanel::showSeriesItem(int number, const QString &text)
{
    applyUnpainted([&] {
        m_bar->setValue(std::clamp(number - 1, 0, m_seriesCount));
        m_bar->setText(text);
    });
}

void ProgressPanel::endSeries()
{
    m_seriesCount = 0;
    m_bar->setText({});
    setVisible(false);
}

// Within a series, each file's own steps change nothing.
void ProgressPanel::change(const std::function<void()> &apply)
{
    if (isInSeries())
        return;
    applyUnpainted(apply);
    paintWhenDue();
}

// The label and the bar would repaint themselves at once on their own;
// turning the updates back on schedules a paint of the whole band.
void ProgressPanel::applyUnpainted(const std::function<void()> &apply)
{
    m_panel->setUpdatesEnabled(false);
    apply();
    m_panel->setUpdatesEnabled(true);
}

void ProgressPanel::paintWhenDue()
{
    if (!m_panel->isVisible())
        return;
    if (m_sincePainted.isValid() && m_sincePainted.elapsed() < kPaintIntervalMs)
        return;
    m_panel->repaint();
    m_sincePainted.start();
}

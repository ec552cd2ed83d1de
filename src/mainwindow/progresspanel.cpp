#include "mainwindow/progresspanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>

ProgressPanel::ProgressPanel(QWidget *panel, QLabel *caption, QProgressBar *bar)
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

void ProgressPanel::setVisible(bool visible)
{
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

// The label and the bar would repaint themselves at once on their own;
// turning the updates back on schedules a paint of the whole band.
void ProgressPanel::change(const std::function<void()> &apply)
{
    m_panel->setUpdatesEnabled(false);
    apply();
    m_panel->setUpdatesEnabled(true);
    paintWhenDue();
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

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
    m_bar->setMaximum(std::max(0, maximum));
    setValue(value);
}

void ProgressPanel::hide()
{
    setVisible(false);
}

void ProgressPanel::setVisible(bool visible)
{
    m_sinceBarShown.invalidate();
    if (visible)
        m_panel->raise();
    m_panel->setVisible(visible);
    if (visible)
        m_panel->repaint();
}

void ProgressPanel::setCaption(const QString &caption)
{
    m_caption->setText(caption);
    if (m_panel->isVisible())
        m_panel->repaint();
}

void ProgressPanel::setMaximum(int maximum)
{
    m_bar->setMaximum(std::max(0, maximum));
    m_sinceBarShown.invalidate();
}

// A value beyond the bar's range would be ignored: keep the bar full
// instead.
void ProgressPanel::setValue(int value)
{
    const int inRange = std::clamp(value, m_bar->minimum(), m_bar->maximum());
    const bool due = !m_sinceBarShown.isValid() || m_sinceBarShown.elapsed() >= kBarIntervalMs;
    if (due || inRange == m_bar->maximum())
        showValue(inRange);
}

// The bar repaints itself at once when what it shows changes.
void ProgressPanel::showValue(int value)
{
    m_bar->setValue(value);
    m_sinceBarShown.start();
}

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
}

// A value beyond the bar's range would be ignored: keep the bar full
// instead. The bar repaints itself at once when what it shows changes.
void ProgressPanel::setValue(int value)
{
    m_bar->setValue(std::clamp(value, m_bar->minimum(), m_bar->maximum()));
}

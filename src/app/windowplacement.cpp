#include "app/windowplacement.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

int fittedStart(int start, int length, int areaStart, int areaLength)
{
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

bool isOpenedWindow(const QWidget *widget)
{
    return widget->isWindow() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog);
}

} // namespace

void centreOnScreen(QWidget *window)
{
    window->adjustSize();
    const QRect screen = window->screen()->geometry();
    window->move(screen.x() + (screen.width() - window->width()) / 2,
                 screen.y() + (screen.height() - window->height()) / 2);
}

QRect fittedInto(const QRect &frame, const QRect &area, const QSize &minimum)
{
    const QSize size(std::max(std::min(frame.width(), area.width()), minimum.width()),
                     std::max(std::min(frame.height(), area.height()), minimum.height()));
    return {QPoint(fittedStart(frame.x(), size.width(), area.x(), area.width()),
                   fittedStart(frame.y(), size.height(), area.y(), area.height())),
            size};
}

WindowsOnScreen::WindowsOnScreen(QWidget *mainWindow)
    : QObject(mainWindow)
    , m_mainWindow(mainWindow)
{
    QCoreApplication::instance()->installEventFilter(this);
}

WindowsOnScreen::~WindowsOnScreen()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

// A window gets its Show event before it appears: it appears where it fits.
bool WindowsOnScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType() && watched != m_mainWindow) {
        auto *window = static_cast<QWidget *>(watched);
        if (isOpenedWindow(window))
            fitOnMainScreen(window);
    }
    return QObject::eventFilter(watched, event);
}

// The frame's edges (the window manager's title bar) stay around the window.
void WindowsOnScreen::fitOnMainScreen(QWidget *window) const
{
    const QRect frame = window->frameGeometry();
    const QRect area = m_mainWindow->screen()->availableGeometry();
    if (area.contains(frame))
        return;
    const QSize edges = frame.size() - window->size();
    const QRect fitted = fittedInto(frame, area, window->minimumSize() + edges);
    window->resize(fitted.size() - edges);
    window->move(fitted.topLeft());
}

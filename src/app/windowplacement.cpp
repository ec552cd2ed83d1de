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

QMargins frameEdgesOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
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

QRect placedOnScreen(const QRect &geometry, const QMargins &frameEdges, bool frameKnown, const QRect &area,
                     const QSize &minimum)
{
    const QRect frame = frameKnown ? geometry.marginsAdded(frameEdges)
                                   : QRect(geometry.topLeft(), geometry.size().grownBy(frameEdges));
    if (area.contains(frame))
        return geometry;
    const QSize edges = frame.size() - geometry.size();
    return fittedInto(frame, area, minimum + edges).marginsRemoved(frameEdges);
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

// A window never shown has no frame yet, but the window manager gives it
// one as it appears: for a window the program placed, the main window's
// frame tells how wide its edges will be. One left unplaced is placed
// later, by its dialog or the window manager. The window is moved by its
// frame's corner: given the place of its inside, a window with no frame yet
// would get its frame there on X11, and open lower by its title bar.
void WindowsOnScreen::fitOnMainScreen(QWidget *window) const
{
    const QMargins ownEdges = frameEdgesOf(window);
    const bool frameKnown = !ownEdges.isNull();
    const QMargins edges =
        frameKnown || !window->testAttribute(Qt::WA_Moved) ? ownEdges : frameEdgesOf(m_mainWindow);
    const QRect area = m_mainWindow->screen()->availableGeometry();
    const QRect placed = placedOnScreen(window->geometry(), edges, frameKnown, area, window->minimumSize());
    if (placed == window->geometry())
        return;
    window->resize(placed.size());
    window->move(placed.topLeft() - QPoint(edges.left(), edges.top()));
}

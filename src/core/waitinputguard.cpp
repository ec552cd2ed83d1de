#include "core/waitinputguard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QTimer>

#include <utility>

namespace {

int gLiveGuards = 0;

// Actions that came while a guard lived, for when the last one goes.
QList<std::function<void()>> &heldActions()
{
    static QList<std::function<void()>> actions;
    return actions;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

WaitInputGuard::WaitInputGuard()
{
    ++gLiveGuards;
    QCoreApplication::instance()->installEventFilter(this);
}

WaitInputGuard::~WaitInputGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (--gLiveGuards > 0)
        return;
    for (const std::function<void()> &action : std::exchange(heldActions(), {}))
        callWhenInputFree(action);
}

// Posted, then held while a guard lives: another wait may start before the
// event loop runs again.
void WaitInputGuard::callWhenInputFree(const std::function<void()> &action)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [action] {
        if (gLiveGuards > 0)
            heldActions().append(action);
        else
            action();
    });
}

bool WaitInputGuard::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, so no shortcut fires; the key press itself follows.
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            emit escapePressed();
        return true;
    case QEvent::Close:
        // The user closing a window; a close asked for by code goes through.
        return event->spontaneous();
    default:
        return isUserInput(event->type());
    }
}

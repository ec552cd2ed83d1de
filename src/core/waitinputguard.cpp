#include "core/waitinputguard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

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
    QCoreApplication::instance()->installEventFilter(this);
}

WaitInputGuard::~WaitInputGuard()
{
    QCoreApplication::instance()->removeEventFilter(this);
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

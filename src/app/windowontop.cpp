#include "app/windowontop.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Marks a modal window that stays on top only for as long as another does.
constexpr char kOnTopForAnother[] = "onTopForAnother";

bool staysOnTop(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool anotherWindowStaysOnTop(const QWidget *window)
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [window](const QWidget *other) {
        return other != window && other->isVisible() && staysOnTop(other);
    });
}

// A window manager keeps a window above the one it belongs to, and no other:
// a modal window of the main window would go under the window on top at the
// first click on that one. While on top it belongs to the whole program; one
// of a window on top (a file dialog's question) stays that window's, and so
// does a window-modal one, which blocks that window alone.
void setOwner(const QWidget *window, QWindow *native, bool onTop)
{
    const QWidget *parent = window->parentWidget();
    const QWidget *owner = parent ? parent->window() : nullptr;
    if (window->windowModality() != Qt::ApplicationModal || (owner && staysOnTop(owner)))
        return;
    native->setTransientParent(onTop || !owner ? nullptr : owner->windowHandle());
}

// The window is being shown: its native window exists but is not mapped
// yet, so the hint goes to it directly, where setWindowFlag would hide the
// window and make it anew.
void setOnTopWhileShowing(QWidget *window, bool onTop)
{
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, onTop);
    window->overrideWindowFlags(flags);
    if (QWindow *native = window->windowHandle()) {
        native->setFlags(flags);
        setOwner(window, native, onTop);
    }
    window->setProperty(kOnTopForAnother, onTop);
}

// A modal window kept for the next time (the AutoText box) goes back among
// the normal windows once no other stays on top.
void placeModalWindow(QWidget *window)
{
    const bool needed = anotherWindowStaysOnTop(window);
    if (needed && !staysOnTop(window))
        setOnTopWhileShowing(window, true);
    else if (!needed && window->property(kOnTopForAnother).toBool())
        setOnTopWhileShowing(window, false);
}

class ModalWindowsOnTop : public QObject
{
public:
    explicit ModalWindowsOnTop(QObject *application) : QObject(application)
    {
        application->installEventFilter(this);
    }

protected:
    // A window gets its Show event before it appears.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && window->isModal())
                placeModalWindow(window);
        }
        return QObject::eventFilter(watched, event);
    }
};

void keepModalWindowsOnTop()
{
    static QPointer<ModalWindowsOnTop> rule;
    if (!rule)
        rule = new ModalWindowsOnTop(QCoreApplication::instance());
}

} // namespace

void SetOnTop(QWidget *window, bool onTop)
{
    if (onTop)
        keepModalWindowsOnTop();
    if (staysOnTop(window) == onTop)
        return;
    const bool wasVisible = window->isVisible();
    // Changing the window flags hides the window.
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        window->show();
}

void showInFront(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

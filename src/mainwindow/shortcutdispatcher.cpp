/*
 * Turns the main window's keys into calls on its shortcut handlers. The constructor installs the
 * object as an application-wide event filter, parented to the window. eventFilter keeps key
 * presses and releases that are not auto-repeats, at their first receiver in that window, and
 * looks them up with shortcutFor. It runs the handler and returns swallowed, which stops the key
 * before the control.
 */
#include "mainwindow/shortcutdispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {
// Each Alt+arrow release moves the tempo or volume box by 2, up or down.
constexpr int kBoxStep = 2;
} // namespace

ShortcutDispatcher::ShortcutDispatcher(QWidget *window, ShortcutHandlers &handlers)
    : QObject(window), m_window(window), m_handlers(handlers)
{
    qApp->installEventFilter(this);
}

bool ShortcutDispatcher::dispatch(KeyPhase phase, int key, Qt::KeyboardModifiers modifiers)
{
    const Shortcut shortcut = shortcutFor(phase, key, modifiers);
    run(shortcut.action);
    return shortcut.swallowed;
}

bool ShortcutDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Auto-repeats are dropped in both phases, so a held key acts once, on its first press or its
    // final release.
    if (key->isAutoRepeat() || !isFirstReceiver(watched))
        return false;
    return dispatch(press ? KeyPhase::Press : KeyPhase::Release, key->key(), key->modifiers());
}

// A key the focused control ignores travels up to its parents through the
// application again: only its first delivery, to the control with the
// focus (or the window itself), counts.
bool ShortcutDispatcher::isFirstReceiver(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // m_window is a QPointer and reads null once the window is gone; keys of other top-level
    // windows pass untouched.
    if (!widget || !m_window || widget->window() != m_window)
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == m_window)
        return widget == focus;
    // With the focus in another window, or nowhere, only the delivery to the main window itself
    // counts.
    return widget == m_window;
}

void ShortcutDispatcher::run(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::None: break;
    case ShortcutAction::EditOrValidate: m_handlers.editOrValidate(); break;
    case ShortcutAction::CancelEdit: m_handlers.cancelEdit(); break;
    case ShortcutAction::ShowScoreNow: m_handlers.showScoreNow(); break;
    case ShortcutAction::ReceiveHandOff: m_handlers.receiveHandOff(); break;
    case ShortcutAction::ToggleFullScreen: m_handlers.toggleFullScreen(); break;
    case ShortcutAction::ToggleEditorMax: m_handlers.toggleEditorMax(); break;
    case ShortcutAction::TempoUp: m_handlers.stepTempo(kBoxStep); break;
    case ShortcutAction::TempoDown: m_handlers.stepTempo(-kBoxStep); break;
    case ShortcutAction::VolumeUp: m_handlers.stepVolume(kBoxStep); break;
    case ShortcutAction::VolumeDown: m_handlers.stepVolume(-kBoxStep); break;
    }
}

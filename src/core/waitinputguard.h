#pragma once

#include <QObject>

#include <functional>

class QEvent;

// While it lives, keeps the user's keyboard and mouse input away from every
// window of the program, so that nothing starts in the middle of a blocking
// operation; an Esc press becomes escapePressed(). Paint events and timers
// still run.
class WaitInputGuard : public QObject
{
    Q_OBJECT

public:
    WaitInputGuard();
    ~WaitInputGuard() override;

    // Calls the action from the event loop at a moment when no guard lives,
    // so that a window it opens gets the user's answer; called while one
    // lives, it would leave the wait stuck under a window nobody can answer.
    static void callWhenInputFree(const std::function<void()> &action);

signals:
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

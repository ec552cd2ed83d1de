#pragma once

#include <QObject>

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

signals:
    void escapePressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

#pragma once

#include "mainwindow/shortcuttable.h"

#include <QObject>
#include <QPointer>

class QWidget;

// What the main window does for its shortcuts; it implements these by
// calling its handlers (tb_edit_ButtonClick, bt_seeScore_Click,
// img_fullScrn_Click, bt_editMax_Click, the player's boxes).
class ShortcutHandlers
{
public:
    virtual ~ShortcutHandlers() = default;
    virtual void editOrValidate() = 0;
    virtual void cancelEdit() = 0;
    virtual void showScoreNow() = 0;
    virtual void receiveHandOff() = 0;
    virtual void toggleFullScreen() = 0;
    virtual void toggleEditorMax() = 0;
    // Focus on the tempo (volume) box and its value changed by delta.
    virtual void stepTempo(int delta) = 0;
    virtual void stepVolume(int delta) = 0;
};

// The main window's key preview: it sees each key of the window once, as
// the focused control receives it, and runs the shortcut's handler.
class ShortcutDispatcher : public QObject
{
    Q_OBJECT

public:
    ShortcutDispatcher(QWidget *window, ShortcutHandlers &handlers);

    // Runs the shortcut of a key; true when the key is swallowed.
    bool dispatch(KeyPhase phase, int key, Qt::KeyboardModifiers modifiers);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isFirstReceiver(QObject *watched) const;
    void run(ShortcutAction action);

    QPointer<QWidget> m_window;
    ShortcutHandlers &m_handlers;
};

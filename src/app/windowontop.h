#pragma once

class QWidget;

// Keeps the window above all others (onTop) or puts it back among the
// normal windows; a visible window stays visible, a hidden one hidden.
// From the first window kept on top on, every modal window the program
// shows (question, file dialog, the program's own dialogs) stays on top too
// while a window of the program does: beneath one, it would be out of sight
// and leave the window above it deaf to the user.
void SetOnTop(QWidget *window, bool onTop);

// Shows the window, in front of the others, with the keyboard focus.
void showInFront(QWidget *window);

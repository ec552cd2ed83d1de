#pragma once

class QWidget;

// Keeps the window above all others (onTop) or puts it back among the
// normal windows; a visible window stays visible, a hidden one hidden.
void SetOnTop(QWidget *window, bool onTop);

// Shows the window, in front of the others, with the keyboard focus.
void showInFront(QWidget *window);

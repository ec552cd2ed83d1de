#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

// Sizes the window to its contents and centres it on its screen.
void centreOnScreen(QWidget *window);

// The frame moved, and made smaller where it is larger than the area (never
// below `minimum`), so that it lies wholly inside the area.
QRect fittedInto(const QRect &frame, const QRect &area, const QSize &minimum = {});

// The geometry (frame left out) that puts the window's whole frame inside
// the area, moved and made smaller where needed; the geometry itself when
// the frame lies there already. `frameEdges` are the frame's title bar and
// borders. A window never shown has no frame yet (frameKnown false): the
// window manager then puts the corner of the frame it adds where the
// window's position says.
QRect placedOnScreen(const QRect &geometry, const QMargins &frameEdges, bool frameKnown, const QRect &area,
                     const QSize &minimum = {});

// Every window the program opens (tools, metronome, dialogs…) shows wholly
// on the screen that holds the main window, wherever it was placed.
class WindowsOnScreen : public QObject
{
public:
    // Watches the application's windows for as long as it lives.
    explicit WindowsOnScreen(QWidget *mainWindow);
    ~WindowsOnScreen() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitOnMainScreen(QWidget *window) const;

    QWidget *m_mainWindow;
};

#pragma once

#include <QImage>
#include <QString>

// What the score controller shows in: the page picture with a message line,
// and the page box with its spinner. ScoreView is the main window's.
class ScorePane
{
public:
    virtual ~ScorePane() = default;

    virtual void showPage(const QImage &image, int page) = 0;
    // A picture alone (the empty score); the page box keeps its text.
    virtual void showPicture(const QImage &picture) = 0;
    // A picture with a text, each line break starting a new line, in place
    // of the page until the message is cleared.
    virtual void showMessage(const QImage &picture, const QString &text) = 0;
    // Shows the page or picture again that the message stood in front of.
    virtual void clearMessage() = 0;
    virtual void clearPageBox() = 0;
    // The leading number of the page box rounded halves to even; 0 when none.
    virtual int pageInBox() const = 0;
    // The spinner reaches the last page of the score; 0: not known.
    virtual void showPageCount(int count) = 0;
    virtual void scrollToTop() = 0;
    // Gives the pane the keyboard, for the arrow keys.
    virtual void focusPane() = 0;
};

#pragma once

#include "score/scorepane.h"

#include <QImage>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QScrollArea;
class QScrollBar;
class QToolButton;

// The score pane: the page picture in a scrolling area with a message line
// above it, and the page box with its spinner above the pane. It only shows
// things; the spinner and Ctrl+R ask for a render through its signals.
class ScoreView : public QWidget, public ScorePane
{
    Q_OBJECT

public:
    explicit ScoreView(QWidget *parent = nullptr);

    // The row of the page box; the main window adds its score controls to it.
    QHBoxLayout *controlRow() const { return m_controlRow; }

    void showPage(const QImage &image, int page) override;
    void showPicture(const QImage &picture) override;
    void showMessage(const QImage &picture, const QString &text) override;
    void clearMessage() override;
    void clearPageBox() override;
    int pageInBox() const override;
    void scrollToTop() override;
    void focusPane() override;

    QImage picture() const { return m_picture; }
    QString message() const;
    QString pageBoxText() const;
    QScrollBar *scr_musH() const;
    QScrollBar *scr_musV() const;

    // The page spinner: one page up (+1) or down (-1), 1 to 100.
    void stepPage(int step);
    // Arrow keys move the page by 150 twips; other keys do nothing.
    bool pic_Mus_KeyDown(int key);
    // Clicking the page gives the pane the keyboard, for the arrow keys.
    void img_Mus_Click();

signals:
    void pageRequested(int page);
    void seeScoreRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPageRow();
    void createPane();
    void createShortcut();

    QHBoxLayout *m_controlRow = nullptr;
    QLineEdit *txt_page = nullptr;
    QToolButton *m_pageUp = nullptr;
    QToolButton *m_pageDown = nullptr;
    QScrollArea *pic_Mus = nullptr;
    QLabel *img_Mus = nullptr;
    QLabel *m_messageLine = nullptr;
    QImage m_picture;
    int m_spinnerPage = 1;
};

// The pause box's caption: red while ticked, black otherwise.
void showPauseState(QAbstractButton *pauseBox);

#pragma once

#include "score/scorepane.h"

#include <QImage>
#include <QObject>
#include <QString>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollBar;
class QSpinBox;
class QWidget;

// The score pane over the main window's own controls: the page picture
// img_Mus inside pic_Mus, moved by the scroll bars scr_musH and scr_musV
// (values in twips; the picture's left and top edges are their negatives),
// and the page box txt_page with its spinner upd_page. Texts are drawn into
// the picture, above the picture given with them. The picture is seen only
// through a viewport that ends where the scroll bars begin, wherever the
// window puts them.
class ScoreView : public QObject, public ScorePane
{
    Q_OBJECT

public:
    struct Controls
    {
        QWidget *pic_Mus = nullptr;
        QLabel *img_Mus = nullptr;
        QLineEdit *txt_page = nullptr;
        QSpinBox *upd_page = nullptr;
        QScrollBar *scr_musH = nullptr;
        QScrollBar *scr_musV = nullptr;
    };

    // Moves img_Mus into the viewport, a new child of pic_Mus.
    explicit ScoreView(const Controls &controls, QObject *parent = nullptr);

    void showPage(const QImage &image, int page) override;
    void showPicture(const QImage &picture) override;
    void showMessage(const QImage &picture, const QString &text) override;
    void clearMessage() override;
    void clearPageBox() override;
    int pageInBox() const override;
    void showPageCount(int count) override;
    void scrollToTop() override;
    void focusPane() override;

    // The page or picture last shown, without a message's text or picture.
    QImage picture() const { return m_picture; }
    QString message() const { return m_message; }
    // The part of pic_Mus where the picture shows.
    QWidget *viewport() const { return m_viewport; }

    // Arrow keys move the page by 150 twips, within the scroll bars'
    // ranges; other keys do nothing. True when the key moved the page.
    bool pic_Mus_KeyDown(int key);

signals:
    // The spinner asked for this page; the page box already reads it.
    void pageRequested(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createViewport();
    void setUpScrollBars();
    void setUpSpinner();
    void upd_page_Change(int page);
    void followPageBox();
    void display(const QImage &image);
    void fitViewport();
    void fitScrollRanges();
    void movePicture();

    Controls m_controls;
    QWidget *m_viewport = nullptr;
    QImage m_picture;
    QString m_message;
};

// The picture with the text above it, each line break starting a new line,
// in the fixed-pitch font; the picture alone when the text is empty.
QImage pictureWithText(const QImage &picture, const QString &text);

// The pause box's caption: red while ticked, black otherwise.
void showPauseState(QAbstractButton *pauseBox);

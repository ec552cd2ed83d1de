#pragma once

#include "score/scoreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QWidget>

// The main window's score controls, laid out as it lays them out: the page
// box above, the picture below it, the bars a few pixels in from the pane's
// right and bottom edges.
struct ScorePaneWidgets
{
    static constexpr int kToolsHeight = 26;
    static constexpr int kBarThickness = 16;
    static constexpr int kBarInset = 20;

    ScorePaneWidgets()
    {
        img_Mus->move(0, 24);
        scr_musH->setOrientation(Qt::Horizontal);
        scr_musV->setOrientation(Qt::Vertical);
        resize(QSize(400, 300));
    }

    void resize(const QSize &size)
    {
        pic_Mus.resize(size);
        scr_musH->setGeometry(0, size.height() - kBarInset, size.width() - kBarInset, kBarThickness);
        scr_musV->setGeometry(size.width() - kBarInset, kToolsHeight, kBarThickness,
                              size.height() - kToolsHeight - kBarInset);
    }

    ScoreView::Controls controls() { return {&pic_Mus, img_Mus, txt_page, upd_page, scr_musH, scr_musV}; }

    QWidget pic_Mus;
    QLabel *img_Mus = new QLabel(&pic_Mus);
    QLineEdit *txt_page = new QLineEdit(&pic_Mus);
    QSpinBox *upd_page = new QSpinBox(&pic_Mus);
    QScrollBar *scr_musH = new QScrollBar(&pic_Mus);
    QScrollBar *scr_musV = new QScrollBar(&pic_Mus);
};

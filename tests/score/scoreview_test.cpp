#include "score/scoreview.h"
#include "eventwait.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(ScoreView, ClickingThePageGivesTheArrowKeysToThePane)
{
    QWidget window;
    QLineEdit editor(&window);
    ScoreView view(&window);
    view.setGeometry(0, 40, 300, 200);
    window.resize(300, 240);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view.showPage(QImage(1200, 1600, QImage::Format_RGB32), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.scr_musV()->maximum() > 0; }, kEventWaitMs));
    editor.setFocus();

    QLabel *page = nullptr;
    for (QLabel *label : view.findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            page = label;
    }
    ASSERT_TRUE(page);
    QTest::mouseClick(page, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

    EXPECT_EQ(view.scr_musV()->value(), 10);
    EXPECT_EQ(editor.text(), "");
}

TEST(ScoreView, CtrlRAsksForTheScoreFromAnywhereInTheWindow)
{
    QWidget window;
    QLineEdit editor(&window);
    ScoreView view(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    editor.setFocus();
    QSignalSpy asked(&view, &ScoreView::seeScoreRequested);

    QTest::keyClick(&editor, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);

    EXPECT_EQ(asked.count(), 1) << "Ctrl alone with R";
}

TEST(ScoreView, PauseCaptionIsRedWhileTicked)
{
    QCheckBox pause("||");
    for (const bool ticked : {true, false}) {
        pause.setChecked(ticked);
        showPauseState(&pause);
        EXPECT_EQ(pause.palette().color(QPalette::WindowText), ticked ? QColor(Qt::red) : QColor(Qt::black));
    }
}

#include "app/windowontop.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

TEST(SetOnTop, TogglesTheHintAndKeepsTheWindowAsVisibleAsItWas)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown window" : "hidden window");
        QWidget window;
        if (shown) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        for (const bool onTop : {true, false}) {
            SetOnTop(&window, onTop);
            EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            EXPECT_EQ(window.isVisible(), shown);
        }
    }
}

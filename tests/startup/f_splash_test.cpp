/*
 * Tests the splash window. Its label shows the major.minor.patch version. Showing it sets a wait
 * override cursor, and closing it restores the previous cursor. Destroying a closed splash, or one
 * never shown, leaves no override cursor.
 */
#include "startup/f_splash.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

TEST(Splash, ShowsTheFullVersion)
{
    f_splash splash;
    EXPECT_EQ(splash.lab_ttr->text(), QStringLiteral("Fiddlecrest %1.%2.%3")
                                          .arg(FIDDLECREST_VERSION_MAJOR)
                                          .arg(FIDDLECREST_VERSION_MINOR)
                                          .arg(FIDDLECREST_VERSION_PATCH));
}

TEST(Splash, WaitCursorLastsUntilTheSplashIsClosedOrDestroyed)
{
    auto closed = std::make_unique<f_splash>();
    closed->show();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    closed->close();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    closed.reset();   // closing already restored it: nothing more to undo
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    auto destroyed = std::make_unique<f_splash>();
    // Never shown, so no cursor was set; destroying it must not remove one.
    destroyed.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

#include "mainwindowfixture.h"

#include <QLabel>

TEST_F(MainWindowTest, Smoke)
{
    auto window = build();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fiddlecrest 1.0.0"));
    EXPECT_TRUE(prompter->shown.isEmpty());
}

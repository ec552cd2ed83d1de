/*
 * Opens the tips dialog modally over the active window, which may be null.
 */
#include "app/tipoftheday.h"

#include "app/f_tips.h"

#include <QApplication>

void ShowTipOfTheDay()
{
    f_tips tips(QApplication::activeWindow());
    tips.exec();
}

#include "app/tipoftheday.h"

// Filled by the tip window.
void ShowTipOfTheDay()
{
}

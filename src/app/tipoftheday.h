#pragma once

// Shows the tip window, modal.
void ShowTipOfTheDay();

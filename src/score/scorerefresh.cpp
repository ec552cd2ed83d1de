#include "score/scorerefresh.h"

// Filled by the score view's controller.
void requestScoreRefresh()
{
}

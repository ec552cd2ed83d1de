#include "score/scorerefresh.h"

#include "score/partitionrefresh.h"
#include "score/scorecontroller.h"

// Callers wait for a pause in typing and check the pause box themselves.
void requestScoreRefresh()
{
    if (ScoreController *controller = scoreController())
        controller->refreshFromPageBox(false);
}

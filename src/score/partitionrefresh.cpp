/*
 * Keeps one process-wide pointer to the score controller and forwards refresh calls to it.
 * QPointer becomes null when that controller is destroyed, so calls then do nothing.
 */
#include "score/partitionrefresh.h"

#include "score/scorecontroller.h"

#include <QPointer>

namespace {

QPointer<ScoreController> &target()
{
    static QPointer<ScoreController> controller;
    return controller;
}

} // namespace

void setScoreController(ScoreController *controller)
{
    target() = controller;
}

ScoreController *scoreController()
{
    return target();
}

void PartitionRefresh(int resolution, int page, bool doRefresh)
{
    if (ScoreController *controller = scoreController())
        controller->PartitionRefresh(resolution, page, doRefresh);
}

#pragma once

class ScoreController;

// The score controller that PartitionRefresh and requestScoreRefresh reach;
// the main window sets it for its lifetime. Without one they do nothing.
void setScoreController(ScoreController *controller);
ScoreController *scoreController();

// Shows page `page` of the current tune's score at `resolution` dots per
// inch; while the automatic score is switched off, only when doRefresh.
// Every selection of a tune or a file header calls it.
void PartitionRefresh(int resolution, int page, bool doRefresh);

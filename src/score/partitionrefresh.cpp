#include "score/partitionrefresh.h"

// The score pane's renderer takes this call over; until then a selection
// shows no score.
void PartitionRefresh(int /*resolution*/, int /*page*/, bool /*doRefresh*/)
{
}

#pragma once

// Shows reference text number index in the reference pane. Filled by the
// reference-pane issue.
void opt_abc_Click(int index);

#pragma once

// Brings the score view up to date with the editor text. Callers coalesce
// their requests; the score controller renders the latest.
void requestScoreRefresh();

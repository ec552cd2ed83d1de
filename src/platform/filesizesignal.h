#pragma once

// A write beyond the file-size limit (ulimit -f) raises SIGXFSZ, which ends
// the process and every unsaved text with it. Ignored, the write fails with
// EFBIG instead and is reported like any failed write. Called once at
// start-up; the children started later inherit it.
void ignoreFileSizeSignal();

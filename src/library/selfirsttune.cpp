/*
 * Selects a file's first tune by simulating a click on the key the hooks report.
 */
#include "library/selfirsttune.h"

#include "library/opencommandhooks.h"

void SelFirstTune(OpenCommandHooks &hooks, const QString &fileKey)
{
    if (fileKey.isEmpty())
        return;
    const QString tuneKey = hooks.firstTuneKey(fileKey);
    if (!tuneKey.isEmpty())
        hooks.SimulerNodeClick(tuneKey);
}

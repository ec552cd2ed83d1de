#pragma once

#include "app/toolcommand.h"
#include "core/tooloutcome.h"

// Runs the tool and waits until outputFile is ready (see ToolRunner), the
// time limit runs out (limitMs <= 0: none) or the user presses Esc, which is
// the only input the windows take meanwhile; they still repaint. The
// outcome's text is empty when ready, "* * * Escape * * *", "* * * File
// Timeout * * *", or a text that tells why the tool failed.
ToolOutcome WaitForDispo(const ToolCommand &command, const QString &outputFile, int limitMs);

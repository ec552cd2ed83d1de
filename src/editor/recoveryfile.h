#pragma once

#include <QString>

// The copy of the tune or header being edited, kept while editing so a
// crash loses nothing: <gDirUser>/user/recover_tune.txt, UTF-8.
QString recoverTunePath();
// Replaces the copy; a failure is ignored, the next tick tries again.
void writeRecoverTune(const QString &text);
// Called when an edit ends and at a confirmed shut-down; a missing file is
// no error.
void deleteRecoverTune();

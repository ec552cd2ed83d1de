#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A tune whose editing was cut short: the editor keeps its text in the
// recovery file while a tune is edited, and a crash leaves that file behind.
struct RecoveredTune
{
    QString text;     // as the file holds it
    QString keptAt;   // where the file is now
};

// The recovery file, moved aside in its folder to
// recover_tune-<yyyy-MM-dd>-<HHmmss>.txt (at) so the next edit cannot
// overwrite it; when it cannot be moved it stays where it is. Nothing when
// there is no recovery file.
std::optional<RecoveredTune> takeRecoveredTune(const QDateTime &at);

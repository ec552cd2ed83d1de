#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// A tune whose editing was cut short: the editor keeps its text in
// <data folder>/user/recover_tune.txt while a tune is edited, and a crash
// leaves that file behind.
struct RecoveredTune
{
    QString text;     // as the file holds it
    QString keptAt;   // where the file is now
};

// The recovery file of the data folder dirUser, moved aside to
// user/recover_tune-<yyyy-MM-dd>-<HHmmss>.txt (at) so the next edit cannot
// overwrite it; when it cannot be moved it stays where it is. Nothing when
// there is no recovery file.
std::optional<RecoveredTune> takeRecoveredTune(const QString &dirUser, const QDateTime &at);

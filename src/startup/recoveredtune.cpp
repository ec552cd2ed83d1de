/*
 * Reads the crash recovery file, if there is one, and renames it in its own folder with a
 * timestamp, so that later edits cannot overwrite it.
 */
#include "startup/recoveredtune.h"

#include "editor/recoveryfile.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<RecoveredTune> takeRecoveredTune(const QDateTime &at)
{
    const QFileInfo recoveryFile(recoverTunePath());
    if (!recoveryFile.isFile())
        return std::nullopt;
    const Result<DecodedText> file = readTextFile(recoveryFile.filePath());
    // A read failure puts its error text in place of the tune. keptAt starts as the original path
    // and changes only when the rename succeeds.
    RecoveredTune tune{file ? file->text : file.error(), recoveryFile.filePath()};
    const QString keptAt = recoveryFile.dir().filePath(
        QStringLiteral("recover_tune-%1.txt").arg(at.toString(QStringLiteral("yyyy-MM-dd-HHmmss"))));
    if (QFile::rename(recoveryFile.filePath(), keptAt))
        tune.keptAt = keptAt;
    return tune;
}

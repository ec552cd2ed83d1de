/*
 * Reads the recovery file left by a crash, then renames it with a time stamp; the text is taken
 * before the rename, so it is returned even when the move fails.
 */
#include "app/recoveredtune.h"

#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

std::optional<RecoveredTune> takeRecoveredTune(const QString &dirUser, const QDateTime &at)
{
    const QString userFolder = dirUser + QStringLiteral("/user/");
    const QString path = userFolder + QStringLiteral("recover_tune.txt");
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const Result<DecodedText> file = readTextFile(path);
    // An unreadable file gives the read error's text as the tune's text; keptAt stays empty unless
    // the rename below succeeds.
    RecoveredTune tune{file ? file->text : file.error(), path};
    const QString keptAt = userFolder + QStringLiteral("recover_tune-%1.txt")
                                            .arg(at.toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    if (QFile::rename(path, keptAt))
        tune.keptAt = keptAt;
    return tune;
}

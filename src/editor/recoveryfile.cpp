/*
 * Keeps the recovery copy as UTF-8 under the user folder, creating the folder before each atomic
 * write; removal ignores its result.
 */
#include "editor/recoveryfile.h"

#include "app/general.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

QString recoverTunePath()
{
    return gDirUser + QStringLiteral("/user/recover_tune.txt");
}

void writeRecoverTune(const QString &text)
{
    QDir().mkpath(gDirUser + QStringLiteral("/user"));
    writeFileAtomically(recoverTunePath(), text.toUtf8());
}

void deleteRecoverTune()
{
    QFile::remove(recoverTunePath());
}

/*
 * Writes the fake tool scripts into the temporary folder, and offers helpers that read a pid file
 * and look for a process in /proc.
 */
#include "faketools.h"

#include "testpaths.h"

#include <QFile>
#include <QFileInfo>

QString FakeTools::write(const QString &name, const QString &body)
{
    const QString script = path(name);
    writeBytes(script, "#!/bin/bash\n" + body.toUtf8() + '\n');
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    return script;
}

qint64 readPid(const QString &pidFile)
{
    QFile file(pidFile);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // trimmed drops the newline that echo writes; text that is not a number gives 0, the same as a
    // missing file.
    return file.readAll().trimmed().toLongLong();
}

bool isProcessGone(qint64 pid)
{
    return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

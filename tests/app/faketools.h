#pragma once

#include <QString>
#include <QTemporaryDir>

// Small bash scripts standing in for tools that are slow, hang, crash or
// write nothing, in a temporary folder that also takes their output.
class FakeTools
{
public:
    // Writes an executable script with the given body; returns its path.
    QString write(const QString &name, const QString &body);
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The process id a fake tool wrote with `echo $$ > file`; 0 when none yet.
qint64 readPid(const QString &pidFile);
// True when no process (not even a zombie) has that id.
bool isProcessGone(qint64 pid);

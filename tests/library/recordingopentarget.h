#pragma once

#include "library/fileopener.h"

#include <QList>
#include <QStringList>

// A library stand-in that keeps what the opener hands it. Files get the keys
// "_file1", "_file2"… in the order they are added; the trash gets "_file0".
class RecordingOpenTarget : public OpenTarget
{
public:
    QList<OpenFile> openFiles() const override { return open; }

    Result<QString> addFile(const PreparedFile &file) override
    {
        added.append(file);
        if (!failure.isEmpty())
            return Failure{failure};
        if (file.isTrash)
            return QStringLiteral("_file0");
        const QString key = QStringLiteral("_file%1").arg(open.size() + 1);
        open.append({key, file.path});
        return key;
    }

    void addRecentFile(const QString &path) override { recent.append(path); }

    QList<OpenFile> open;
    QList<PreparedFile> added;
    QStringList recent;
    QString failure;   // when set, every addFile fails with it
};

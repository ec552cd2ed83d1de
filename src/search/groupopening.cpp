#include "search/groupopening.h"

#include "library/fileopener.h"
#include "library/opencommandhooks.h"
#include "search/groupwalk.h"

#include <QFileInfo>

namespace {

// Judged by the mode, so that a read-only file opens read-only for root too.
bool isOwnerWritable(const QString &path)
{
    return QFileInfo(path).permissions().testFlag(QFileDevice::WriteOwner);
}

} // namespace

void openGroupFiles(const QString &groupName, FileOpener &opener, OpenCommandHooks &hooks,
                    const GroupReports &reports)
{
    const auto open = [&opener, &hooks](const QString &path) -> Status {
        OpenOptions options;
        options.skipAliasQuestion = true;
        options.readOnly = !isOwnerWritable(path);
        const QString fileKey = opener.openFile(path, options);
        if (!fileKey.isEmpty())
            hooks.ShowDoublonsX(fileKey, false);
        return {};
    };
    GroupWalk::walk(groupName, open, reports);
    opener.reportFailedBackups();
}

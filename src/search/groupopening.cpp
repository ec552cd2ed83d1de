/*
 * Opens a group's files by giving GroupWalk a visit that opens each path through FileOpener and
 * then runs the duplicate check hook on it. Failed backups collected during the opens are reported
 * once, at the end.
 */
#include "search/groupopening.h"

#include "library/fileopener.h"
#include "library/opencommandhooks.h"
#include "platform/pathidentity.h"
#include "search/groupwalk.h"

void openGroupFiles(const QString &groupName, FileOpener &opener, OpenCommandHooks &hooks,
                    const GroupReports &reports)
{
    const auto open = [&opener, &hooks](const QString &path) -> Status {
        OpenOptions options;
        options.skipAliasQuestion = true;
        options.readOnly = isReadOnlyByMode(path);
        const QString fileKey = opener.openFile(path, options);
        // No hook runs when openFile gives an empty key.
        if (!fileKey.isEmpty())
            hooks.ShowDoublonsX(fileKey, false);
        // The visit always succeeds, so a file that fails to open never ends the walk of its
        // group.
        return {};
    };
    GroupWalk::walk(groupName, open, reports);
    opener.reportFailedBackups();
}

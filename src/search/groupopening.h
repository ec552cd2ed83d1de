#pragma once

#include <QString>

class FileOpener;
class OpenCommandHooks;
struct GroupReports;

// Opens every file that a group lists, nested groups expanded, into the
// library: a file open already is not read again, no alias is asked, and a
// file whose mode has no owner-write bit opens read-only. Each file's
// duplicate reference numbers are marked as the user's setting says.
void openGroupFiles(const QString &groupName, FileOpener &opener, OpenCommandHooks &hooks,
                    const GroupReports &reports);

#pragma once

#include "core/result.h"

#include <QString>
#include <QStringList>

#include <functional>

// Where a walk through a group sends what it cannot do.
struct GroupReports
{
    // A missing listed file or nested group, or a group reached again
    // inside itself: the text of a warning box.
    std::function<void(const QString &message)> warning;
    // A group file that cannot be read, or a file the visit failed on: the
    // description of the operation's error report.
    std::function<void(const QString &description)> failure;
};

// Walks a group's lines in file order, each nested group expanded where its
// line stands, and visits every listed file that exists. A nested group
// already being walked (a group that includes itself, directly or through
// others) is skipped, with one warning for the whole walk. A group file
// that cannot be read, or a failed visit, ends that group's level; the
// levels above go on.
class GroupWalk
{
public:
    using FileVisit = std::function<Status(const QString &path)>;

    static void walk(const QString &groupName, const FileVisit &visit, const GroupReports &reports);

    // True when group target is reached from group from through the
    // nested-group lines, at any depth; listed paths play no part.
    static bool reaches(const QString &from, const QString &target);

private:
    GroupWalk(const FileVisit &visit, const GroupReports &reports);

    void walkGroup(const QString &name);
    bool walkFile(const QString &path);
    void walkNested(const QString &name);

    const FileVisit &m_visit;
    const GroupReports &m_reports;
    QStringList m_walking;
    bool m_cycleReported = false;
};

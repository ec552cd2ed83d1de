#pragma once

#include "core/result.h"

#include <QSet>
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
// line stands, and visits every listed file that exists. Each group is
// walked once: a nested group met again further on (groups that share a
// group) was expanded where it first stood, so that groups nested as a chain
// of diamonds take time in proportion to their number, not to the number of
// their paths. A nested group still being walked (a group that includes
// itself, directly or through others) is skipped, with one warning for the
// whole walk. A group file that cannot be read, or a failed visit, ends that
// group's level; the levels above go on.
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
    QSet<QString> m_walked;
    bool m_cycleReported = false;
};

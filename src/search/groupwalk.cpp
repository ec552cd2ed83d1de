/*
 * Does the recursive walk through group files. A GroupWalk object holds the visit, the report
 * sinks and the walk state, and walkGroup, walkNested and walkFile call one another down the
 * nesting. m_walking is the stack of groups on the current path and catches cycles. m_walked keeps
 * every group begun, so a shared group is expanded once. reaches is separate: a breadth-first
 * search over nested-group lines with its own seen set.
 */
#include "search/groupwalk.h"

#include "app/langtexts.h"
#include "app/usernames.h"
#include "search/groupfiles.h"

#include <QFileInfo>
#include <QSet>

namespace {

const QString kTwoLineEnds = QStringLiteral("\r\n\r\n");

// A name that is no file of the group folder (empty, a path, hidden) is a
// group that cannot be there.
bool groupExists(const QString &name)
{
    return isAcceptableUserName(name) && QFileInfo(GroupFiles::pathOf(name)).isFile();
}

} // namespace

GroupWalk::GroupWalk(const FileVisit &visit, const GroupReports &reports) : m_visit(visit), m_reports(reports) {}

void GroupWalk::walk(const QString &groupName, const FileVisit &visit, const GroupReports &reports)
{
    // The temporary lasts for the whole statement, so the references it holds to visit and reports
    // stay valid through the walk.
    GroupWalk(visit, reports).walkGroup(groupName);
}

void GroupWalk::walkGroup(const QString &name)
{
    const Result<QList<GroupItem>> items = GroupFiles::read(name);
    if (!items) {
        m_reports.failure(items.error());
        return;
    }
    // A group enters both sets only after it was read, so a group that cannot be read is reported
    // again each time it is met.
    m_walking.append(name);
    m_walked.insert(name);
    // A false from walkFile ends this group's remaining lines. walkNested returns nothing, so
    // trouble inside a nested group never stops its parent.
    for (const GroupItem &item : *items) {
        if (item.isGroup)
            walkNested(item.text);
        else if (!walkFile(item.text))
            break;
    }
    // It is popped on a normal end and after a break alike. A later line naming this group then
    // finds it in m_walked and skips it quietly, rather than taking it for a cycle.
    m_walking.removeLast();
}

bool GroupWalk::walkFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        const QString notFound = GetLangString(QStringLiteral("Msg"), QStringLiteral("<fileNotFound>"));
        m_reports.warning(path + kTwoLineEnds + notFound);
        // A missing file is only a warning, and the walk goes on.
        return true;
    }
    const Status visited = m_visit(path);
    if (!visited)
        m_reports.failure(visited.error());
    return visited.ok();
}

void GroupWalk::walkNested(const QString &name)
{
    // This test comes before m_walked: a group on the current path is in both, and only here does
    // it count as a cycle.
    if (m_walking.contains(name)) {
        if (!m_cycleReported)
            m_reports.warning(GetLangString(QStringLiteral("Msg"), QStringLiteral("<circErr>")));
        m_cycleReported = true;
        return;
    }
    // Example: A lists B and C, and both list D. D is walked under B, and under C this test skips
    // it.
    if (m_walked.contains(name))
        return;
    if (!groupExists(name)) {
        const QString notFound = GetLangString(QStringLiteral("Msg"), QStringLiteral("<grpNotFound>"));
        m_reports.warning(u'\'' + name + u'\'' + kTwoLineEnds + notFound);
        return;
    }
    walkGroup(name);
}

bool GroupWalk::reaches(const QString &from, const QString &target)
{
    QStringList pending{from};
    QSet<QString> seen{from};
    while (!pending.isEmpty()) {
        // A group that cannot be read is skipped without any report.
        const Result<QList<GroupItem>> items = GroupFiles::read(pending.takeFirst());
        if (!items)
            continue;
        for (const GroupItem &item : *items) {
            if (!item.isGroup || seen.contains(item.text))
                continue;
            // target is compared before groupExists, so a line naming target counts even when
            // target's file is missing.
            if (item.text == target)
                return true;
            seen.insert(item.text);
            if (groupExists(item.text))
                pending.append(item.text);
        }
    }
    return false;
}

// Times merging and walking groups nested as a chain of diamonds: each
// level's group names the same two next ones, so the last group is reached
// by 2^depth paths. Prints medians for a few depths; the time must grow with
// the number of groups, not with the number of paths.

#include "app/general.h"
#include "benchsupport.h"
#include "search/groupfiles.h"
#include "search/groupmerge.h"
#include "search/groupwalk.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

constexpr int kRuns = 5;

void writeGroup(const QString &name, const QStringList &lines)
{
    writeFile(GroupFiles::pathOf(name), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

// Levels L0 … L<depth>, with L<n>a and L<n>b between them; the last lists
// one file.
void writeChain(int depth, const QString &tuneFile)
{
    QDir(GroupFiles::folder()).removeRecursively();
    QDir().mkpath(GroupFiles::folder());
    for (int level = 0; level < depth; ++level) {
        const QString next = QStringLiteral("L%1").arg(level + 1);
        writeGroup(QStringLiteral("L%1").arg(level), {u'*' + next + u'a', u'*' + next + u'b'});
        writeGroup(next + u'a', {u'*' + next});
        writeGroup(next + u'b', {u'*' + next});
    }
    writeGroup(QStringLiteral("L%1").arg(depth), {tuneFile});
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    const QString tuneFile = home.filePath(QStringLiteral("tune.abc"));
    writeFile(tuneFile, "X:1\r\nT:Last\r\nK:D\r\nDEF|\r\n");
    const GroupReports silent{[](const QString &) {}, [](const QString &) {}};
    for (const int depth : {18, 100, 1000}) {
        writeChain(depth, tuneFile);
        int visits = 0;
        const double walk = medianMs([&] {
            visits = 0;
            GroupWalk::walk(QStringLiteral("L0"), [&visits](const QString &) { ++visits; return Status(); }, silent);
        }, kRuns);
        qsizetype mergedSize = 0;
        const double merge = medianMs([&] {
            mergedSize = GroupMerge::text(QStringLiteral("L0"), true, silent).size();
        }, kRuns);
        std::printf("depth %4d (%4d groups): walk median %.2f ms (%d file visits), merge median %.2f ms (%lld chars)\n",
                    depth, 3 * depth + 1, walk, visits, merge, static_cast<long long>(mergedSize));
    }
    return 0;
}

/*
 * Checks groups: named lists kept as one file each in the user's group folder, where each line is
 * a file path or, after a star, the name of a nested group. GroupFiles reads, writes, lists and
 * renames those files. GroupWalk walks a group depth first and hands each file to a visitor; a
 * group met again is walked only once, and a group met inside itself draws one warning.
 * openGroupFiles opens the files through the fixture's opener, and GroupMerge joins their tunes
 * into one text with fresh X: numbers. Warnings and failures arrive through GroupReports
 * callbacks.
 */
#include "../library/openingfakes.h"
#include "groupfixture.h"

#include "search/groupfiles.h"
#include "search/groupmerge.h"
#include "search/groupopening.h"
#include "search/groupwalk.h"

#include <QFile>

namespace {

// A group folder in a new user's data folder; warnings and failures of a
// walk are kept in the order they came.
class GroupsTest : public OpeningTest
{
protected:
    // OpeningTest gives each test a new user data folder, an opener and a recording target and
    // hooks; the reports here only collect, so each test can compare them in order.
    void SetUp() override
    {
        OpeningTest::SetUp();
        // A fixed creator line, so merged headers compare byte for byte with the expected texts
        // and the golden file.
        gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]");
        reports.warning = [this](const QString &message) { warnings.append(message); };
        reports.failure = [this](const QString &description) { failures.append(description); };
    }

    // A copy of a fixture of tests/data/groups beside the data folder.
    QString fixture(const QString &name)
    {
        // Returns the copy's path, which group lines can then name.
        return writeFile(name, readBytes(testDataPath(QStringLiteral("groups/") + name)));
    }

    // Paths in the order the recording target was handed them, one for each file opened.
    QStringList openedPaths() const
    {
        QStringList paths;
        for (const PreparedFile &file : m_target.added)
            paths.append(file.path);
        return paths;
    }

    GroupReports reports;
    QStringList warnings, failures;
};

// The warning a walk gives when it finds a group inside itself; tests compare it exactly.
const QString kCircErr = QStringLiteral(
    "A group includes itself, directly or through other groups: the group met again inside itself was skipped.");

// The warning for a missing file: its path, a blank line, then the sentence, with CR LF line ends.
QString missingFile(const QString &path)
{
    return path + QStringLiteral("\r\n\r\nThis file does not exist.");
}

// The warning for a missing group: its name in single quotes, then the same layout.
QString missingGroup(const QString &name)
{
    return u'\'' + name + QStringLiteral("'\r\n\r\nThis group does not exist.");
}

} // namespace

TEST_F(GroupsTest, GroupFileHoldsOneItemALineWithStarsForNestedGroups)
{
    const QList<GroupItem> items{{QStringLiteral("/home/anne/tunes/reels.abc"), false},
                                 {QStringLiteral("Jigs"), true},
                                 {QStringLiteral("C:\\tunes\\Slides.abc"), false},
                                 {QStringLiteral("/home/anne/tunes/reels.abc"), false}};
    // A nested group is written with a leading star and the other lines as they are, so a Windows
    // path survives; each line ends CR LF in Session.txt of the user group folder.
    ASSERT_TRUE(GroupFiles::write(QStringLiteral("Session"), items));
    EXPECT_EQ(readBytes(gDirUser + QStringLiteral("/user/grp/Session.txt")),
              "/home/anne/tunes/reels.abc\r\n*Jigs\r\nC:\\tunes\\Slides.abc\r\n/home/anne/tunes/reels.abc\r\n");
    const Result<QList<GroupItem>> read = GroupFiles::read(QStringLiteral("Session"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, items) << "a line twice is kept twice";

    // No items give an empty file, and reading a group that has no file fails.
    ASSERT_TRUE(GroupFiles::write(QStringLiteral("Empty"), {}));
    EXPECT_EQ(readBytes(GroupFiles::pathOf(QStringLiteral("Empty"))), "");
    EXPECT_FALSE(GroupFiles::read(QStringLiteral("Nowhere")));
}

TEST_F(GroupsTest, LinesWrittenByHandAreReadWhateverTheirLineEnds)
{
    const QList<GroupItem> expected{{QStringLiteral("/a.abc"), false},
                                    {QString(), true},
                                    {QStringLiteral(" Spaced "), true},
                                    {QStringLiteral("/b.abc"), false}};
    // LF, CR and CR LF each end a line; a star alone is a nested group with an empty name, and
    // spaces after the star stay part of the name.
    EXPECT_EQ(GroupFiles::itemsOf(QStringLiteral("/a.abc\n*\r* Spaced \r\n/b.abc")), expected);
    // Empty text gives no items, not one empty item.
    EXPECT_TRUE(GroupFiles::itemsOf(QString()).isEmpty());
}

TEST_F(GroupsTest, EveryFileOfTheFolderIsAGroupNamedWithoutItsExtension)
{
    // Any extension counts and only the last one is dropped; a file without one keeps its whole
    // name, and a hidden file is no group. Names come sorted with upper case first.
    for (const char *name : {"Reels.txt", "Jigs.abc", "no extension", "two.dots.txt", ".hidden.txt"})
        writeBytes(GroupFiles::folder() + u'/' + QLatin1String(name), "");
    EXPECT_EQ(GroupFiles::names(), QStringList({"Jigs", "Reels", "no extension", "two.dots"}));
}

TEST_F(GroupsTest, OpeningOpensEachFileOnceReadOnlyByItsMode)
{
    const QString reels = writeFile(QStringLiteral("reels.abc"));
    const QString jigs = writeFile(QStringLiteral("jigs.abc"));
    const QString locked = writeFile(QStringLiteral("locked.abc"));
    // Read-only for everyone, so only this file may open with readOnly set.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    writeGroupFile(QStringLiteral("Session"), {reels, QStringLiteral("*Jigs"), locked, reels});
    writeGroupFile(QStringLiteral("Jigs"), {jigs, reels});

    // Session lists reels, then Jigs (jigs, then reels again), then locked, then reels once more;
    // each path opens the first time it is met.
    openGroupFiles(QStringLiteral("Session"), m_opener, m_hooks, reports);

    EXPECT_EQ(openedPaths(), QStringList({reels, jigs, locked})) << "nested files stand where the group's line is";
    for (const PreparedFile &file : m_target.added) {
        SCOPED_TRACE(file.path.toStdString());
        EXPECT_EQ(file.readOnly, file.path == locked);
        EXPECT_TRUE(file.skipAliasQuestion);
    }
    // The duplicate hook is asked once for each file line met, five in all, and the same path gets
    // the same entry each time: reels is _file1 at each of its three lines.
    EXPECT_EQ(m_hooks.duplicatesAsked, QStringList({"_file1", "_file2", "_file1", "_file3", "_file1"}));
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(GroupsTest, MissingItemsAreReportedInOrderAndTheWalkGoesOn)
{
    const QString reels = writeFile(QStringLiteral("reels.abc"));
    const QString gone = path(QStringLiteral("gone.abc"));
    // In turn: a missing file, a missing group, a star with no name, a name that climbs through
    // the parent folder, and path of an empty name; only the last line, reels, opens.
    writeGroupFile(QStringLiteral("Session"), {gone, QStringLiteral("*Nowhere"), QStringLiteral("*"),
                                           QStringLiteral("*../grp/Session"), path(QString()), reels});

    openGroupFiles(QStringLiteral("Session"), m_opener, m_hooks, reports);

    EXPECT_EQ(openedPaths(), QStringList({reels}));
    EXPECT_EQ(warnings, QStringList({missingFile(gone), missingGroup("Nowhere"), missingGroup(""),
                                     missingGroup("../grp/Session"), missingFile(path(QString()))}))
        << "a name that is no file of the group folder is a missing group";
    EXPECT_TRUE(failures.isEmpty());

    // A group without a file gives no warning: the walk cannot start, and it ends with one
    // failure.
    openGroupFiles(QStringLiteral("Unsaved"), m_opener, m_hooks, reports);
    EXPECT_EQ(failures.size(), 1) << "a group without a file ends with the error report";
}

TEST_F(GroupsTest, AGroupThatIncludesItselfIsReportedOnceAndSkipped)
{
    const QString reels = writeFile(QStringLiteral("reels.abc"));
    const QString jigs = writeFile(QStringLiteral("jigs.abc"));
    // In each case the walk meets a group inside itself, in the third case twice as B names both A
    // and itself, yet it warns exactly once.
    const struct
    {
        const char *why;
        QList<std::pair<QString, QStringList>> groups;   // the first is opened
        QStringList opened;
    } cases[] = {
        {"a group of itself alone", {{"A", {"*A"}}}, {}},
        {"a file, then itself", {{"A", {reels, "*A"}}}, {reels}},
        {"through another group",
         {{"A", {reels, "*B", jigs}}, {"B", {"*A", jigs, "*B"}}},
         {reels, jigs}},
        {"a cycle below the group opened", {{"A", {"*B"}}, {"B", {"*C", reels}}, {"C", {"*B"}}}, {reels}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from an empty group folder and a fresh target, and warnings are cleared
        // so only this case's are counted.
        QDir(GroupFiles::folder()).removeRecursively();
        for (const auto &[name, lines] : c.groups)
            writeGroupFile(name, lines);
        warnings.clear();
        m_target = RecordingOpenTarget();

        openGroupFiles(c.groups.first().first, m_opener, m_hooks, reports);

        EXPECT_EQ(openedPaths(), c.opened);
        EXPECT_EQ(warnings, QStringList({kCircErr}));
    }
}

// A group met again is walked once, where it first stands: the files of
// both groups in between still come twice.
TEST_F(GroupsTest, GroupsThatShareAGroupWalkItOnceAndAreNoCycle)
{
    const QString reels = writeFile(QStringLiteral("reels.abc"));
    const QString jigs = writeFile(QStringLiteral("jigs.abc"));
    writeGroupFile(QStringLiteral("A"), {QStringLiteral("*B"), QStringLiteral("*C")});
    writeGroupFile(QStringLiteral("B"), {QStringLiteral("*D"), jigs});
    writeGroupFile(QStringLiteral("C"), {QStringLiteral("*D"), jigs});
    writeGroupFile(QStringLiteral("D"), {reels});

    QStringList visited;
    // A default Status is success, so nothing cuts the walk short.
    GroupWalk::walk(
        QStringLiteral("A"), [&visited](const QString &file) { visited.append(file); return Status(); }, reports);

    // D's reels comes once, under B where D first stands; C's own jigs still follows, so jigs
    // comes twice.
    EXPECT_EQ(visited, QStringList({reels, jigs, jigs}));
    EXPECT_TRUE(warnings.isEmpty());
}

// Each level's group names the same two next ones: 2^depth paths to the
// last group, which opening and merging must not follow one by one.
TEST_F(GroupsTest, AChainOfDiamondsIsWalkedOnceAGroup)
{
    // Twelve levels give 2^12 = 4096 paths to L12; walking each group once keeps this to one visit
    // of reels.
    constexpr int kDepth = 12;
    const QString reels = writeFile(QStringLiteral("reels.abc"), "X:7\nT:Last\nK:D\nDEF|\n");
    for (int level = 0; level < kDepth; ++level) {
        const QString next = QStringLiteral("L%1").arg(level + 1);
        writeGroupFile(QStringLiteral("L%1").arg(level), {"*" + next + "a", "*" + next + "b"});
        writeGroupFile(next + "a", {"*" + next});
        writeGroupFile(next + "b", {"*" + next});
    }
    writeGroupFile(QStringLiteral("L%1").arg(kDepth), {reels});

    openGroupFiles(QStringLiteral("L0"), m_opener, m_hooks, reports);
    EXPECT_EQ(openedPaths(), QStringList({reels}));
    // One ask means the reels line was met once, not once for each path.
    EXPECT_EQ(m_hooks.duplicatesAsked.size(), 1);
    const QString merged = GroupMerge::text(QStringLiteral("L0"), false, reports);
    // One X: shows a single copy; the file's X:7 becomes X:1, its LF ends become CR LF, and
    // without a header the text opens with the part's own CR LF.
    EXPECT_EQ(merged.count("X:"), 1);
    EXPECT_EQ(merged.left(40), "\r\nX:1\r\nT:Last\r\nK:D\r\nDEF|\r\n\r\n");
    EXPECT_TRUE(warnings.isEmpty());
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(GroupsTest, AFailedVisitEndsOnlyItsOwnGroup)
{
    const QString reels = writeFile(QStringLiteral("reels.abc"));
    const QString jigs = writeFile(QStringLiteral("jigs.abc"));
    const QString bad = writeFile(QStringLiteral("bad.abc"));
    writeGroupFile(QStringLiteral("A"), {QStringLiteral("*B"), jigs});
    // bad fails, so B's walk ends before reels; A goes on to jigs, and the visitor's message
    // reaches the failure report.
    writeGroupFile(QStringLiteral("B"), {bad, reels});

    QStringList visited;
    GroupWalk::walk(
        QStringLiteral("A"),
        [&](const QString &file) {
            visited.append(file);
            return file == bad ? Status(Failure{QStringLiteral("unreadable")}) : Status();
        },
        reports);

    EXPECT_EQ(visited, QStringList({bad, jigs}));
    EXPECT_EQ(failures, QStringList({"unreadable"}));
}

TEST_F(GroupsTest, OnlyNestedGroupLinesMakeAGroupReachable)
{
    const struct
    {
        const char *why;
        QList<std::pair<QString, QStringList>> groups;
        bool reached;
    } cases[] = {
        {"B lists A", {{"B", {"/x.abc", "*A"}}}, true},
        {"B lists C, which lists A", {{"B", {"*C"}}, {"C", {"*A"}}}, true},
        {"A only inside a path", {{"B", {"/music/A/A.abc", "*Abc"}}, {"Abc", {"/A.abc"}}}, false},
        {"a nested name in another case", {{"B", {"*a"}}}, false},
        {"a cycle that never meets A", {{"B", {"*C"}}, {"C", {"*B"}}}, false},
        {"a missing nested group", {{"B", {"*Nowhere"}}}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QDir(GroupFiles::folder()).removeRecursively();
        for (const auto &[name, lines] : c.groups)
            writeGroupFile(name, lines);
        // reaches follows only star lines and compares names exactly: A inside a path or inside
        // Abc does not count, case matters, a cycle without A ends false, and a missing group
        // reaches nothing.
        EXPECT_EQ(GroupWalk::reaches(QStringLiteral("B"), QStringLiteral("A")), c.reached);
    }
}

TEST_F(GroupsTest, AFilesPartStartsAtItsFirstReferenceAndIsNumberedOn)
{
    // All before the first X: is dropped, even the start of the line holding it; that line becomes
    // X: and the next number, a lower-case x: is no reference, lines end CR LF and a part opens
    // with a line end. Without any X: the part is empty.
    const struct
    {
        const char *why;
        QString text;
        QString part;
    } cases[] = {
        {"header dropped, number and comment replaced", "%abc\r\n%%abc-include a.abh\r\nX:9 % old\r\nK:D\r\n",
         "\r\nX:5\r\nK:D\r\n"},
        {"leading spaces of an X: line", "X:1\nK:D\n   X: 2\nK:G", "\r\nX:5\r\nK:D\r\nX:6\r\nK:G"},
        {"lower-case x: stays", "X:1\r\nx:7\r\n", "\r\nX:5\r\nx:7\r\n"},
        {"first X: inside another line", "T:Tune X:3 here\nK:C\n", "\r\nX:5\r\nK:C\r\n"},
        {"LF then CR are two line ends", "X:1\n\rK:C\r", "\r\nX:5\r\n\r\nK:C\r\n"},
        {"spaces around the text trimmed, tabs kept", "X:1\r\nK:C\r\n\t  ", "\r\nX:5\r\nK:C\r\n\t"},
        {"no X: at all", "% just notes\r\n", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Numbering goes on from 4, so a part's first X: becomes X:5 and the next X:6.
        int lastNumber = 4;
        EXPECT_EQ(GroupMerge::filePart(c.text, lastNumber), c.part);
    }
}

TEST_F(GroupsTest, MergeAcrossNestedGroupsMatchesTheGoldenFile)
{
    const QString reels = fixture(QStringLiteral("reels.abc"));
    const QString jigs = fixture(QStringLiteral("jigs.abc"));
    const QString notes = fixture(QStringLiteral("notes.txt"));
    const QString inside = fixture(QStringLiteral("inside.abc"));
    const QString gone = path(QStringLiteral("gone.abc"));
    writeGroupFile(QStringLiteral("Session"), {reels, QStringLiteral("*Jigs"), notes, inside, gone});
    // Jigs names Session, which is being walked, a missing group, and reels, already taken from
    // Session.
    writeGroupFile(QStringLiteral("Jigs"), {jigs, QStringLiteral("*Session"), QStringLiteral("*Nowhere"), reels});

    const QString merged = GroupMerge::text(QStringLiteral("Session"), true, reports);

    EXPECT_EQ(merged.toUtf8(), readBytes(testDataPath(QStringLiteral("groups/merged.abc"))));
    // Warnings come in walk order: the cycle inside Jigs, then Nowhere, then gone.abc at the end
    // of Session.
    EXPECT_EQ(warnings, QStringList({kCircErr, missingGroup("Nowhere"), missingFile(gone)}));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(GroupsTest, MergeWithoutHeaderStartsWithTheFirstFilesLineEnd)
{
    writeGroupFile(QStringLiteral("Empty"), {});
    // An empty group without header is one CR LF; with header it is %abc, an alias line with the
    // group name, the creator line and a blank line.
    EXPECT_EQ(GroupMerge::text(QStringLiteral("Empty"), false, reports), "\r\n");
    EXPECT_EQ(GroupMerge::text(QStringLiteral("Empty"), true, reports),
              "%abc\r\n%%abc-alias Empty\r\n%%abc-creator Fiddlecrest 1.0.0 [2026-12-14]\r\n\r\n");

    writeGroupFile(QStringLiteral("One"), {fixture(QStringLiteral("jigs.abc"))});
    // The first part opens with its own CR LF, which becomes the merge's first line end.
    EXPECT_TRUE(GroupMerge::text(QStringLiteral("One"), false, reports).startsWith("\r\nX:1\r\nT:The Kesh\r\n"));
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(GroupsTest, RenameWritesTheNewFileBeforeTheOldGoes)
{
    const QList<GroupItem> items{{QStringLiteral("/tunes/reels.abc"), false}, {QStringLiteral("Jigs"), true}};
    writeGroupFile(QStringLiteral("Old"), {QStringLiteral("/stale.abc")});

    // The new file holds the items passed in, and the old file is gone.
    ASSERT_TRUE(GroupFiles::rename(QStringLiteral("Old"), QStringLiteral("New"), items));
    EXPECT_FALSE(QFile::exists(GroupFiles::pathOf(QStringLiteral("Old"))));
    EXPECT_EQ(*GroupFiles::read(QStringLiteral("New")), items) << "the items given, not the old file's";

    // A folder at Blocked's file path makes the write fail, so rename returns false.
    ASSERT_TRUE(QDir().mkpath(GroupFiles::pathOf(QStringLiteral("Blocked"))));
    EXPECT_FALSE(GroupFiles::rename(QStringLiteral("New"), QStringLiteral("Blocked"), {}));
    EXPECT_EQ(*GroupFiles::read(QStringLiteral("New")), items) << "a failed write keeps the group";
}

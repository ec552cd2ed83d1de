/*
 * Tests the staging of an export: output goes to a staging path beside the target, and
 * replaceTarget moves it over the user's files only when every page file is complete and has
 * reached the disk, keeping the old permissions. isCompleteExportFile judges completeness by the
 * end bytes each type must have. The last two tests start this test binary again as a child
 * process that stages an export and waits to be killed. They then check that the next staging in
 * that folder removes only the killed export's folder.
 */
#include "score/exportstaging.h"

#include "app/general.h"
#include "app/langtexts.h"

#include "eventwait.h"
#include "testpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// Builds a BMP-like byte string: "BM", then declaredSize as four little-endian bytes at offsets 2
// to 5 (the header's size field), then zeros up to actualSize bytes. So bmp(1347478, 4096) claims
// far more than the 4096 bytes it holds.
QByteArray bmp(quint32 declaredSize, qsizetype actualSize)
{
    QByteArray bytes("BM");
    // The six bytes must exist before qToLittleEndian writes into offsets 2 to 5.
    bytes.resize(6);
    qToLittleEndian(declaredSize, bytes.data() + 2);
    bytes.resize(actualSize, '\0');
    return bytes;
}

// The 12 bytes a complete PNG ends with. They are appended whole to make a PNG complete, and cut
// to 8 bytes to make one that stops inside them.
const QByteArray kPngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);

struct CompleteCase
{
    const char *why;
    ExportType type;
    QByteArray bytes;
    bool complete;
};

// Each type is judged by its own end: the PDF's end line, the PNG's closing chunk, the JPEG's end
// marker, and for BMP the length compared with the header's size.
const CompleteCase kCompleteCases[] = {
    {"a PDF with its end line", ExportType::Pdf, "%PDF-1.7\n1 0 obj\nendobj\n%%EOF\n", true},
    {"a PDF cut before its end", ExportType::Pdf, "%PDF-1.7\n1 0 obj\nend", false},
    {"a PNG with its end chunk", ExportType::Png, "\x89PNG\r\n\x1a\n" + kPngEnd, true},
    {"a PNG cut inside its end chunk", ExportType::Png, "\x89PNG\r\n\x1a\n" + kPngEnd.left(8), false},
    {"a JPEG with its end marker", ExportType::Jpg, "\xFF\xD8\xFF\xE0 data \xFF\xD9", true},
    {"a JPEG cut", ExportType::Jpg, "\xFF\xD8\xFF\xE0 data", false},
    {"a BMP as long as its header says", ExportType::Bmp, bmp(4096, 4096), true},
    {"a BMP shorter than its header says", ExportType::Bmp, bmp(1347478, 4096), false},
    {"an empty file", ExportType::Pdf, "", false},
};

} // namespace

TEST(ExportStaging, AFileIsCompleteOnlyWithTheEndOfItsType)
{
    QTemporaryDir folder;
    for (const CompleteCase &c : kCompleteCases) {
        SCOPED_TRACE(c.why);
        writeBytes(folder.filePath("file"), c.bytes);
        EXPECT_EQ(isCompleteExportFile(folder.filePath("file"), c.type), c.complete);
    }
    // A path with no file behind it counts as incomplete rather than failing.
    EXPECT_FALSE(isCompleteExportFile(folder.filePath("missing"), ExportType::Pdf));
}

TEST(ExportStaging, ACutFileReplacesNothingAndNothingOfItStays)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("tune.png");
    // pageFilePath numbers pages before the extension, so tune1.png and tune2.png are the old set
    // a two-page PNG export to tune.png would replace.
    writeBytes(folder.filePath("tune1.png"), "old 1");
    writeBytes(folder.filePath("tune2.png"), "old 2");
    {
        const ExportStaging staging(target, ExportType::Png);
        // check() must succeed before anything is written to outputPath().
        ASSERT_TRUE(staging.check());
        writeBytes(pageFilePath(staging.outputPath(), 1), "\x89PNG\r\n\x1a\n" + kPngEnd);
        // Page 2 holds only the PNG signature, so the set is incomplete even though page 1 is
        // whole.
        writeBytes(pageFilePath(staging.outputPath(), 2), "\x89PNG\r\n\x1a\n");
        const Status replaced = staging.replaceTarget();
        EXPECT_FALSE(replaced);
        EXPECT_TRUE(replaced.error().contains(target)) << replaced.error().toStdString();
    }
    EXPECT_EQ(readBytes(folder.filePath("tune1.png")), "old 1");
    EXPECT_EQ(readBytes(folder.filePath("tune2.png")), "old 2");
    // Neither a staging folder nor a new page remains, only the untouched old pages.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"tune1.png", "tune2.png"}));
}

TEST(ExportStaging, AWholeFileTakesTheOldOnesPlaceAndPermissions)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("tune.pdf");
    const QByteArray whole = "%PDF-1.7\n%%EOF\n";
    const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    writeBytes(target, "old");
    ASSERT_TRUE(QFile::setPermissions(target, kept));
    {
        const ExportStaging staging(target, ExportType::Pdf);
        ASSERT_TRUE(staging.check());
        writeBytes(staging.outputPath(), whole);
        EXPECT_TRUE(staging.replaceTarget());
    }
    EXPECT_EQ(readBytes(target), whole);
    const QFileDevice::Permissions userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    // Qt reports the current user's bits as well as the owner's, so those are masked out, and what
    // remains must equal the bits set on the old file.
    EXPECT_EQ(QFile::permissions(target) & ~userBits, kept);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"tune.pdf"});
}

// A power cut right after the rename must not leave an empty target: each
// new file is on the disk before any old one is replaced, and one that
// cannot be made so replaces nothing.
TEST(ExportStaging, EveryNewFileReachesTheDiskBeforeAnOldOneIsReplaced)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("tune.png");
    const QByteArray png = "\x89PNG\r\n\x1a\n" + kPngEnd;
    for (int page = 1; page <= 2; ++page)
        writeBytes(pageFilePath(target, page), "old");
    // Both passes use the same old pages: the failing pass replaces nothing, so the succeeding
    // pass also starts from "old".
    for (const bool syncFails : {true, false}) {
        SCOPED_TRACE(syncFails ? "the sync fails" : "the sync succeeds");
        const ExportStaging staging(target, ExportType::Png);
        ASSERT_TRUE(staging.check());
        for (int page = 1; page <= 2; ++page)
            writeBytes(pageFilePath(staging.outputPath(), page), png);
        QStringList synced;
        // The hook is called once per new file. It checks page 1 of the target is still old at
        // every call, so a rename before the last sync fails the test.
        const Status replaced = staging.replaceTarget([&](const QString &path) -> Status {
            EXPECT_EQ(readBytes(pageFilePath(target, 1)), "old") << "a file was replaced before every sync";
            synced.append(QFileInfo(path).fileName());
            if (syncFails)
                return Failure{QStringLiteral("Cannot write the file \"%1\": Input/output error.").arg(path)};
            return {};
        });
        EXPECT_EQ(replaced.ok(), !syncFails);
        // A failing sync of the first file stops the syncs there, so tune2.png is never synced.
        EXPECT_EQ(synced, syncFails ? QStringList{"tune1.png"} : (QStringList{"tune1.png", "tune2.png"}));
        for (int page = 1; page <= 2; ++page)
            EXPECT_EQ(readBytes(pageFilePath(target, page)), syncFails ? QByteArray("old") : png) << page;
    }
}

// The earlier set's third page would go with a new set of two: read-only,
// it stops the export before anything is replaced.
TEST(ExportStaging, AReadOnlyPageOfTheEarlierSetKeepsTheWholeSet)
{
    // The expected message is read from the English texts, so the language is fixed first.
    gLangue = QStringLiteral("English");
    QTemporaryDir folder;
    const QString target = folder.filePath("tune.png");
    for (int page = 1; page <= 3; ++page)
        writeBytes(pageFilePath(target, page), "old");
    ASSERT_TRUE(QFile::setPermissions(pageFilePath(target, 3), QFileDevice::ReadOwner));
    {
        const ExportStaging staging(target, ExportType::Png);
        ASSERT_TRUE(staging.check());
        for (int page = 1; page <= 2; ++page)
            writeBytes(pageFilePath(staging.outputPath(), page), "\x89PNG\r\n\x1a\n" + kPngEnd);
        const Status replaced = staging.replaceTarget();
        // The error is the quoted path of the read-only page, a blank line in CRLFs, then the
        // read-only message.
        EXPECT_EQ(replaced.error(), "'" + pageFilePath(target, 3) + "'\r\n\r\n"
                                        + GetLangString("Msg", "<readonlyFile>"));
    }
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(readBytes(pageFilePath(target, page)), "old") << page;
}

namespace {
// The child reads the target and the ready file's path from these variables. kRunningExport is the
// full gtest name of the test the child runs.
const char *const kTargetVariable = "FIDDLECREST_TEST_STAGING_TARGET";
const char *const kReadyVariable = "FIDDLECREST_TEST_STAGING_READY";
const QString kRunningExport = QStringLiteral("ExportStaging.DISABLED_ExportRunningUntilKilled");

// An export of another process: its staging folder, once that is made.
class ExportProcess
{
public:
    // Starts this same binary with disabled tests allowed and filtered to kRunningExport, with the
    // parent's environment plus the two variables.
    ExportProcess(const QString &target, const QString &readyFile) : m_readyFile(readyFile)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kTargetVariable, target);
        environment.insert(kReadyVariable, readyFile);
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--gtest_also_run_disabled_tests"),
                         QStringLiteral("--gtest_filter=") + kRunningExport});
    }
    // Kills the child so that no test, passing or failing, leaves one running.
    ~ExportProcess() { kill(); }

    // Empty when the export never got that far.
    QString stagingFolder() const
    {
        // A non-empty ready file means the child has written its staging folder's path there.
        // Waiting stops after kEventWaitMs.
        if (!QTest::qWaitFor([this] { return QFileInfo(m_readyFile).size() > 0; }, kEventWaitMs))
            return {};
        return QString::fromUtf8(readBytes(m_readyFile));
    }
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_process.processId()), SIGKILL);
        // Waits for the exit so that later checks see the process gone.
        m_process.waitForFinished(kEventWaitMs);
    }

private:
    QString m_readyFile;
    QProcess m_process;
};
} // namespace

// Stands for an export of the program, run by the test below as a process
// of its own: Ghostscript has yet to write its file when it is killed.
TEST(ExportStaging, DISABLED_ExportRunningUntilKilled)
{
    const QString target = qEnvironmentVariable(kTargetVariable);
    if (target.isEmpty())
        GTEST_SKIP() << "run only by ExportStaging.AKilledExportsFolderGoesWithTheNextExportThere";
    const ExportStaging staging(target, ExportType::Pdf);
    ASSERT_TRUE(staging.check());
    // An empty output file, as Ghostscript leaves it before writing.
    writeBytes(staging.outputPath(), {});
    // Only after the file exists does the staging folder's path go to the ready file, telling the
    // parent the folder is in place.
    writeBytes(qEnvironmentVariable(kReadyVariable), QFileInfo(staging.outputPath()).absolutePath().toUtf8());
    QEventLoop untilKilled;
    // The loop only waits. One child is killed during this wait, and the other when its
    // ExportProcess is destroyed at the end of the parent test.
    QTimer::singleShot(4 * kEventWaitMs, &untilKilled, &QEventLoop::quit);
    untilKilled.exec();
}

// Only the folder of the killed export goes: not that of an export still
// running, nor a folder that names no owner, nor the user's files.
TEST(ExportStaging, AKilledExportsFolderGoesWithTheNextExportThere)
{
    QTemporaryDir folder;
    QTemporaryDir readyFiles;
    const QString target = folder.filePath("tune.pdf");
    ExportProcess running(target, readyFiles.filePath("running"));
    // stagingFolder blocks until the first child's folder is known, so the two children start one
    // after the other.
    const QString runningFolder = running.stagingFolder();
    ExportProcess killed(target, readyFiles.filePath("killed"));
    const QString killedFolder = killed.stagingFolder();
    ASSERT_TRUE(QFileInfo(runningFolder).isDir());
    ASSERT_TRUE(QFileInfo(killedFolder).isDir());
    // Only the second child is killed; the first keeps running until the end of the test.
    killed.kill();
    // Made after the kill, this folder and the user's file must outlive the next staging's
    // cleanup.
    const QString ownerless = folder.filePath(".fiddlecrest-export-ownerless");
    writeBytes(ownerless + "/tune.pdf", "a file");
    writeBytes(folder.filePath("notes.txt"), "the user's");
    ASSERT_TRUE(QFileInfo(killedFolder).isDir()) << "a killed export leaves its folder";

    // Constructing the next staging in the same folder is what removes the killed export's folder.
    const ExportStaging next(target, ExportType::Pdf);
    ASSERT_TRUE(next.check());
    EXPECT_FALSE(QFileInfo::exists(killedFolder));
    EXPECT_TRUE(QFileInfo(runningFolder).isDir());
    EXPECT_EQ(readBytes(ownerless + "/tune.pdf"), "a file");
    EXPECT_EQ(readBytes(folder.filePath("notes.txt")), "the user's");
}

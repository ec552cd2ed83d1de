#include "score/exportstaging.h"

#include "app/general.h"
#include "app/langtexts.h"

#include "testpaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

QByteArray bmp(quint32 declaredSize, qsizetype actualSize)
{
    QByteArray bytes("BM");
    bytes.resize(6);
    qToLittleEndian(declaredSize, bytes.data() + 2);
    bytes.resize(actualSize, '\0');
    return bytes;
}

const QByteArray kPngEnd("\0\0\0\0IEND\xAE\x42\x60\x82", 12);

struct CompleteCase
{
    const char *why;
    ExportType type;
    QByteArray bytes;
    bool complete;
};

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
    EXPECT_FALSE(isCompleteExportFile(folder.filePath("missing"), ExportType::Pdf));
}

TEST(ExportStaging, ACutFileReplacesNothingAndNothingOfItStays)
{
    QTemporaryDir folder;
    const QString target = folder.filePath("tune.png");
    writeBytes(folder.filePath("tune1.png"), "old 1");
    writeBytes(folder.filePath("tune2.png"), "old 2");
    {
        const ExportStaging staging(target, ExportType::Png);
        ASSERT_TRUE(staging.check());
        writeBytes(pageFilePath(staging.outputPath(), 1), "\x89PNG\r\n\x1a\n" + kPngEnd);
        writeBytes(pageFilePath(staging.outputPath(), 2), "\x89PNG\r\n\x1a\n");
        const Status replaced = staging.replaceTarget();
        EXPECT_FALSE(replaced);
        EXPECT_TRUE(replaced.error().contains(target)) << replaced.error().toStdString();
    }
    EXPECT_EQ(readBytes(folder.filePath("tune1.png")), "old 1");
    EXPECT_EQ(readBytes(folder.filePath("tune2.png")), "old 2");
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
    EXPECT_EQ(QFile::permissions(target) & ~userBits, kept);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"tune.pdf"});
}

// The earlier set's third page would go with a new set of two: read-only,
// it stops the export before anything is replaced.
TEST(ExportStaging, AReadOnlyPageOfTheEarlierSetKeepsTheWholeSet)
{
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
        EXPECT_EQ(replaced.error(), "'" + pageFilePath(target, 3) + "'\r\n\r\n"
                                        + GetLangString("Msg", "<readonlyFile>"));
    }
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(readBytes(pageFilePath(target, page)), "old") << page;
}

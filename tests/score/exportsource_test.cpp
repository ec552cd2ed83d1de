/*
 * Checks the pure helpers an export builds on, each through a table of cases run under
 * SCOPED_TRACE so that a failure names its case. The helpers work out what kind of source a string
 * is, the file name to propose, the title an untitled tune is published under, the default
 * resolution, the save dialog's start folder and the text handed on for engraving.
 */
#include "score/exportsource.h"

#include <gtest/gtest.h>

TEST(ExportSource, TellsKeysFromText)
{
    const struct
    {
        const char *source;
        ExportSourceKind kind;
    } cases[] = {
        {"", ExportSourceKind::Empty},
        {"_file2_tune3", ExportSourceKind::Tune},
        {"_file2", ExportSourceKind::File},
        {"X:1\r\nT:_tune\r\nK:C\r\n", ExportSourceKind::Text},
    };
    // The text case holds "_tune" after other text and is still counted as text, not as a key.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(exportSourceKind(c.source), c.kind);
    }
}

TEST(ExportSource, ProposesNamesAFileCanHave)
{
    // A file's proposed name keeps everything before its last dot: "reels.2024.abc" gives
    // "reels.2024" plus the new extension. A name with no dot, or the unsaved "<new>", keeps only
    // the extension.
    const struct
    {
        const char *why;
        ExportSourceKind kind;
        QString path;
        QString editor;
        ExportType type;
        QString name;
    } cases[] = {
        {"a file", ExportSourceKind::File, "/home/u/Music/tunes.abc", "", ExportType::Pdf, "tunes.pdf"},
        {"a file with dots", ExportSourceKind::File, "/home/u/a.b/reels.2024.abc", "", ExportType::Png, "reels.2024.png"},
        {"a file without a dot", ExportSourceKind::File, "/home/u/README", "", ExportType::Pdf, "pdf"},
        {"a file never saved", ExportSourceKind::File, "<new>", "", ExportType::Pdf, "pdf"},
        {"a tune", ExportSourceKind::Tune, "", "X:1\r\nT:Kesh\r\nK:G\r\n", ExportType::Jpg, "Kesh.jpg"},
        {"a long title is cut after 20", ExportSourceKind::Tune, "", "X:1\r\nT:The Humours of Ballyloughlin\r\n",
         ExportType::Pdf, "The Humours of Bally.pdf"},
        {"characters a name cannot hold", ExportSourceKind::Tune, "", "X:1\r\nT:Reel: A/B? \"*\" <|>\\\r\n",
         ExportType::Png, "Reel_ A_B_ ___ ____.png"},
        {"only the first title", ExportSourceKind::Tune, "", "X:1\nT:First\nT:Second\n", ExportType::Pdf, "First.pdf"},
        {"a title ended by CR alone", ExportSourceKind::Tune, "", "X:1\rT:Mac\rK:D\r", ExportType::Pdf, "Mac.pdf"},
        {"no title: the text from its second character", ExportSourceKind::Tune, "", "X:1\r\nK:C\r\n",
         ExportType::Pdf, "_1.pdf"},
        {"an empty title", ExportSourceKind::Tune, "", "X:1\r\nT:\r\n", ExportType::Bmp, "Tune.bmp"},
        {"ABC text", ExportSourceKind::Text, "", "X:1\r\nT:Kesh\r\n", ExportType::Png, "NewFile"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(defaultExportName(c.kind, c.path, c.editor, c.type), c.name);
    }
}

TEST(ExportSource, AnUntitledTuneIsPublishedByItsFileAndNumber)
{
    // A title wins. Otherwise the file name and "X:" number are joined by a space, and an empty
    // part drops out together with that space.
    const struct
    {
        const char *why;
        QString title;
        QString fileName;
        QString x;
        QString published;
    } cases[] = {
        {"a title", "Kesh", "jigs.abc", "3", "Kesh"},
        {"no title: the file and X: number", "", "jigs.abc", "10", "jigs.abc X:10"},
        {"no title, no number", "", "jigs.abc", "", "jigs.abc"},
        {"no title, no file", "", "", "10", "X:10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(publishedTuneTitle(c.title, c.fileName, c.x), c.published);
    }
}

TEST(ExportSource, ChoosesTheResolutionByType)
{
    // PDF and the setup window get 300 whatever the second argument holds, and PNG gets 120.
    // Printing takes the second argument, rounded: "150.5" gives 150 because a half goes to the
    // even neighbour.
    EXPECT_EQ(defaultExportResolution("pdf", "150"), 300);
    EXPECT_EQ(defaultExportResolution("setup", "150"), 300);
    EXPECT_EQ(defaultExportResolution("png", "150"), 120);
    EXPECT_EQ(defaultExportResolution("prn", "150"), 150);
    EXPECT_EQ(defaultExportResolution("prn", "150.5"), 150) << "halves to even";
    EXPECT_EQ(defaultExportResolution("prn", "120"), 120);
}

TEST(ExportSource, KeepsTheLastExportFolderOnlyWhenSoSet)
{
    // With "1" the folder of this run's last export is used, trailing slash kept, or the given
    // folder when there is none yet. With "0" the given folder is used and no folder is kept after
    // an export.
    EXPECT_EQ(exportStartFolder("1", "/home/u/out/", "/home/u/Music"), "/home/u/out/");
    EXPECT_EQ(exportStartFolder("1", "", "/home/u/Music"), "/home/u/Music") << "no export yet in this run";
    EXPECT_EQ(exportStartFolder("0", "/home/u/out/", "/home/u/Music"), "/home/u/Music");
    EXPECT_EQ(lastExportFolderAfter("1", "/home/u/out/reel.pdf"), "/home/u/out/");
    EXPECT_EQ(lastExportFolderAfter("0", "/home/u/out/reel.pdf"), "");
}

TEST(ExportSource, WorkingTextNamesUtf8AndMakesLatin2LettersPlain)
{
    const QString latin2 = QStringLiteral("%%abc-charset iso-8859-2\r\nX:1\r\nT:") + QChar(0x0161) + QChar(0xE8)
        + QStringLiteral("ardas\r\n");
    // Both the charset directive and an I: field are rewritten to utf-8, and a CRLF is added at
    // the end. For latin2 the two accented letters come out plain as "sc".
    EXPECT_EQ(exportWorkingText(latin2, "latin2"), "%%abc-charset utf-8\r\nX:1\r\nT:scardas\r\n\r\n");
    EXPECT_EQ(exportWorkingText("X:1\r\nT:Caf\u00e9\r\nI:abc-charset latin1\r\n", ""),
              "X:1\r\nT:Caf\u00e9\r\nI:abc-charset utf-8\r\n\r\n");
}

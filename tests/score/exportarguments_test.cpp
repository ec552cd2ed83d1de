/*
 * Checks the functions that build export command lines and file names without running any program.
 * It covers Ghostscript arguments for each export type and for the preview, output names with a
 * page number and escaped percent signs, the type chosen from a path's extension, and abcm2ps
 * arguments with a format file and a tablature.
 */
#include "score/exportarguments.h"

#include <gtest/gtest.h>

// A PDF's title is set after the file, in UTF-16, over the one abcm2ps wrote.
TEST(ExportArguments, GhostscriptListOfEachType)
{
    const QString ps = "/u/cache/export.ps";
    // Each Ghostscript list starts with its program name, these switches, and -r built from the
    // resolution argument.
    const QStringList head{"-dNOPAUSE", "-dBATCH", "-dSAFER", "-r300"};
    const struct
    {
        ExportType type;
        QString output;
        QStringList expected;
    } cases[] = {
        {ExportType::Pdf, "/u/out/reel.pdf",
         QStringList{"ps2pdf"} + head + QStringList{"-sDEVICE=pdfwrite", "-sOutputFile=/u/out/reel.pdf", "-sPAPERSIZE=a5", "-c", "-f", ps,
                                                    "-c", "[ /Title <FEFF005200E900E9006C> /DOCINFO pdfmark"}},
        {ExportType::Png, "/u/out/reel.png",
         QStringList{"ps2png"} + head + QStringList{"-sDEVICE=pnggray", "-sOutputFile=/u/out/reel%d.png", "-sPAPERSIZE=a5", "-c", "-f", ps}},
        {ExportType::Jpg, "/u/out/reel.jpg",
         QStringList{"ps2jpeg"} + head + QStringList{"-sDEVICE=jpeggray", "-sOutputFile=/u/out/reel%d.jpg", "-sPAPERSIZE=a5", "-c", "-f", ps}},
        {ExportType::Bmp, "/u/out/reel.bmp",
         QStringList{"ps2bmp"} + head + QStringList{"-sDEVICE=bmpgray", "-sOutputFile=/u/out/reel%d.bmp", "-sPAPERSIZE=a5", "-c", "-f", ps}},
        {ExportType::Printer, "/u/cache/print.bmp",
         QStringList{"ps2bmp"} + head + QStringList{"-sDEVICE=bmpgray", "-sOutputFile=/u/cache/print%d.bmp", "-sPAPERSIZE=a5", "-c", "-f", ps}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(exportTypeName(c.type).toStdString());
        EXPECT_EQ(exportGhostscriptArguments(c.type, ps, c.output, "a5", 300, "Réél"), c.expected);
    }
}

TEST(ExportArguments, OutputNamesKeepFoldersAndPercentSigns)
{
    // A dot in a folder name is not taken as an extension: %d goes before the file's own
    // extension, or at the end when it has none.
    EXPECT_EQ(ghostscriptOutputName("/u/v1.2/reel.png", ExportType::Png), "/u/v1.2/reel%d.png");
    EXPECT_EQ(ghostscriptOutputName("/u/v1.2/reel", ExportType::Png), "/u/v1.2/reel%d");
    // Percent signs already in the path are doubled so Ghostscript keeps them; only the %d added
    // for image types stays single, and a PDF gets none.
    EXPECT_EQ(ghostscriptOutputName("/u/100%/a%d.pdf", ExportType::Pdf), "/u/100%%/a%%d.pdf");
    EXPECT_EQ(ghostscriptOutputName("/u/100%/a.png", ExportType::Png), "/u/100%%/a%d.png");
    EXPECT_EQ(pageFilePath("/u/v1.2/reel.png", 3), "/u/v1.2/reel3.png");
}

TEST(ExportArguments, TheExtensionDecidesTheTypeInAnyCase)
{
    const struct
    {
        const char *typed;
        ExportType chosen;
        const char *path;
        ExportType type;
    } cases[] = {
        {"/u/reel.png", ExportType::Pdf, "/u/reel.png", ExportType::Png},
        {"/u/REEL.PNG", ExportType::Pdf, "/u/REEL.PNG", ExportType::Png},
        {"/u/reel.Jpeg", ExportType::Pdf, "/u/reel.Jpeg", ExportType::Jpg},
        {"/u/reel", ExportType::Png, "/u/reel.png", ExportType::Png},
        {"/u/NewFile", ExportType::Pdf, "/u/NewFile.pdf", ExportType::Pdf},
        {"/u/v1.2/reel", ExportType::Bmp, "/u/v1.2/reel.bmp", ExportType::Bmp},
        {"/u/reel.v2", ExportType::Jpg, "/u/reel.v2.jpg", ExportType::Jpg},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // An extension of a known type, in any case, decides the type over the chosen one;
        // otherwise the chosen type's extension is added, even after .v2.
        const QString path = exportPathWithExtension(c.typed, c.chosen);
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(exportTypeOfPath(path), c.type);
    }
    EXPECT_EQ(exportTypeNamed("PRN"), ExportType::Printer);
    // A name that is no export type gives PDF.
    EXPECT_EQ(exportTypeNamed("setup"), ExportType::Pdf);
}

TEST(ExportArguments, Abcm2psWithTheFormatFileAndATablature)
{
    // -1 means no tablature, so only the format file follows -O; a tablature adds its file and
    // -T2, and the quoted font option becomes -F plus a path with a blank.
    EXPECT_EQ(formatFileAbcm2psArguments("a.abc", " ", "a.ps", "/u/format.fmt", "/u/tabs.fmt", -1),
              (QStringList{"a.abc", "-O", "a.ps", "-F", "/u/format.fmt"}));
    EXPECT_EQ(formatFileAbcm2psArguments("a.abc", " -F \"/r/ru fnt.fmt\" ", "a.ps", "/u/format.fmt", "/u/t s.fmt", 2),
              (QStringList{"a.abc", "-F", "/r/ru fnt.fmt", "-O", "a.ps", "-F", "/u/format.fmt", "-F", "/u/t s.fmt", "-T2"}));
}

TEST(ExportArguments, PreviewRendersOnePageOnThePaper)
{
    // The same page number for FirstPage and LastPage renders just that page.
    EXPECT_EQ(previewGhostscriptArguments("/c/preview.ps", "/c/preview.bmp", 3, "letter", 30),
              (QStringList{"ps2bmp", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r30", "-dFirstPage=3", "-dLastPage=3",
                           "-sDEVICE=bmpgray", "-sOutputFile=/c/preview.bmp", "-sPAPERSIZE=letter", "-c", "-f",
                           "/c/preview.ps"}));
}

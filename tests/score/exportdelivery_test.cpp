/*
 * Tests the last step of an export: picking the program that opens the result, printing page
 * pictures onto a printer's sheets, and the paper sizes this uses. Printing goes to a PDF printer,
 * so the fixture's Ghostscript helpers can count the pages and measure what was drawn.
 */
#include "score/exportdelivery.h"

#include "exportfixture.h"
#include "testpaths.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ExportDelivery, OpensWithAProgramOfThisMachineElseTheDesktop)
{
    QTemporaryDir folder;
    const QString viewer = folder.filePath("my viewer");
    const QString text = folder.filePath("notes.txt");
    writeBytes(text, "no program");
    writeBytes(viewer, "#!/bin/sh\n");
    // The script is made executable so it counts as a program of this machine, while notes.txt
    // stays a plain file.
    QFile::setPermissions(viewer, QFile::permissions(viewer) | QFileDevice::ExeOwner);
    const struct
    {
        const char *why;
        QString setting;
        QString program;  // empty: the desktop opens it
    } cases[] = {
        {"nothing set", "", ""},
        {"the Windows picture default", "mspaint.exe", ""},
        {"the Windows PDF default, any case", "Explorer.EXE", ""},
        {"a program on the path", "sh", "/usr/bin/sh"},
        {"a program of this machine by its path, quoted", '"' + viewer + '"', viewer},
        {"a program this machine lacks", "acrord32.exe", ""},
        {"a file that is no program", text, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<ToolCommand> command = viewerCommand(c.setting, "/u/out/reel1.png");
        if (c.program.isEmpty()) {
            EXPECT_FALSE(command);
            continue;
        }
        ASSERT_TRUE(command);
        // On the path, any program whose file name is sh is accepted, not only /usr/bin/sh.
        EXPECT_TRUE(command->program == c.program || QFileInfo(command->program).fileName() == "sh");
        EXPECT_EQ(command->arguments, QStringList{"/u/out/reel1.png"});
    }
}

namespace {

QStringList blackPages(const QTemporaryDir &folder, int count)
{
    // 420 by 594 pixels keeps the A-paper ratio of about 1 to 1.414, and the black fill lets the
    // printed extent be measured.
    QImage page(420, 594, QImage::Format_Grayscale8);
    page.fill(Qt::black);
    QStringList files;
    for (int n = 1; n <= count; ++n) {
        files << folder.filePath(QStringLiteral("print%1.bmp").arg(n));
        EXPECT_TRUE(page.save(files.last()));
    }
    return files;
}

// The black area of the PDF's first page, in millimetres.
QSizeF blackArea(const QString &pdf, const QString &png)
{
    ghostscriptOutput({"-sDEVICE=pnggray", "-r72", "-dLastPage=1", "-sOutputFile=" + png, pdf});
    const QImage page(png);
    QRect area;
    // Finds the bounding box of all pixels darker than mid-grey; at 72 dpi a pixel is 25.4/72 mm,
    // so A5's 148 mm width is about 420 pixels.
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) < 128)
                area |= QRect(x, y, 1, 1);
        }
    }
    return QSizeF(area.width(), area.height()) * 25.4 / 72;
}

} // namespace

TEST(ExportDelivery, PrintsEachPageOnASheetOfThePapersSize)
{
    QTemporaryDir folder;
    const QStringList pages = blackPages(folder, 7);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QList<int> printed;
    // The sheet is A4 but the paper is A5, so a black area near 148 by 210 mm shows each page is
    // drawn at the paper's size and not stretched to the sheet.
    ASSERT_TRUE(printPages(printer, pages, printPaperSize("a5"), [&](int page) { printed << page; }));

    EXPECT_EQ(printed, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(pdfPageCount(folder.filePath("printed.pdf")), 7) << "no blank sheet after the last page";
    const QSizeF drawn = blackArea(folder.filePath("printed.pdf"), folder.filePath("sheet.png"));
    EXPECT_NEAR(drawn.width(), 148, 1.5);
    EXPECT_NEAR(drawn.height(), 210, 1.5);
}

TEST(ExportDelivery, APageThatCannotBeReadStopsThePrintout)
{
    QTemporaryDir folder;
    QStringList pages = blackPages(folder, 2);
    // The second picture is overwritten with text so it cannot be read, and the error must name
    // that file.
    writeBytes(pages.last(), "not a picture");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("printed.pdf"));
    const Status printed = printPages(printer, pages, printPaperSize("a4"));
    EXPECT_FALSE(printed);
    EXPECT_TRUE(printed.error().contains("print2.bmp")) << printed.error().toStdString();
}

TEST(ExportDelivery, PaperSizesInMillimetres)
{
    EXPECT_EQ(printPaperSize("a4"), QSizeF(210, 297));
    EXPECT_EQ(printPaperSize("letter"), QSizeF(216, 279));
    EXPECT_EQ(printPaperSize("legal"), QSizeF(216, 356));
    EXPECT_EQ(printPaperSize("a5"), QSizeF(148, 210));
}

/*
 * Checks the Ghostscript command line that turns one page of a PostScript file into a grey bitmap,
 * and how the output path is escaped. Ghostscript reads a % in -sOutputFile as a page-number
 * format, so literalOutputName doubles every % there, while the input path after -f keeps its
 * single % signs.
 */
#include "score/pagebitmaparguments.h"

#include <gtest/gtest.h>

TEST(PageBitmapArguments, RenderOnePageAtTheResolutionToALiteralPath)
{
    const QStringList expected = {
        "ps2bmp", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r110", "-sDEVICE=bmpgray",
        "-dFirstPage=3", "-dLastPage=3", "-sOutputFile=/home/ann/100%%/cache/page.bmp",
        "-f", "/home/ann/100%/cache/tmp.ps",
    };
    // Page 3 sets both -dFirstPage and -dLastPage, so exactly one page is drawn; 110 becomes
    // -r110.
    EXPECT_EQ(pageBitmapArguments("/home/ann/100%/cache/tmp.ps", "/home/ann/100%/cache/page.bmp", 3, 110),
              expected);
}

namespace {
struct OutputNameCase
{
    const char *why;
    QString path;
    QString literal;
};

const OutputNameCase kOutputNameCases[] = {
    {"no percent sign", "/data/cache/page.bmp", "/data/cache/page.bmp"},
    {"percent sign in the folder", "/data/100% folk/page.bmp", "/data/100%% folk/page.bmp"},
    {"%d in the folder is no page number", "/data/%d/page.bmp", "/data/%%d/page.bmp"},
    {"two in a row stay two", "/data/a%%b/page.bmp", "/data/a%%%%b/page.bmp"},
};
} // namespace

TEST(PageBitmapArguments, OutputNamesDoubleEveryPercentSign)
{
    for (const OutputNameCase &c : kOutputNameCases) {
        // The case's reason is shown with any failure, so a broken path is named without counting
        // loop turns.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(literalOutputName(c.path), c.literal);
    }
}

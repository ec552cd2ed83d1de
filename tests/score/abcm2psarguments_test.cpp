/*
 * Checks the argument order scoreAbcm2psArguments builds: the working file first, then the
 * tablature options, the font option, the user's options, and the PostScript output last. Option
 * strings are split into separate arguments. Each case carries a reason that SCOPED_TRACE shows
 * when its comparison fails.
 */
#include "score/abcm2psarguments.h"

#include "app/resourcefolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

struct ArgumentsCase
{
    const char *why;
    QString tablature;
    QString font;
    QString userOptions;
    QStringList expected;
};

const QString kAbc = "/data/user/cache/score.abc";
const QString kPs = "/data/user/cache/score.ps";
const QString kFmt = "/home/me/Fiddle Tabs/whistle new.fmt";

} // namespace

TEST(Abcm2psArguments, WorkingFileThenTablatureFontUserOptionsAndPostScript)
{
    const QString rufnt = resourcePath("rufnt.fmt");
    // Item 0 adds no tablature, and item 1 of a two-item list gives -F alone; other items also add
    // -T with their number. Font and option strings made only of blanks add nothing, and a
    // double-quoted user option stays one argument with its blanks.
    const ArgumentsCase cases[] = {
        {"default options", "", " ", " -s0.65 -O ", {kAbc, "-s0.65", "-O", kPs}},
        {"tablature 2 of five items", tablatureOption(kFmt, 2, 5), " ", " -s0.65 -O ",
         {kAbc, "-F", kFmt, "-T2", "-s0.65", "-O", kPs}},
        {"the only tablature of a two-item list", tablatureOption(kFmt, 1, 2), " ", " -s0.65 -O ",
         {kAbc, "-F", kFmt, "-s0.65", "-O", kPs}},
        {"item 0 is no tablature", tablatureOption(kFmt, 0, 5), " ", " -s0.65 -O ", {kAbc, "-s0.65", "-O", kPs}},
        {"Cyrillic fonts: the path alone as its own argument", "", cyrillicFontOption(true), " -s0.65 -O ",
         {kAbc, "-F", rufnt, "-s0.65", "-O", kPs}},
        {"Cyrillic fonts off", "", cyrillicFontOption(false), " -s0.65 -O ", {kAbc, "-s0.65", "-O", kPs}},
        {"tablature before fonts", tablatureOption(kFmt, 3, 4), cyrillicFontOption(true), " -O ",
         {kAbc, "-F", kFmt, "-T3", "-F", rufnt, "-O", kPs}},
        {"quoted user option keeps its blanks", "", " ", R"( -F "/my fmt/a b.fmt" -O )",
         {kAbc, "-F", "/my fmt/a b.fmt", "-O", kPs}},
    };
    for (const ArgumentsCase &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(scoreAbcm2psArguments(kAbc, c.tablature, c.font, c.userOptions, kPs), c.expected);
    }
    EXPECT_TRUE(QFileInfo::exists(rufnt)) << "abcm2ps must find the font file at the path as given";
}

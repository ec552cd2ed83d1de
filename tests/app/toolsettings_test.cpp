/*
 * Tests how tool settings are read from the ini file through the UserFolderTest fixture, which
 * supplies ini, set() and userPath(). Option texts come back with exactly one space on each side.
 * A program path that names no existing file is replaced by its default, and that default is
 * written back into the ini.
 */
#include "app/toolsettings.h"

#include "app/resourcefolder.h"
#include "testpaths.h"
#include "userfoldertest.h"

#include <QDir>

#include <gtest/gtest.h>

using ToolSettingsTest = UserFolderTest;

// padOption trims spaces only, then adds one space on each side. So "   -s0.65 -O   " becomes "
// -s0.65 -O ", while tabs stay inside the added spaces.
TEST(ToolSettings, OptionTextsGetExactlyOneBlankEachSide)
{
    const struct
    {
        const char *why;
        QString stored;
        QString padded;
    } cases[] = {
        {"no blanks", "-O", " -O "},
        {"several blanks", "   -s0.65 -O   ", " -s0.65 -O "},
        {"empty gives two blanks", "", "  "},
        {"tabs are not blanks", "\t-O\t", " \t-O\t "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(padOption(c.stored), c.padded);
    }
}

// The three paths cover each case: an existing file, a file under a folder that does not exist,
// and a folder that does exist.
TEST_F(ToolSettingsTest, AMissingProgramGetsItsDefaultWrittenBack)
{
    const QString existing = userPath(QStringLiteral("abc2midi"));
    writeBytes(existing, "#!/bin/sh\n");
    QDir().mkpath(userPath(QStringLiteral("folder")));
    set("Tools", "Tool2midi", existing);
    set("Tools", "Tool2ps", userPath(QStringLiteral("gone/abcm2ps")));
    set("Tools", "Tool2abc", userPath(QStringLiteral("folder")));

    // readToolSettings writes to the ini as it reads; the getValue checks below depend on that.
    const ToolSettings tools = readToolSettings(*ini);
    EXPECT_EQ(tools.abc2midi, existing);
    EXPECT_EQ(tools.abcm2ps, QStringLiteral("/usr/bin/abcm2ps"));
    EXPECT_EQ(ini->getValue("Tools", "Tool2ps", {}), QStringLiteral("/usr/bin/abcm2ps"));
    EXPECT_EQ(tools.abc2abc, QStringLiteral("/usr/bin/abc2abc")) << "a folder counts as missing";
    EXPECT_EQ(ini->getValue("Tools", "Tool2midi", {}), existing) << "a present program is left alone";
    // The format file was never set, so it resolves to the file shipped among the resources.
    EXPECT_EQ(tools.fmtFile, resourcePath(QStringLiteral("fmt/whistle_new.fmt")));
}

TEST_F(ToolSettingsTest, OptionTextsAreReadPadded)
{
    set("Tools", "cmd2ps", "-s0.8");
    set("Tools", "Loc2ps", "");
    const ToolSettings tools = readToolSettings(*ini);
    EXPECT_EQ(tools.cmdAbcm2ps, QStringLiteral(" -s0.8 "));
    EXPECT_EQ(tools.locAbcm2ps, QStringLiteral("  "));
    // Keys left unset get their default options, padded in the same way.
    EXPECT_EQ(tools.cmdAbc2midi, QStringLiteral(" -o "));
    EXPECT_EQ(tools.cmdAbc2abc, QStringLiteral(" -t "));
    EXPECT_EQ(tools.cmdMidi2abc, QStringLiteral(" -o "));
}

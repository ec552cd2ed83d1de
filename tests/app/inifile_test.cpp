/*
 * Tests the settings file: its default path under XDG_DATA_HOME, defaults for absent keys, section
 * and key names matched in any case with values trimmed, and how a file that cannot be read or
 * written is handled. Each test works in its own temporary folder.
 */
#include "app/inifile.h"

#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(IniFile, LivesInTheUsersDataFolder)
{
    EXPECT_EQ(IniFile::defaultPath(),
              qEnvironmentVariable("XDG_DATA_HOME") + u"/Fiddlecrest/fidcrest.ini"_s);
}

TEST(IniFile, DefaultOnlyForAbsentKeysAndEveryReadSeesTheLastWrite)
{
    QTemporaryDir folder;
    IniFile ini(folder.filePath(u"fidcrest.ini"_s));
    EXPECT_EQ(ini.getValue(u"OpenFiles"_s, u"Rouvrir"_s, u"1"_s), u"1"_s);
    // Reading an absent key must not create the file.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());

    ASSERT_TRUE(ini.writeValue(u"Window"_s, u"Left"_s, u""_s));
    ASSERT_TRUE(ini.writeValue(u"Tools"_s, u"Cmd2midi"_s, u" -o "_s));
    // A stored empty value counts as present, so the default "480" is not used.
    EXPECT_EQ(ini.getValue(u"Window"_s, u"Left"_s, u"480"_s), u""_s);
    // Section and key match in any case, and " -o " comes back trimmed.
    EXPECT_EQ(ini.getValue(u"tools"_s, u"CMD2MIDI"_s), u"-o"_s);
    EXPECT_EQ(ini.getValue(u"Window"_s, u"Top"_s, u"360"_s), u"360"_s);
}

TEST(IniFile, UnreadableFileIsReportedOnceAndEveryReadGivesItsDefault)
{
    ScriptedPrompter *prompter = ScriptedPrompter::install();
    QTemporaryDir folder;
    const QString path = folder.filePath(u"fidcrest.ini"_s);
    // A folder at the file's path makes it unreadable. The error box must come up once for the
    // three reads and not again for the failed write.
    QDir().mkpath(path);
    IniFile ini(path);

    EXPECT_EQ(ini.getValue(u"General"_s, u"lang"_s, u"English"_s), u"English"_s);
    EXPECT_EQ(ini.getValue(u"OpenFiles"_s, u"Rouvrir"_s, u"1"_s), u"1"_s);
    EXPECT_EQ(ini.getValue(u"Window"_s, u"Left"_s), u""_s);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(u"Context: errGetFromIni\r\n\r\n"_s));
    EXPECT_TRUE(prompter->shown[0].text.contains(path));
    EXPECT_FALSE(ini.writeValue(u"General"_s, u"lang"_s, u"English"_s));
    EXPECT_EQ(prompter->shown.size(), 1);
}

TEST(IniFile, WriteThatCannotBeStoredGivesFalse)
{
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(u"Fiddlecrest"_s);
    // A plain file where the folder should be makes the write fail, and nothing is kept for a
    // later read.
    writeBytes(notAFolder, "");
    IniFile ini(notAFolder + u"/fidcrest.ini"_s);
    EXPECT_FALSE(ini.writeValue(u"General"_s, u"lang"_s, u"English"_s));
    EXPECT_EQ(ini.getValue(u"General"_s, u"lang"_s, u"none"_s), u"none"_s);
}

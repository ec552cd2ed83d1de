/*
 * Checks that GetNewFileName picks, in a given folder, the base name with the lowest number from 1
 * whose name plus extension is not taken. Each case gets a fresh temporary folder, where the taken
 * names are created as files, or as folders when they end in '/'. Each case is asked twice, with
 * and without a trailing slash on the folder path, and both answers must agree.
 */
#include "app/newfilename.h"

#include "testpaths.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char *why;
    QStringList taken;  // names in the folder; a trailing '/' makes a folder
    QString base;
    QString extension;
    QString expected;
};

// The cases fix these rules: a gap is filled before higher numbers, a leading dot on the extension
// is optional, a folder blocks a name just as a file does, and "template1" does not block
// "Template1".
const NameCase kNameCases[] = {
    {"first two taken", {"Template1.txt", "Template2.txt"}, "Template", "txt", "Template3"},
    {"a gap is filled first", {"Template2.txt"}, "Template", "txt", "Template1"},
    {"extension given with its dot", {"NewAbcFile1.abc"}, "NewAbcFile", ".abc", "NewAbcFile2"},
    {"no extension", {"NewMask1", "NewMask2"}, "NewMask", "", "NewMask3"},
    {"another extension does not count", {"NewMidiFile1.abc"}, "NewMidiFile", "mid", "NewMidiFile1"},
    {"a folder of that name takes the name", {"NewDrone1/"}, "NewDrone", "", "NewDrone2"},
    {"names compare case-sensitively", {"template1.txt"}, "Template", "txt", "Template1"},
};

} // namespace

TEST(GetNewFileName, GivesTheFirstFreeNumberedName)
{
    for (const NameCase &c : kNameCases) {
        SCOPED_TRACE(c.why);
        QTemporaryDir folder;
        for (const QString &name : c.taken) {
            if (name.endsWith(u'/'))
                ASSERT_TRUE(QDir(folder.path()).mkdir(name));
            else
                writeBytes(folder.filePath(name), "x");
        }
        // The result is the bare name with its number and without the extension, for example
        // "Template3".
        EXPECT_EQ(GetNewFileName(c.base, c.extension, folder.path()), c.expected);
        EXPECT_EQ(GetNewFileName(c.base, c.extension, folder.path() + u'/'), c.expected);
    }
}

/*
 * Table-driven tests of turning command-line arguments into one file path. The arguments are
 * joined with blanks and trimmed, then one enclosing pair of double quotes and the blanks inside
 * it are removed.
 */
#include "startup/commandline.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase
{
    const char *why;
    QStringList arguments;
    QString path;
};

// Only the space character counts as a blank, so tabs stay. A lone quote is not a pair, and
// arguments that are all blanks give an empty path.
const CommandLineCase kCommandLineCases[] = {
    {"no arguments: no file", {}, ""},
    {"a desktop launcher's one argument", {"/home/me/Reels.abc"}, "/home/me/Reels.abc"},
    {"apostrophes belong to the name", {"/home/me/O'Carolan's.abc"}, "/home/me/O'Carolan's.abc"},
    {"a name with blanks split by a shell", {"/home/me/Irish", "Reels.abc"}, "/home/me/Irish Reels.abc"},
    {"one enclosing pair of quotes goes", {"\"/home/me/Irish Reels.abc\""}, "/home/me/Irish Reels.abc"},
    {"blanks around the quotes and inside them go", {"  \" /tmp/a.abc \"  "}, "/tmp/a.abc"},
    {"quotes inside the name stay", {"/tmp/the \"Kesh\".abc"}, "/tmp/the \"Kesh\".abc"},
    {"only the outer pair of two goes", {"\"\"/tmp/a.abc\"\""}, "\"/tmp/a.abc\""},
    {"a lone quote is not a pair", {"\""}, "\""},
    {"tabs are not blanks", {"\t/tmp/a.abc"}, "\t/tmp/a.abc"},
    {"blank arguments only: no file", {" ", ""}, ""},
};

} // namespace

TEST(CommandLine, NamesTheFileTheWayItWasGiven)
{
    for (const CommandLineCase &c : kCommandLineCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(commandLinePath(c.arguments), c.path);
    }
}

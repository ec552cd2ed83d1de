/*
 * Checks that isAcceptableUserName takes names with spaces, accents and inner dots. It turns down
 * empty names and names with a slash, a backslash, a leading dot or a NUL.
 */
#include "app/usernames.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char *why;
    QString name;
    bool accepted;
};

const NameCase kNameCases[] = {
    {"plain name", "Reels", true},
    {"spaces, accents and inner dots", "Valses à 3.1", true},
    {"empty", "", false},
    {"slash would leave the folder", "../reels", false},
    {"backslash", "set\\reels", false},
    {"leading dot hides the file", ".reels", false},
    {"NUL cuts the path", QString("a") + QChar(0) + QString("b"), false},
};

} // namespace

TEST(UserNames, AcceptsOnlyPlainFileNames)
{
    for (const NameCase &c : kNameCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(isAcceptableUserName(c.name), c.accepted);
    }
}

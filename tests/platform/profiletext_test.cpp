/*
 * Tests ProfileText, the in-memory text of a profile. parse splits the text into lines whatever
 * the line ends, and value looks up a key. buildIndex must give answers identical to the unindexed
 * lookup. setValue edits or appends lines, and toText writes them back with LF ends. A write whose
 * result would read back differently is refused with an error and leaves the text unchanged.
 */
#include "platform/profiletext.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Each line serves a rule in kReadCases. The orphan key comes before any section, "not a key" has
// no '=', and the second [general] repeats a section name in another case.
const QStringList kSettingsLines = {
    u"orphan=before any section"_s,
    u"; written by hand"_s,
    u"[General]"_s,
    u"lang = Francais  "_s,
    u"Quoted=\"  spaced  \""_s,
    u"Apostrophes='x'"_s,
    u"HalfQuoted=\"x"_s,
    u"Empty="_s,
    u"  Indented  =  yes"_s,
    u"Path=a=b"_s,
    u"Twice=first"_s,
    u"Twice=second"_s,
    u"not a key"_s,
    u""_s,
    u"[Msg]"_s,
    u"<prevInstance>=Déjà lancé"_s,
    u"[general]"_s,
    u"Later=ignored, the first section of a name counts"_s,
};

struct ReadCase
{
    const char *why;
    QString section;
    QString key;
    std::optional<QString> value;
};

const ReadCase kReadCases[] = {
    {"blanks around the value go", u"General"_s, u"lang"_s, u"Francais"_s},
    {"names match in any case", u"GENERAL"_s, u"LANG"_s, u"Francais"_s},
    {"quotes go, blanks inside stay", u"General"_s, u"Quoted"_s, u"  spaced  "_s},
    {"apostrophes go", u"General"_s, u"Apostrophes"_s, u"x"_s},
    {"an unpaired quote stays", u"General"_s, u"HalfQuoted"_s, u"\"x"_s},
    {"present but empty is not absent", u"General"_s, u"Empty"_s, u""_s},
    {"blanks around the key go", u"General"_s, u"Indented"_s, u"yes"_s},
    {"the value runs past a second '='", u"General"_s, u"Path"_s, u"a=b"_s},
    {"the first of two keys counts", u"General"_s, u"Twice"_s, u"first"_s},
    {"a line without '=' is no key", u"General"_s, u"not a key"_s, std::nullopt},
    {"absent key", u"General"_s, u"missing"_s, std::nullopt},
    {"absent section", u"Player"_s, u"lang"_s, std::nullopt},
    {"angle-bracket keys in a section asked for in lower case", u"msg"_s, u"<prevInstance>"_s,
     u"Déjà lancé"_s},
    {"a repeated section is not read", u"General"_s, u"Later"_s, std::nullopt},
    {"keys before any section belong to none", u""_s, u"orphan"_s, std::nullopt},
};

} // namespace

TEST(ProfileText, ReadsWithTheProfileRulesWhateverTheLineEnds)
{
    // The same lines joined with CR LF, LF and lone CR must read alike. The trace prints the line
    // end in hex because its characters are invisible.
    for (const QString &lineEnd : {u"\r\n"_s, u"\n"_s, u"\r"_s}) {
        SCOPED_TRACE(lineEnd.toUtf8().toHex().toStdString());
        const ProfileText profile = ProfileText::parse(kSettingsLines.join(lineEnd));
        // An indexed copy is checked next to the original, so each case is answered both through
        // the index and by scanning.
        ProfileText indexed = profile;
        indexed.buildIndex();
        for (const ReadCase &c : kReadCases) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(profile.value(c.section, c.key), c.value);
            EXPECT_EQ(indexed.value(c.section, c.key), c.value);
        }
    }
}

TEST(ProfileText, ValuesAreNeverCut)
{
    // A thousand non-ASCII characters show that setValue, toText and parse apply no length cap.
    const QString longValue = QString(1000, u'é');
    ProfileText profile = ProfileText::parse(u"[Recents]\r\n"_s);
    ASSERT_TRUE(profile.setValue(u"Recents"_s, u"R1"_s, longValue));
    EXPECT_EQ(ProfileText::parse(profile.toText()).value(u"Recents"_s, u"R1"_s), longValue);
}

TEST(ProfileText, WritingChangesOnlyTheKeyAndKeepsEveryOtherLine)
{
    ProfileText profile = ProfileText::parse(u"; settings\r\n"
                                             "[General]\r\n"
                                             "  LANG = English\r\n"
                                             "; comment inside\r\n"
                                             "\r\n"
                                             "[Window]\r\n"
                                             "Top=10\r\n"
                                             "odd line\r\n"_s);
    profile.buildIndex();
    // In the expected text, LANG is rewritten without its indent and spaces but keeps its
    // spelling. New keys go after the section's last non-blank line, ahead of its trailing blank
    // line, so showTips follows the comment. A new section is added at the end after a blank line.
    // value trims blanks, so Cmd2ps reads back without its outer spaces.
    ASSERT_TRUE(profile.setValue(u"general"_s, u"lang"_s, u"Francais"_s));
    ASSERT_TRUE(profile.setValue(u"General"_s, u"showTips"_s, u"0"_s));
    ASSERT_TRUE(profile.setValue(u"Window"_s, u"Left"_s, u""_s));
    ASSERT_TRUE(profile.setValue(u"Tools"_s, u"Cmd2ps"_s, u" -s0.65 -O "_s));

    EXPECT_EQ(profile.toText(), u"; settings\n"
                                "[General]\n"
                                "LANG=Francais\n"
                                "; comment inside\n"
                                "showTips=0\n"
                                "\n"
                                "[Window]\n"
                                "Top=10\n"
                                "odd line\n"
                                "Left=\n"
                                "\n"
                                "[Tools]\n"
                                "Cmd2ps= -s0.65 -O \n"_s);
    EXPECT_EQ(profile.value(u"Window"_s, u"Left"_s), u""_s);
    EXPECT_EQ(profile.value(u"Tools"_s, u"Cmd2ps"_s), u"-s0.65 -O"_s);
}

TEST(ProfileText, WritingIntoAnEmptyTextMakesTheSection)
{
    ProfileText profile = ProfileText::parse(u""_s);
    ASSERT_TRUE(profile.setValue(u"General"_s, u"lang"_s, u"English"_s));
    EXPECT_EQ(profile.toText(), u"[General]\nlang=English\n"_s);
}

TEST(ProfileText, RefusesWhatWouldChangeOtherLines)
{
    // Each input would yield text that reads back differently: a second line, another key or
    // section, or a comment. setValue must therefore fail with a message and leave the parsed text
    // as it was.
    const struct
    {
        const char *why;
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {"line break in the value", u"General"_s, u"lang"_s, u"x\n[Other]"_s},
        {"CR in the key", u"General"_s, u"a\rb"_s, u"x"_s},
        {"'=' in the key", u"General"_s, u"a=b"_s, u"x"_s},
        {"empty key", u"General"_s, u" "_s, u"x"_s},
        {"key read back as a comment", u"General"_s, u";x"_s, u"x"_s},
        {"']' in the section", u"Gen]eral"_s, u"lang"_s, u"x"_s},
    };
    const QString original = u"[General]\nlang=English\n"_s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        ProfileText profile = ProfileText::parse(original);
        const Status written = profile.setValue(c.section, c.key, c.value);
        EXPECT_FALSE(written);
        EXPECT_FALSE(written.error().isEmpty());
        EXPECT_EQ(profile.toText(), original);
    }
}

/*
 * Tests contextHelpIdAt, which maps the caret or a selection in ABC text to a help topic number,
 * or to none when no single topic fits. One table drives the single test case by case.
 */
#include "editor/contexthelp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct HelpCase
{
    const char *why;
    QString text;
    int selStart;
    int selLength;
    std::optional<int> id;
};

// The topic follows the element under the caret: field letter, field value, note, comment, bar
// line and the like. Caret 0 takes the first character, and a caret at a line start takes the line
// end before it. So caret 5 in "K:D\r\nabc" gives 147, as for a note, not 112. A selection gives a
// topic only when all of it has one style. An indented field is styled as notes.
const HelpCase kHelpCases[] = {
    {"on the letters K: (field name)", u"K:D"_s, 1, 0, 112},
    {"in the value of K: (field value)", u"K:Dmaj"_s, 4, 0, 112},
    {"on the letters P:", u"P:AB"_s, 1, 0, 118},
    {"in the value of P: (teal) gives none", u"P:AB"_s, 3, 0, std::nullopt},
    {"on the letters r:", u"r:remark"_s, 1, 0, 121},
    {"in the value of r: is a comment", u"r:remark"_s, 4, 0, 140},
    {"lower-case m: and u:", u"m:~g2=gag"_s, 1, 0, 115},
    {"u: shares the topic of U:", u"u:T=!trill!"_s, 1, 0, 125},
    {"a J field has no topic", u"J:x"_s, 1, 0, std::nullopt},
    {"a double repeat :: in music has no field letter", u"ab::cd"_s, 3, 0, std::nullopt},
    {"a note", u"abc"_s, 2, 0, 147},
    {"a comment", u"ab %note"_s, 5, 0, 140},
    {"a bar line", u"ab|cd"_s, 3, 0, 141},
    {"a chord symbol", u"\"Am\"abc"_s, 2, 0, 142},
    {"a roll", u"~abc"_s, 1, 0, 143},
    {"a directive", u"%%scale 0.8"_s, 4, 0, 144},
    {"an inline field", u"ab[K:D]cd"_s, 4, 0, 145},
    {"a backslash at the line end", u"abc\\"_s, 4, 0, 146},
    {"caret at the text start takes the first character", u"K:D"_s, 0, 0, 112},
    {"caret at a line start takes the line end before it", u"K:D\r\nabc"_s, 5, 0, 147},
    {"a second-line field", u"abc\r\nK:G"_s, 6, 0, 112},
    {"an indented field is coloured as notes", u"  K:G"_s, 3, 0, 147},
    {"a selection of one style", u"abc|def"_s, 4, 3, 147},
    {"a selection over a line end between notes", u"abc\r\ndef"_s, 1, 5, 147},
    {"a selection of mixed styles gives none", u"abc|def"_s, 2, 3, std::nullopt},
    {"a selection from a field into music mixes", u"K:D\r\nabc"_s, 2, 4, std::nullopt},
};

} // namespace

TEST(ContextHelp, ChoosesTheTopicOfTheElementAtTheCaret)
{
    for (const HelpCase &c : kHelpCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(contextHelpIdAt(c.text, c.selStart, c.selLength), c.id);
    }
}

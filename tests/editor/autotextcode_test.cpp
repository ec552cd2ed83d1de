/*
 * Checks the two helpers behind AutoText codes: finding the word around a caret, and trimming a
 * selected code. The word test runs a table of cases. Besides the expected word, it checks that
 * the returned span touches the caret.
 */
#include "editor/autotextcode.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct WordCase
{
    const char *why;
    QString text;
    int caret;
    QString word;
};

// Bars, blanks, commas and the other listed delimiters end a word, while tab, closing brackets and
// quotes stay inside it. Caret 3 in "ab rf|" sits right after the blank, so the span starts there
// and gives "rf".
const WordCase kWordCases[] = {
    {"caret inside a word", u"ab rf cd"_s, 4, u"rf"_s},
    {"caret at the end of a word", u"ab rf"_s, 5, u"rf"_s},
    {"caret right after a blank takes what follows", u"ab rf|"_s, 3, u"rf"_s},
    {"a closing bracket belongs to the word", u"x abc]\r\nd"_s, 4, u"abc]"_s},
    {"tab, ) and } and a quote belong to the word", u"|a\tb)}\"c|"_s, 3, u"a\tb)}\"c"_s},
    {"each delimiter ends the word", u"|,;:.?![({w|"_s, 11, u"w"_s},
    {"line ends delimit", u"ab\r\ncd\r\nef"_s, 5, u"cd"_s},
    {"caret between two delimiters gives an empty word", u"a||b"_s, 2, u""_s},
    {"empty text", u""_s, 0, u""_s},
};

} // namespace

TEST(AutoTextCode, FindsTheWordAtTheCaret)
{
    for (const WordCase &c : kWordCases) {
        SCOPED_TRACE(c.why);
        const TextSpan span = autoTextWordAt(c.text, c.caret);
        EXPECT_EQ(c.text.mid(span.start, span.length), c.word);
        // The span must touch the caret even when it is empty. In "a||b" with caret 2, the word is
        // empty, so these two checks force start 2 and length 0.
        EXPECT_LE(span.start, c.caret);
        EXPECT_GE(span.start + span.length, c.caret);
    }
}

TEST(AutoTextCode, TrimsOnlyBlanksFromASelectedCode)
{
    // Only spaces count as blanks here, so a tab and CR LF around a code survive the trim, and a
    // code of spaces alone becomes empty.
    EXPECT_EQ(autoTextCodeOfSelection(u"  rf  "_s), u"rf"_s);
    EXPECT_EQ(autoTextCodeOfSelection(u"\trf\r\n"_s), u"\trf\r\n"_s);
    EXPECT_EQ(autoTextCodeOfSelection(u"   "_s), u""_s);
}

/*
 * Checks RegExp, a matcher whose global, multi-line and ignore-case flags are set apart from the
 * pattern. execute returns matches with start, length, value and group texts. test reports whether
 * any match exists, and replace substitutes $ references. Case tables pin line-end handling with
 * CR LF as one break, empty-match stepping, Unicode and error reporting. Two tests run over large
 * texts: one over a real collection, one for speed.
 */
#include "platform/regexp.h"

#include <algorithm>

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include "testpaths.h"

namespace {
// Bits combined with | in the case tables; makeRegExp passes each one to its setter.
enum Flag { None = 0, Global = 1, MultiLine = 2, IgnoreCase = 4 };

RegExp makeRegExp(const QString &pattern, int flags)
{
    RegExp regExp;
    regExp.setGlobal(flags & Global);
    regExp.setMultiLine(flags & MultiLine);
    regExp.setIgnoreCase(flags & IgnoreCase);
    // Here the flags are set before the pattern. FlagsSetAfterThePatternTakeEffect checks the
    // other order.
    regExp.setPattern(pattern);
    return regExp;
}

// Each match as "firstIndex:value", which shows both where and what.
QStringList describe(const QList<RegExpMatch> &matches)
{
    QStringList described;
    for (const RegExpMatch &match : matches) {
        // Because of this check, every compared match also proves that length agrees with value.
        EXPECT_EQ(match.length, match.value.size());
        described.append(QStringLiteral("%1:%2").arg(match.firstIndex).arg(match.value));
    }
    return described;
}

struct MatchCase
{
    const char *why;
    QString pattern;
    int flags;
    QString text;
    QStringList expected;
};

// Line ends may be CR LF, a lone CR or a lone LF. In multi-line mode ^ and $ fall only around the
// whole break, never between its CR and LF. Empty matches advance one position at a time, with a
// surrogate pair as one step, so x* on the two-unit emoji matches at 0 and 2.
const MatchCase kMatchCases[] = {
    {"^ after each CR LF", "^\\w+", Global | MultiLine, "ab\r\ncd\r\nef", {"0:ab", "4:cd", "8:ef"}},
    {"$ before the CR of CR LF", "\\w+$", Global | MultiLine, "ab x\r\ncd\r\n", {"3:x", "6:cd"}},
    {"lone CR and lone LF end lines too", "^\\w", Global | MultiLine, "a\rb\nc", {"0:a", "2:b", "4:c"}},
    {"a comment to its line end, CR excluded", "%.*$", Global | MultiLine, "a %c\r\nb", {"2:%c"}},
    {"backslash ending a CR LF line", "\\\\$", Global | MultiLine, "a\\\r\nb\\c\\", {"1:\\", "7:\\"}},
    {"single % comments, %% directives kept", "[^%]%[^%].*$", Global | MultiLine,
     "ab %c\r\n%%d\r\ne%f", {"2: %c", "12:e%f"}},
    {"dot takes neither CR nor LF", ".+", Global, "ab\r\ncd", {"0:ab", "4:cd"}},
    {"a PostScript block over several lines", "^%%beginps[\\d\\D\\w\\W\\s\\S]*?^%%endps",
     Global | MultiLine, "x\r\n%%beginps\r\n1 2\r\n%%endps\r\ny", {"3:%%beginps\r\n1 2\r\n%%endps"}},
    {"without multi-line $ is the very end only", "b$", None, "ab\r\n", {}},
    {"without multi-line $ at the end", "b$", None, "ab", {"1:b"}},
    {"without multi-line ^ is the start only", "^b", Global, "a\r\nb", {}},
    {"$ in a class stays a dollar", "[$]\\d", None, "cost $5$", {"5:$5"}},
    {"escaped $ stays a dollar", "\\$\\d$", None, "cost $5", {"5:$5"}},
    {"] first in a class is a member", "[]$]+$", None, "a]$", {"1:]$"}},
    {"POSIX class inside a class", "[[:digit:]$]+$", None, "x$12", {"1:$12"}},
    {"not global: first match only", "\\d", None, "a1b2", {"1:1"}},
    {"global: every match", "\\d", Global, "a1b2", {"1:1", "3:2"}},
    {"case-sensitive by default", "t:", Global, "T:x", {}},
    {"ignore case", "t:", Global | IgnoreCase, "T:x", {"0:T:"}},
    {"ignore case beyond ASCII", "é", Global | IgnoreCase, "É", {"0:É"}},
    {"\\w is ASCII only", "\\w+", Global, "café au", {"0:caf", "5:au"}},
    {"\\b sees é as a non-word character", "\\bau\\b", Global, "éau", {"1:au"}},
    {"shortest quoted strings", "\".*?\"", Global, "\"A\"B\"C\"", {"0:\"A\"", "4:\"C\""}},
    {"braces without a count are literal", "{.*?}", Global, "a{bc}d", {"1:{bc}"}},
    {"empty matches: one per position", "x*", Global, "abc", {"0:", "1:", "2:", "3:"}},
    {"after an empty match the search moves on", "a??", Global, "ab", {"0:", "1:", "2:"}},
    {"empty and non-empty matches mixed", "a*", Global, "baac", {"0:", "1:aa", "3:", "4:"}},
    {"$ never between CR and LF", "$", Global | MultiLine, "a\r\nb", {"1:", "4:"}},
    {"^ never between CR and LF", "^", Global | MultiLine, "a\r\nb", {"0:", "3:"}},
    {"a surrogate pair is one step", "x*", Global, "🎻", {"0:", "2:"}},
    {"empty pattern matches the empty text", "", Global, "", {"0:"}},
};
} // namespace

TEST(RegExp, FindsMatchesAsThePatternsExpect)
{
    for (const MatchCase &c : kMatchCases) {
        SCOPED_TRACE(c.why);
        const RegExp regExp = makeRegExp(c.pattern, c.flags);
        ASSERT_TRUE(regExp.isValid()) << regExp.errorText().toStdString();
        EXPECT_EQ(describe(regExp.execute(c.text)), c.expected);
        // test must agree with whether execute found anything.
        EXPECT_EQ(regExp.test(c.text), !c.expected.isEmpty());
    }
}

namespace {
struct SubMatchCase
{
    const char *why;
    QString pattern;
    QString text;
    QString value;
    QStringList subMatches;
};

// An unused group yields an empty string instead of being left out, so subMatches keeps one entry
// per group.
const SubMatchCase kSubMatchCases[] = {
    {"both groups take part", "(\\w+)=(\\d+)", "x=12", "x=12", {"x", "12"}},
    {"first alternative unused", "(a)|(b)", "b", "b", {"", "b"}},
    {"optional group unused", "(\\w+)=(\\d+)?", "x=", "x=", {"x", ""}},
    {"no groups", "\\d", "7", "7", {}},
};
} // namespace

TEST(RegExp, GivesOneSubMatchPerGroupEmptyWhenUnused)
{
    for (const SubMatchCase &c : kSubMatchCases) {
        SCOPED_TRACE(c.why);
        const QList<RegExpMatch> matches = makeRegExp(c.pattern, None).execute(c.text);
        ASSERT_EQ(matches.size(), 1);
        EXPECT_EQ(matches[0].value, c.value);
        EXPECT_EQ(matches[0].subMatches, c.subMatches);
    }
}

namespace {
struct ReplaceCase
{
    const char *why;
    QString pattern;
    int flags;
    QString text;
    QString replacement;
    QString expected;
};

// A $ followed by the number of a group the pattern lacks, $0, and a trailing $ are all copied
// literally. $` and $' are the text before and after the match. In the overlap case the first
// match takes "| |", so the scan resumes at the third bar and finds no second pair.
const ReplaceCase kReplaceCases[] = {
    {"groups by number", "(\\w+) (\\w+)", None, "ab cd", "$2 $1", "cd ab"},
    {"$& is the match", "\\d+", Global, "a1b22", "[$&]", "a[1]b[22]"},
    {"$$ is one dollar", "\\d", Global, "a1", "$$", "a$"},
    {"text before and after the match", "b", None, "abc", "[$`|$']", "a[a|c]c"},
    {"backslashes are literal", "b", None, "abc", "\\1\\n", "a\\1\\nc"},
    {"a group the pattern lacks stays literal", "(b)", None, "abc", "$2$1", "a$2bc"},
    {"$0 and a final $ stay literal", "b", None, "abc", "$0$", "a$0$c"},
    {"an unused group gives nothing", "(x)?b", None, "abc", "[$1]", "a[]c"},
    {"not global: first match only", "\\d", None, "1 2 3", "#", "# 2 3"},
    {"global: every match", "\\d", Global, "1 2 3", "#", "# # #"},
    {"matches do not overlap", "\\| *?\\|", Global, "| | |", "||", "|| |"},
    {"empty matches between characters", "x*", Global, "abc", "-", "-a-b-c-"},
    {"first mode word only, ignoring case", " *dor\\w*\\b", IgnoreCase, "D Dorian dorian", "dor",
     "Ddor dorian"},
    {"a removed line keeps its line end", "^r:.*$", Global | MultiLine, "a\r\nr:x\r\nb", "",
     "a\r\n\r\nb"},
    {"no match leaves the text", "z", Global, "abc", "-", "abc"},
};
} // namespace

TEST(RegExp, ReplacesWithDollarReferences)
{
    for (const ReplaceCase &c : kReplaceCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(makeRegExp(c.pattern, c.flags).replace(c.text, c.replacement), c.expected);
    }
}

namespace {
struct ErrorCase
{
    QString pattern;
    bool unclosedClass;
};

// unclosedClass marks patterns whose fault is an open '[' bracket. hasUnclosedClass must be false
// for the other errors.
const ErrorCase kErrorCases[] = {
    {"[AB", true},
    {"^.*A *[B *.*$", true},
    {"[[:alpha:]", true},
    {"(a", false},
    {"a)", false},
    {"*a", false},
    {"a\\", false},
};
} // namespace

TEST(RegExp, ReportsPatternErrorsAndMatchesNothing)
{
    for (const ErrorCase &c : kErrorCases) {
        SCOPED_TRACE(c.pattern.toStdString());
        const RegExp regExp = makeRegExp(c.pattern, Global | MultiLine);
        EXPECT_FALSE(regExp.isValid());
        EXPECT_FALSE(regExp.errorText().isEmpty());
        EXPECT_EQ(regExp.hasUnclosedClass(), c.unclosedClass);
        // An invalid pattern must behave as if it matches nothing: test is false, execute returns
        // no matches, and replace returns the text unchanged.
        EXPECT_FALSE(regExp.test("[AB (a a) a"));
        EXPECT_TRUE(regExp.execute("[AB (a a) a").isEmpty());
        EXPECT_EQ(regExp.replace("[AB (a a) a", "x"), "[AB (a a) a");
    }
}

TEST(RegExp, AValidPatternClearsTheError)
{
    // Setting a valid pattern after an invalid one must reset every part of the error state.
    RegExp regExp = makeRegExp("[AB", None);
    regExp.setPattern("\\[AB");
    EXPECT_TRUE(regExp.isValid());
    EXPECT_TRUE(regExp.errorText().isEmpty());
    EXPECT_FALSE(regExp.hasUnclosedClass());
    EXPECT_TRUE(regExp.test("x[AB"));
}

TEST(RegExp, FlagsSetAfterThePatternTakeEffect)
{
    // With no flags, "b$" fails on "B\r\nc" because of the case and because $ means the very end.
    // Ignore case alone is not enough. Multi-line lets $ sit before the CR LF, and global then
    // finds both b and B.
    RegExp regExp = makeRegExp("b$", None);
    EXPECT_FALSE(regExp.test("B\r\nc"));
    regExp.setIgnoreCase(true);
    EXPECT_FALSE(regExp.test("B\r\nc"));
    regExp.setMultiLine(true);
    EXPECT_TRUE(regExp.test("B\r\nc"));
    regExp.setGlobal(true);
    EXPECT_EQ(regExp.execute("b\r\nB").size(), 2);
}

TEST(RegExp, FindsEveryTuneStartOfARealCollection)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList files = QDir(corpusPath("nmd-original")).entryList({"*.abc"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    const RegExp tuneStart = makeRegExp("^X:.*$", Global | MultiLine);
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QString text = QString::fromUtf8(readBytes(corpusPath("nmd-original/" + file)));
        // Turns every line end into CR LF, collapsing existing CR LF first so that it is not
        // doubled. This makes the count of lines starting with X: comparable to the match count.
        text.replace("\r\n", "\n").replace('\n', "\r\n");
        const QStringList lines = text.split("\r\n");
        const qsizetype expected = std::count_if(lines.begin(), lines.end(),
                                                 [](const QString &line) { return line.startsWith("X:"); });
        const QList<RegExpMatch> matches = tuneStart.execute(text);
        ASSERT_EQ(matches.size(), expected);
        for (const RegExpMatch &match : matches) {
            const qsizetype end = match.firstIndex + match.length;
            // Each match of .*$ must stop right before a CR LF or at the end of the text, so the
            // dot never takes the CR.
            EXPECT_TRUE(end == text.size() || text.mid(end, 2) == "\r\n");
        }
    }
}

TEST(RegExp, GlobalReplaceOverAWholeCollectionEndsQuickly)
{
    // Guards against a per-match check of the whole text: 20,000 matches in
    // a 1 MB text would then take minutes.
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("|: abc def | ghi jkl :|\r\n");
    RegExp regExp;
    regExp.setPattern(QStringLiteral("\\| *?\\|"));
    regExp.setGlobal(true);
    // No two bars in the text are separated only by spaces, so the lazy pattern finds nothing.
    // Each line has three bars, so a plain bar matches 3 × 20,000 = 60,000 times.
    EXPECT_EQ(regExp.execute(text).size(), 0);
    regExp.setPattern(QStringLiteral("\\|"));
    EXPECT_EQ(regExp.execute(text).size(), 60000);
}

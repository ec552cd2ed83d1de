/*
 * Tests the ABC line classifier. classifyAbcLine splits a line into runs of AbcStyle, and
 * abcStyleAt reads the style at one position. abcLineKinds sorts a tune's lines into kinds, and
 * isAbcFieldLine tells field lines. Hand-written cases give the expected styles as one letter a
 * character. The classifier is then compared character by character with a reference regular
 * expression of the colouring's elements. The comparison runs on 20000 seeded random lines and,
 * when a corpus is present, on real tune lines.
 */
#include "editor/abclineclassifier.h"

#include "library/abclines.h"
#include "platform/regexp.h"
#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// One letter a character: n note, F field name, v field value, P part value,
// c comment, B bar, i bracket, q quoted, o ornament, d directive,
// L line continuation.
char letterOf(AbcStyle style)
{
    switch (style) {
    case AbcStyle::Note: return 'n';
    case AbcStyle::FieldName: return 'F';
    case AbcStyle::FieldValue: return 'v';
    case AbcStyle::PartValue: return 'P';
    case AbcStyle::Comment: return 'c';
    case AbcStyle::Bar: return 'B';
    case AbcStyle::Bracket: return 'i';
    case AbcStyle::Quoted: return 'q';
    case AbcStyle::Ornament: return 'o';
    case AbcStyle::Directive: return 'd';
    case AbcStyle::Continuation: return 'L';
    }
    // Reached only for a style value outside the listed cases.
    return '?';
}

// The runs as a letter a character; fails when the runs leave a gap, overlap
// or repeat a style.
std::string styleLetters(const QList<AbcStyleRun> &runs)
{
    // Besides turning runs into letters, this checks that each run starts where the last ended and
    // is not empty. It also checks that neighbours differ, so equal styles must be merged into one
    // run.
    std::string letters;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].start, qsizetype(letters.size())) << "run " << i;
        EXPECT_GT(runs[i].length, 0) << "run " << i;
        if (i > 0) {
            EXPECT_NE(runs[i].style, runs[i - 1].style) << "run " << i << " not merged";
        }
        letters.append(std::size_t(runs[i].length), letterOf(runs[i].style));
    }
    return letters;
}

struct LineCase
{
    const char *why;
    QString line;
    std::string styles;
};

// "::" matches the pattern's :: element. A second character of ':' makes it a field name of two
// characters with no value, hence FF in the middle of notes.
const LineCase kLineCases[] = {
    {"empty line", u""_s, ""},
    {"plain notes", u"abc def"_s, "nnnnnnn"},
    {"field line", u"T:Drowsy Maggie"_s, "FFvvvvvvvvvvvvv"},
    {"lower-case r is a remark", u"r:from Ann"_s, "FFcccccccc"},
    {"upper-case P is a part", u"P:AB"_s, "FFPP"},
    {"upper-case R is a plain field", u"R:reel"_s, "FFvvvv"},
    {"lower-case p is a plain field", u"p:x"_s, "FFv"},
    {"comment in a field line", u"K:D % key"_s, "FFvvccccc"},
    {"comment in an r line stays a remark", u"r:a %b"_s, "FFcccc"},
    {"comment in a P line stays a part", u"P:A %b"_s, "FFPPPP"},
    {"indented field is not a field", u" K:D"_s, "nnnn"},
    {"digit before the colon is no field", u"1:ab"_s, "nnnn"},
    {"\"::\" looks like a field name", u"ab::cd"_s, "nnFFnn"},
    {"repeats and bars", u"|:ab:|cd|]"_s, "BBnnBBnnBB"},
    {"double repeats", u":||:a:|:b"_s, "BBBBnBBBn"},
    {"thick-thin bar", u"[|ab|"_s, "BBnnB"},
    {"endings after bars", u"|1ab:|2cd"_s, "BBnnBBBnn"},
    {"endings with a bracket", u"[1ab[2c"_s, "BBnnBBn"},
    {"bracket and other digit is a note", u"[3ab]"_s, "nnnnn"},
    {"inline field", u"a[K:D]b"_s, "niiiiin"},
    {"chord in brackets", u"[CEG]2"_s, "iiiiin"},
    {"unclosed bracket", u"[CEG"_s, "nnnn"},
    {"bracket ends at the first closer", u"[ab]c]"_s, "iiiinn"},
    {"grace notes and roll", u"{ga}b~c"_s, "oooonon"},
    {"unclosed grace notes", u"{ga"_s, "nnn"},
    {"tuplet marks 2 to 8 only", u"(3abc(9de"_s, "BBnnnnnnn"},
    {"quoted chord", u"\"Am\"A"_s, "qqqqn"},
    {"bar inside quotes is quoted", u"\"A|B\"c"_s, "qqqqqn"},
    {"unclosed quote", u"\"Am A"_s, "nnnnn"},
    {"comment after music", u"ab|c % x|y"_s, "nnBnnccccc"},
    {"directive line", u"%%MIDI program 1"_s, "dddddddddddddddd"},
    {"two percent signs after music", u"ab %%x"_s, "nnnddd"},
    {"comment line", u"% tune"_s, "cccccc"},
    {"backslash at the line end", u"abc\\"_s, "nnnL"},
    {"backslash elsewhere", u"a\\bc"_s, "nnnn"},
    {"backslash inside a comment", u"a %b\\"_s, "nnccc"},
};

} // namespace

TEST(AbcLineClassifier, StylesEachElementOfALine)
{
    for (const LineCase &c : kLineCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(styleLetters(classifyAbcLine(c.line)), c.styles);
    }
}

TEST(AbcLineClassifier, TellsTheStyleAtAPosition)
{
    const QString line = u"K:D % key"_s;
    // Positions before 0 or at the line's end are outside it and read as Note.
    EXPECT_EQ(abcStyleAt(line, 0), AbcStyle::FieldName);
    EXPECT_EQ(abcStyleAt(line, 2), AbcStyle::FieldValue);
    EXPECT_EQ(abcStyleAt(line, 6), AbcStyle::Comment);
    EXPECT_EQ(abcStyleAt(line, -1), AbcStyle::Note);
    EXPECT_EQ(abcStyleAt(line, line.size()), AbcStyle::Note);
}

namespace {

// The colouring's elements written as one regular expression, whose
// alternatives are tried in order at each position.
const QString kElementPattern = QStringLiteral(
    R"(^[a-zA-Z]:.*$|\[1|\[2|\|1|:\|2|::|:\|\|:|:\|:|\|:|:\||\[\||\|\]|\||~|\[\D.*?\]|{.*?}|".*?"|)"
    R"(\([2-8]|^%%.*$|\\$|%.*$)");

// Styles a line from the expression's matches with the same rules of
// first and second character, as letters of styleLetters.
std::string stylesFromPattern(const QString &line, const RegExp &elements)
{
    // Characters that no element matches stay notes.
    std::string letters(std::size_t(line.size()), 'n');
    const auto fill = [&](qsizetype from, qsizetype to, char letter) {
        // The end is clamped because a comment found inside a field fills to the line's end, which
        // can lie beyond the match.
        std::fill(letters.begin() + from, letters.begin() + std::min(to, line.size()), letter);
    };
    for (const RegExpMatch &match : elements.execute(line)) {
        const QString &value = match.value;
        const qsizetype start = match.firstIndex;
        const qsizetype end = start + match.length;
        // Every alternative matches at least one character, so value[0] exists.
        const QChar first = value[0];
        const QChar second = value.size() > 1 ? value[1] : QChar();
        // A colon second means a field, unless the first character is |. r values read as a remark
        // and P values as a part. Any other field switches to a comment at its first %.
        if (second == u':' && first != u'|') {
            fill(start, start + 2, 'F');
            fill(start + 2, end, first == u'r' ? 'c' : first == u'P' ? 'P' : 'v');
            if (first != u'r' && first != u'P' && value.contains(u'%'))
                fill(start + value.indexOf(u'%'), line.size(), 'c');
        } else if (first == u'|' || first == u':' || first == u'(') {
            fill(start, end, 'B');
        } else if (first == u'[') {
            // [1, [2 and [| are bars; any other bracketed run is an inline bracket.
            fill(start, end, (second == u'|' || second == u'1' || second == u'2') ? 'B' : 'i');
        } else if (first == u'"') {
            fill(start, end, 'q');
        } else if (first == u'~' || first == u'{') {
            fill(start, end, 'o');
        } else if (first == u'%') {
            // A % match is a directive whenever its second character is also %, wherever it
            // starts. That is why "ab %%x" ends in ddd.
            fill(start, end, second == u'%' ? 'd' : 'c');
        } else if (value.endsWith(u'\\')) {
            // Only the \\$ alternative can end in a backslash, since the comment alternatives are
            // handled above it.
            fill(start, end, 'L');
        }
    }
    return letters;
}

QStringList corpusLines()
{
    QStringList lines;
    // The corpus files are split on CR LF, LF and lone CR, so each element holds a single line.
    QDirIterator files(corpusPath(), {u"*.abc"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(QRegularExpression(u"\r\n|\n|\r"_s));
    }
    return lines;
}

// Short lines of the characters that start or end elements, so that every
// pairing and nesting of them turns up.
QStringList jumbledLines()
{
    // The alphabet holds the characters that open or close elements, plus a few letters, so random
    // lines hit every pairing.
    const QString alphabet = u"[]|:12(39{}\"%~\\ aKrP"_s;
    // The fixed seed gives the same 20000 lines each run. Lengths run from 0 to 11.
    QRandomGenerator random(7);
    QStringList lines;
    for (int i = 0; i < 20000; ++i) {
        QString line;
        for (int length = random.bounded(12); length > 0; --length)
            line += alphabet[random.bounded(int(alphabet.size()))];
        lines += line;
    }
    return lines;
}

} // namespace

namespace {

void expectAgreementWithTheElementPattern(const QStringList &lines)
{
    RegExp elements;
    // Global matching makes execute give every match along the line in order.
    elements.setGlobal(true);
    elements.setMultiLine(true);
    elements.setPattern(kElementPattern);
    ASSERT_TRUE(elements.isValid()) << elements.errorText().toStdString();
    for (const QString &line : lines) {
        SCOPED_TRACE(line.toStdString());
        // ASSERT stops at the first line that disagrees instead of reporting thousands.
        ASSERT_EQ(styleLetters(classifyAbcLine(line)), stylesFromPattern(line, elements));
    }
}

} // namespace

TEST(AbcLineClassifier, AgreesWithTheElementPatternOnJumbledLines)
{
    expectAgreementWithTheElementPattern(jumbledLines());
}

TEST(AbcLineClassifier, AgreesWithTheElementPatternOnRealLines)
{
    // The test is skipped when no corpus is available.
    SKIP_WITHOUT_CORPUS();
    const QStringList real = corpusLines();
    // Fewer than 10000 lines would mean the corpus was not really read.
    ASSERT_GT(real.size(), 10000);
    expectAgreementWithTheElementPattern(real);
}

// A field's continuation belongs to the field, whatever it holds: the tools
// must not rewrite it as music.
TEST(AbcLineKinds, MusicIsToldFromFieldsCommentsContinuationsAndBlocks)
{
    using K = AbcLineKind;
    const QStringList lines = {
        u""_s,           u"  "_s,         u"T:1"_s,         u"w:la ~ la"_s,      u"%%score {RH LH}"_s,
        u"%comment"_s,   u"+:more words"_s, u"|:abc def:|"_s, u"::abc"_s,          u"  abc"_s,
        u"N:first half \\"_s, u"second half."_s, u"+:more"_s, u"abc"_s,        u"w:la \\"_s,
        u"  la :: \\ "_s, u""_s,         u"\tla"_s,        u"W:a \\"_s,       u"K:G"_s,
        u"abc \\"_s,    u"def"_s,        u"r:x \\"_s,      u"%c"_s,             u"def"_s,
        u"%%beginps"_s,  u"/x 1 def"_s,   u"abc"_s,         u"%%endps"_s,        u"[K:D] abc"_s,
        u"%%begintext"_s, u"T:not a title"_s, u"%%endtext"_s, u"%%beginsvg"_s,    u"abc"_s,
    };
    const QList<AbcLineKind> kinds = {
        K::Empty,      K::Empty,     K::Field,     K::Field,     K::Directive,
        K::Comment,    K::Continuation, K::Music,  K::Music,     K::Music,
        K::Field,      K::Continuation, K::Continuation, K::Music, K::Field,
        K::Continuation, K::Empty,   K::Music,     K::Field,     K::Field,
        K::Music,      K::Music,     K::Field,     K::Comment,   K::Music,
        K::Directive,  K::Block,     K::Block,     K::Directive, K::Music,
        K::Directive,  K::Block,     K::Directive, K::Directive, K::Music,
    };
    // Because the closing %%beginsvg has no end line, the abc after it stays music.
    EXPECT_EQ(abcLineKinds(lines), kinds) << "the last %%beginsvg has no end and starts no block";
}

// abcm2ps reads no music in the text after a tune's ending empty line, nor in
// a line of its header that is no field: the tools must not rewrite them.
TEST(AbcLineKinds, FreeTextIsNoMusicFieldOrContinuation)
{
    using K = AbcLineKind;
    // A non-field line in the header, everything after the tune's empty line, and a field's
    // continuation there are all Text. Such text lasts until X:2 opens the next tune.
    const QStringList lines = {
        u"X:1"_s, u"T:t"_s, u"  a stray text line"_s, u"K:G"_s, u"GABc|"_s, u"W:first verse"_s, u""_s,
        u"W:second verse"_s, u"Thanks for playing | these tunes"_s, u"% comment"_s, u"%%begintext"_s, u"text"_s,
        u"%%endtext"_s, u""_s, u"N:note \\"_s, u"more"_s, u"X:2"_s, u"K:D"_s, u"def|"_s,
    };
    const QList<AbcLineKind> kinds = {
        K::Field, K::Field, K::Text, K::Field, K::Music, K::Field, K::Empty,
        K::Text, K::Text, K::Comment, K::Directive, K::Block,
        K::Directive, K::Empty, K::Text, K::Text, K::Field, K::Field, K::Music,
    };
    EXPECT_EQ(abcLineKinds(lines), kinds);
}

TEST(AbcLineKinds, AFieldLineIsALetterAndAColonAsTheColouringSeesIt)
{
    // Each of these lines counts as a field line and also starts with a field-name run, so the two
    // functions agree on what a field is.
    for (const QString &line : {u"T:x"_s, u"w:"_s, u"K:G"_s}) {
        EXPECT_TRUE(isAbcFieldLine(line));
        EXPECT_EQ(classifyAbcLine(line).first().style, AbcStyle::FieldName);
    }
    // |:, 1:, a lone letter and +: are not field lines, though +: lines count as continuations in
    // abcLineKinds.
    for (const QString &line : {u"|:"_s, u"1:"_s, u"T"_s, u"+:"_s})
        EXPECT_FALSE(isAbcFieldLine(line));
}

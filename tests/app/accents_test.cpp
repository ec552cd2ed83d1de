#include "app/accents.h"

#include "testpaths.h"

#include <QDirIterator>
#include <QList>
#include <QStringDecoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One row: an accented letter and the mnemonic that stands for it, backslash included.
struct ExpectedMnemonic
{
    QChar letter;
    QString mnemonic;
};

// Built from the accent marks and Unicode decompositions rather than from
// the product's table, so a wrong or missing row shows.
QList<ExpectedMnemonic> expectedMnemonics()
{
    const struct
    {
        QChar mark;
        QString letters;
    } marks[] = {
        {u'`', u"àÀèÈìÌòÒùÙ"_s},
        {u'\'', u"áÁéÉíÍóÓúÚýÝ"_s},
        {u'^', u"âÂêÊîÎôÔûÛ"_s},
        {u'~', u"ãÃñÑõÕ"_s},
        {u'"', u"äÄëËïÏöÖüÜÿ"_s},
        {u'o', u"åÅ"_s},
        {u',', u"çÇ"_s},
    };
    QList<ExpectedMnemonic> rows;
    for (const auto &mark : marks) {
        // The first character of a letter's decomposition is its base letter, so 'é' gives "\'e"
        // and 'Å' gives "\oA".
        for (const QChar letter : mark.letters)
            rows.append({letter, u'\\' + mark.mark + letter.decomposition().at(0)});
    }
    // These five letters do not decompose into a letter and a mark, so their mnemonics are written
    // out.
    rows.append({u'ø', u"\\/o"_s});
    rows.append({u'Ø', u"\\/O"_s});
    rows.append({u'æ', u"\\ae"_s});
    rows.append({u'Æ', u"\\AE"_s});
    rows.append({u'ß', u"\\ss"_s});
    return rows;
}

TEST(AccentMnemonics, EveryRowConvertsBothWays)
{
    const QList<ExpectedMnemonic> rows = expectedMnemonics();
    // The marks give 53 letters (10, 12, 10, 6, 11, 2 and 2), and the five written out make 58,
    // the same maximum the progress report uses.
    ASSERT_EQ(rows.size(), 58);
    for (const ExpectedMnemonic &row : rows) {
        SCOPED_TRACE(QString(row.letter).toStdString());
        // The "T:x…y" frame puts each mnemonic inside a field line with letters on both sides, so
        // a conversion that works only at a line's start or end fails here.
        const QString abc = u"T:x"_s + row.mnemonic + u'y';
        const QString text = u"T:x"_s + row.letter + u'y';
        EXPECT_EQ(ConvAbcToAccents(abc), text);
        EXPECT_EQ(ConvAccentsToAbc(text), abc);
    }
}

TEST(AccentMnemonics, LettersWithoutARowStay)
{
    QString others = u"ðÐþÞŸłŁőŒ€"_s;
    // Adds the Latin-1 symbols U+00A0 to U+00BF but leaves out ©, which the encoder writes as
    // "(C)".
    for (char16_t code = 0xA0; code <= 0xBF; ++code) {
        if (code != u'©')
            others += QChar(code);
    }
    EXPECT_EQ(ConvAccentsToAbc(others), others);
    EXPECT_EQ(ConvAbcToAccents(others), others);
}

struct ConversionCase
{
    const char *why;
    QString text;
    QString result;
};

const ConversionCase kDecodeCases[] = {
    {"mnemonic at the end of the text", u"T:Caf\\'e"_s, u"T:Café"_s},
    {"capital", u"\\'E"_s, u"É"_s},
    {"two-letter mnemonics", u"\\AE\\ae\\ss"_s, u"Ææß"_s},
    {"no acute row for c", u"\\'c"_s, u"\\'c"_s},
    {"escaped backslash stays", u"a\\\\b"_s, u"a\\\\b"_s},
    {"escaped backslash before a mark is no mnemonic", u"\\\\'e"_s, u"\\\\'e"_s},
    {"escaped backslash, then a mnemonic", u"\\\\\\'e"_s, u"\\\\é"_s},
    {"backslash before a letter", u"\\é"_s, u"\\é"_s},
    {"mnemonic cut by the end", u"x\\'"_s, u"x\\'"_s},
    {"PostScript block with CR LF",
     u"%%beginps\r\n/a (\\'e\\\\) def\r\n%%endps \\'e\r\nT:\\'e"_s,
     u"%%beginps\r\n/a (\\'e\\\\) def\r\n%%endps \\'e\r\nT:é"_s},
    {"PostScript block with LF", u"%%beginps\n\\'e\n%%endps\n\\'e"_s, u"%%beginps\n\\'e\n%%endps\né"_s},
    {"block without an end runs to the end", u"\\'a\n%%beginps\n\\'e\n\\'i"_s, u"á\n%%beginps\n\\'e\n\\'i"_s},
    {"%%beginps inside a line starts no block", u"T:%%beginps \\'e"_s, u"T:%%beginps é"_s},
    {"PostScript line", u"%%postscript /bs {(\\\\) show} def"_s, u"%%postscript /bs {(\\\\) show} def"_s},
    {"(C) stays", u"(C)"_s, u"(C)"_s},
};

TEST(AccentMnemonics, Decodes)
{
    for (const ConversionCase &c : kDecodeCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ConvAbcToAccents(c.text), c.result);
    }
}

const ConversionCase kEncodeCases[] = {
    {"letter", u"T:Café"_s, u"T:Caf\\'e"_s},
    {"backslash is not doubled", u"a\\b"_s, u"a\\b"_s},
    {"escaped backslash stays", u"a\\\\b"_s, u"a\\\\b"_s},
    {"letter after a backslash stays", u"\\é"_s, u"\\é"_s},
    {"letter after an escaped backslash", u"\\\\é"_s, u"\\\\\\'e"_s},
    {"copyright sign", u"© 2024"_s, u"(C) 2024"_s},
    {"PostScript block", u"%%beginps\r\n(é\\\\) show\r\n%%endps\r\né"_s, u"%%beginps\r\n(é\\\\) show\r\n%%endps\r\n\\'e"_s},
    {"PostScript line", u"%%postscript /bs {(\\\\) show} def"_s, u"%%postscript /bs {(\\\\) show} def"_s},
};

TEST(AccentMnemonics, Encodes)
{
    for (const ConversionCase &c : kEncodeCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ConvAccentsToAbc(c.text), c.result);
    }
}

// Decoding is idempotent, and encoding then decoding gives back any text the
// decoder made (with "©" read back as "(C)").
void expectRoundTrips(const QString &text)
{
    const QString decoded = ConvAbcToAccents(text);
    EXPECT_EQ(ConvAbcToAccents(decoded), decoded);
    // Encoding writes © as "(C)", and decoding leaves "(C)" as it is, so the round trip expects
    // "(C)" where © was.
    QString expected = decoded;
    expected.replace(u'©', u"(C)"_s);
    EXPECT_EQ(ConvAbcToAccents(ConvAccentsToAbc(decoded)), expected);
}

TEST(AccentMnemonics, RoundTripsTrickyTexts)
{
    const QString texts[] = {
        u""_s,
        u"\\"_s,
        u"\\\\"_s,
        u"\\\\\\"_s,
        u"\\\\'e\\'e\\\\\\'e"_s,
        u"\\é\\\\é\\\\\\é"_s,
        u"\\'\\'e"_s,
        u"\\\"\\'e\\oå\\a\\ae\\s\\ss"_s,
        u"é\\"_s,
        u"\\\r\n%%beginps\r\n(é\\'e\\\\)\r\n%%endps\r\n\\'e"_s,
        u"%%beginps\r\né"_s,
        u"%%endps\r\n\\'e é"_s,
        u"© \\© \\\\©"_s,
        u"w:Ça va, l'été à Århus\\\\"_s,
    };
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        expectRoundTrips(text);
    }
}

// Valid UTF-8 as UTF-8, anything else byte for byte.
QString readAbcFile(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // A file that is not valid UTF-8 is read as Latin-1, one character per byte, so every byte
    // still reaches the conversions.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

TEST(AccentMnemonics, RoundTripsEveryCorpusFile)
{
    SKIP_WITHOUT_CORPUS();
    QDirIterator files(corpusPath(), {u"*.abc"_s}, QDir::Files, QDirIterator::Subdirectories);
    int fileCount = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        SCOPED_TRACE(path.toStdString());
        expectRoundTrips(readAbcFile(path));
        ++fileCount;
    }
    // Without this check, a run that found no .abc files would pass without testing anything.
    EXPECT_GT(fileCount, 0);
}

using Conversion = QString (*)(const QString &, const ProgressReport &);

QList<int> progressValues(Conversion convert, const QString &text)
{
    QList<int> values;
    // The report is called as (value, maximum), and every call must give 58, the number of rows.
    convert(text, [&values](int value, int maximum) {
        EXPECT_EQ(maximum, 58);
        values.append(value);
    });
    return values;
}

TEST(AccentMnemonics, ProgressRisesToItsMaximum)
{
    // Both an empty text and a long one must report a full run from 0 to 58.
    const QString texts[] = {QString(), QString(1000, u'x')};
    for (const Conversion convert : {&ConvAbcToAccents, &ConvAccentsToAbc}) {
        for (const QString &text : texts) {
            const QList<int> values = progressValues(convert, text);
            ASSERT_FALSE(values.isEmpty());
            EXPECT_EQ(values.first(), 0);
            EXPECT_EQ(values.last(), 58);
            // Progress values may repeat, but they never fall.
            EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
        }
    }
    // Called with the text alone, the conversion must still work.
    EXPECT_EQ(ConvAbcToAccents(u"\\'e"_s), u"é"_s) << "a null report is allowed";
}

} // namespace

/*
 * Checks two charset helpers against tables of cases. fileCharsetFromHeader is expected to read
 * only the first "%%abc-charset" line of a header and give "latin1" or "latin2" for ISO 8859-1 and
 * 8859-2 spellings. ConvLatin2ToAscii is expected to turn Latin-2 letters into plain ones only
 * when the charset is exactly "latin2". Each row carries a reason that SCOPED_TRACE prints when
 * that row fails, so one loop covers every row.
 */
#include "app/charsets.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct HeaderCase
{
    const char *why;
    QString header;
    QString charset;
};

// Rows that expect an empty result cover text that is not a usable declaration. Longer part
// numbers such as 8859-15 must not match on their 8859-1 prefix, the bare name "latin2" is not
// recognised, and a line with a leading blank is not read.
const HeaderCase kHeaderCases[] = {
    {"ISO 8859-2", u"%abc-2.1\r\n%%abc-charset iso-8859-2\r\n"_s, u"latin2"_s},
    {"upper case with blanks", u"%%abc-charset ISO 8859-1\r\n"_s, u"latin1"_s},
    {"ISO Latin names", u"%%abc-charset ISO-Latin-2\r\n"_s, u"latin2"_s},
    {"8859-15 contains 8859-1", u"%%abc-charset iso-8859-15\r\n"_s, u""_s},
    {"8859-10 contains 8859-1", u"%%abc-charset iso-8859-10\r\n"_s, u""_s},
    {"8859-13 contains 8859-1", u"%%abc-charset iso-8859-13\r\n"_s, u""_s},
    {"other ISO part", u"%%abc-charset iso-8859-3\r\n"_s, u""_s},
    {"latin2 without iso", u"%%abc-charset latin2\r\n"_s, u""_s},
    {"UTF-8", u"%%abc-charset utf-8\r\n"_s, u""_s},
    {"no declaration", u"%abc\r\n%%pagewidth 21cm\r\n"_s, u""_s},
    {"empty header", u""_s, u""_s},
    {"only the first declaration counts", u"%%abc-charset iso-8859-1\r\n%%abc-charset iso-8859-2\r\n"_s, u"latin1"_s},
    {"not at the line start", u" %%abc-charset iso-8859-2\r\n"_s, u""_s},
    {"LF line ends", u"%abc\n%%abc-charset iso-8859-2\n"_s, u"latin2"_s},
};

TEST(Charsets, ReadsTheFirstDeclarationOfTheHeader)
{
    // SCOPED_TRACE adds c.why to any failure in this iteration, naming the row without stopping
    // the loop.
    for (const HeaderCase &c : kHeaderCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fileCharsetFromHeader(c.header), c.charset);
    }
}

// Bytes as the program reads a file that is not UTF-8: Windows-1252. Only the
// two bytes of 0x80–0x9F used below need their own mapping.
QString asWindows1252(const QByteArray &bytes)
{
    // fromLatin1 maps every byte to the code point of the same value, so byte 0x9A becomes U+009A;
    // the next line swaps the two code points this test uses for the letters Windows-1252 puts
    // there.
    QString text = QString::fromLatin1(bytes);
    text.replace(QChar(0x9A), u'š').replace(QChar(0x9E), u'ž');
    return text;
}

struct Latin2Case
{
    const char *why;
    QByteArray latin2Bytes;
    QString result;
};

// Rows whose letters have no plain form, or are shared with ISO 8859-1, expect the text back
// exactly as asWindows1252 reads it, untouched by the conversion.
const Latin2Case kLatin2Cases[] = {
    {"Łódź: ó is shared with ISO 8859-1", "\xA3\xF3" "d\xBC", u"Lódz"_s},
    {"capitals", "\xA1\xC3\xC6\xC8\xCF\xCA\xCC\xA3\xC5\xD1\xD2\xC0\xD8\xA6\xA9\xAA\xAB\xD9\xDB\xAC\xAE\xAF",
     u"AACCDEELLNNRRSSSTUUZZZ"_s},
    {"small letters", "\xB1\xE3\xE6\xE8\xEF\xEA\xEC\xE5\xF1\xF2\xE0\xF8\xB6\xB9\xBA\xBB\xFE\xF9\xFB\xBC\xBE\xBF",
     u"aaccdeelnnrrsssttuuzzz"_s},
    {"s and z of the Central European code page", "\x9A\x9E", u"sz"_s},
    {"breve and dot above", "a\xA2" "b\xFF", u"a b'"_s},
    {"letters without a plain row stay", "\xB3\xA5\xB5\xD5\xF5\xD0\xF0\xDE", u"³¥µÕõÐðÞ"_s},
    {"letters shared with ISO 8859-1 stay", "\xC9\xDC\xC1\xC4\xC7\xCD\xD3\xD6\xDA\xDF\xE9\xFC", u"ÉÜÁÄÇÍÓÖÚßéü"_s},
};

TEST(Charsets, Latin2LettersBecomePlain)
{
    for (const Latin2Case &c : kLatin2Cases) {
        SCOPED_TRACE(c.why);
        // The charset passed is the exact lower-case "latin2", the one value under which the
        // conversion is expected to run.
        EXPECT_EQ(ConvLatin2ToAscii(asWindows1252(c.latin2Bytes), u"latin2"_s), c.result);
    }
}

TEST(Charsets, OnlyLatin2Converts)
{
    // The text mixes Latin-2 letters with a Windows-1252 š, so any conversion at all would change
    // it.
    const QString text = asWindows1252("\xA3\xF3" "d\xBC \x9A");
    // "Latin2" with a capital shows that the charset match is case-sensitive; with each of these
    // three values the text must come back unchanged.
    for (const QString &charset : {u"latin1"_s, u""_s, u"Latin2"_s}) {
        SCOPED_TRACE(charset.toStdString());
        EXPECT_EQ(ConvLatin2ToAscii(text, charset), text);
    }
}

} // namespace

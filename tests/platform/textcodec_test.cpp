/*
 * Checks that decodeText picks the encoding from the bytes themselves, UTF-8 with or without BOM
 * when they are valid UTF-8 and Windows-1252 otherwise, and that encodeText writes the same bytes
 * back. encodeText must also refuse text its encoding cannot hold, with an error naming the
 * character and where it stands.
 */
#include "platform/textcodec.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct DecodeCase
{
    const char *why;
    QByteArray bytes;
    TextEncoding encoding;
    QString text;
};

// Invalid UTF-8 of any kind, a cut sequence, an overlong form or an encoded surrogate, sends the
// whole input to Windows-1252, one character per byte; 0x82 becomes U+201A and 0x80 becomes
// U+20AC.
const DecodeCase kDecodeCases[] = {
    {"empty file", "", TextEncoding::Utf8, ""},
    {"plain ASCII", "X:1\r\nT:Reel\r\n", TextEncoding::Utf8, "X:1\r\nT:Reel\r\n"},
    {"accent in UTF-8", "T:Caf\xC3\xA9", TextEncoding::Utf8, u"T:Café"_s},
    {"BOM is not part of the text", "\xEF\xBB\xBFT:Caf\xC3\xA9", TextEncoding::Utf8WithBom, u"T:Café"_s},
    {"a second BOM is text", "\xEF\xBB\xBF\xEF\xBB\xBFx", TextEncoding::Utf8WithBom, u"\uFEFFx"_s},
    {"accent in Windows-1252", "T:Caf\xE9", TextEncoding::Windows1252, u"T:Café"_s},
    {"UTF-8 sequence cut at the end", "abc\xE2\x82", TextEncoding::Windows1252, u"abcâ\u201A"_s},
    {"overlong NUL is not UTF-8", QByteArray("\xC0\x80", 2), TextEncoding::Windows1252, u"À\u20AC"_s},
    {"encoded surrogate is not UTF-8", "\xED\xA0\x80", TextEncoding::Windows1252, u"í\u00A0\u20AC"_s},
    {"unassigned bytes keep their number", "\x81\x8D\x8F\x90\x9D", TextEncoding::Windows1252,
     u"\u0081\u008D\u008F\u0090\u009D"_s},
    {"NUL byte in UTF-8", QByteArray("a\0b", 3), TextEncoding::Utf8, QStringView(u"a\0b", 3).toString()},
};

} // namespace

TEST(TextCodec, DecodesByContentAndEncodesTheSameBytesBack)
{
    for (const DecodeCase &c : kDecodeCases) {
        SCOPED_TRACE(c.why);
        const DecodedText decoded = decodeText(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, c.text);
        // Encoding with the detected encoding must restore the input exactly, BOM and NUL bytes
        // included.
        const Result<QByteArray> encoded = encodeText(decoded.text, decoded.encoding);
        ASSERT_TRUE(encoded) << encoded.error().toStdString();
        EXPECT_EQ(*encoded, c.bytes);
    }
}

TEST(TextCodec, EveryByteRoundTripsThroughWindows1252)
{
    QByteArray allBytes;
    for (int byte = 0; byte < 256; ++byte)
        allBytes.append(char(byte));

    const DecodedText decoded = decodeText(allBytes);
    ASSERT_EQ(decoded.encoding, TextEncoding::Windows1252);
    // One character per byte; the bytes Windows-1252 leaves unassigned map to code points of the
    // same number, so all 256 come back.
    ASSERT_EQ(decoded.text.size(), 256);
    EXPECT_EQ(decoded.text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(decoded.text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(decoded.text.at(0xE9), QChar(0x00E9));

    const Result<QByteArray> encoded = encodeText(decoded.text, TextEncoding::Windows1252);
    ASSERT_TRUE(encoded) << encoded.error().toStdString();
    EXPECT_EQ(*encoded, allBytes);
}

TEST(TextCodec, Utf8WithBomWritesTheBom)
{
    EXPECT_EQ(*encodeText(u"é"_s, TextEncoding::Utf8WithBom), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
}

namespace {

struct RefusalCase
{
    const char *why;
    QString text;
    TextEncoding encoding;
    QStringList named;
};

const RefusalCase kRefusalCases[] = {
    {"Greek letter after three kinds of line end", u"a\r\nb\nc\rdΩ"_s, TextEncoding::Windows1252,
     {u"\"Ω\""_s, "U+03A9", "line 4, column 2", "Windows-1252"}},
    {"character outside the basic plane", u"T:Reel 🎻"_s, TextEncoding::Windows1252,
     {u"\"🎻\""_s, "U+1F3BB", "line 1, column 8"}},
    {"unpaired surrogate", u"ab"_s + QChar(0xD800), TextEncoding::Utf8,
     {"U+D800", "line 1, column 3", "UTF-8"}},
};

} // namespace

TEST(TextCodec, RefusesACharacterTheEncodingCannotHoldAndNamesIt)
{
    for (const RefusalCase &c : kRefusalCases) {
        SCOPED_TRACE(c.why);
        const Result<QByteArray> encoded = encodeText(c.text, c.encoding);
        ASSERT_FALSE(encoded);
        for (const QString &part : c.named)
            EXPECT_TRUE(encoded.error().contains(part)) << encoded.error().toStdString();
    }
}

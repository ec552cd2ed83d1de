/*
 * Tests ConvHtmlToText and ConvTextToHtml on tables of cases and with one round trip. Decoding is
 * expected to accept only entity names in their usual case and plain decimal codes, and only for
 * the reserved characters and code points 160 to 255; anything else stays as written. Encoding is
 * expected to turn those reserved characters, apart from the apostrophe, and every character from
 * 160 to 255 into named entities.
 */
#include "app/htmlconversions.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ConversionCase
{
    const char *why;
    QString text;
    QString result;
};

const ConversionCase kDecodeCases[] = {
    {"reserved characters, named and decimal",
     u"&quot;&#34;&amp;&#38;&lt;&#60;&gt;&#62;"_s, u"\"\"&&<<>>"_s},
    {"no-break space", u"a&nbsp;b&#160;c"_s, u"a\u00A0b\u00A0c"_s},
    {"first and last Latin-1 names", u"&iexcl;&yuml;&#161;&#255;"_s, u"¡ÿ¡ÿ"_s},
    {"letters", u"&eacute;&#233;&AElig;&ETH;&THORN;&szlig;"_s, u"ééÆÐÞß"_s},
    {"an escaped ampersand is decoded once", u"&amp;lt; &amp;quot; &#38;eacute;"_s, u"&lt; &quot; &eacute;"_s},
    {"other case stays", u"&EACUTE;&Amp;"_s, u"&EACUTE;&Amp;"_s},
    {"hexadecimal and leading zeros stay", u"&#xE9;&#0233;"_s, u"&#xE9;&#0233;"_s},
    {"unknown names and codes stay", u"&euro;&#8364;&#33;"_s, u"&euro;&#8364;&#33;"_s},
    {"tags stay", u"<b>R&eacute;el</b>"_s, u"<b>Réel</b>"_s},
    {"ampersands that start no reference", u"A & B &; AT&T; &&amp; &eacute"_s, u"A & B &; AT&T; && &eacute"_s},
};

TEST(HtmlConversions, DecodesKnownReferencesOnly)
{
    for (const ConversionCase &c : kDecodeCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ConvHtmlToText(c.text), c.result);
    }
}

const ConversionCase kEncodeCases[] = {
    {"reserved characters", u"<a href=\"x\">R&B</a>"_s, u"&lt;a href=&quot;x&quot;&gt;R&amp;B&lt;/a&gt;"_s},
    {"no-break space", u"a\u00A0b"_s, u"a&nbsp;b"_s},
    {"Latin-1 signs and letters", u"¡©é×ÿ"_s, u"&iexcl;&copy;&eacute;&times;&yuml;"_s},
    {"apostrophes and line ends stay", u"l'air\r\n"_s, u"l'air\r\n"_s},
    {"characters above 255 stay", u"€ŒŸ"_s, u"€ŒŸ"_s},
};

TEST(HtmlConversions, EncodesReservedAndLatin1Characters)
{
    for (const ConversionCase &c : kEncodeCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ConvTextToHtml(c.text), c.result);
    }
}

TEST(HtmlConversions, EveryEntityDecodesToWhatItEncodes)
{
    QString characters = u"\"&<>"_s;
    // Covers the four reserved characters and every code point from 160 to 255. Each must encode
    // to one &name; entity and come back from both that entity and its decimal form.
    for (char16_t code = 160; code <= 255; ++code)
        characters += QChar(code);
    for (const QChar c : characters) {
        SCOPED_TRACE(int(c.unicode()));
        const QString entity = ConvTextToHtml(c);
        EXPECT_TRUE(entity.startsWith(u'&') && entity.endsWith(u';')) << entity.toStdString();
        EXPECT_EQ(ConvHtmlToText(entity), QString(c));
        EXPECT_EQ(ConvHtmlToText(u"&#"_s + QString::number(c.unicode()) + u';'), QString(c));
    }
}

} // namespace

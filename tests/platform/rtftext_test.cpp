/*
 * Checks that fragmentFromRtf turns RTF into a QTextDocumentFragment with the expected text and
 * character formats, that rtfFromFragment writes RTF which reads back to the same text and
 * formats, and that isRtf recognises RTF by how it opens. Formats are read through formatAt, which
 * copies a fragment into a scratch document.
 */
#include "platform/rtftext.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Copies the fragment into a fresh document and returns the format of the character at the given
// position, counted from the start of the fragment's text.
QTextCharFormat formatAt(const QTextDocumentFragment &fragment, int position)
{
    QTextDocument document;
    QTextCursor(&document).insertFragment(fragment);
    QTextCursor cursor(&document);
    // charFormat gives the format of the character just before the cursor, so position 0 puts the
    // cursor at 1 and reads the first character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

} // namespace

TEST(RtfText, ReadsTextParagraphsAndEscapes)
{
    const struct
    {
        const char *why;
        QString rtf;
        QString text;
    } cases[] = {
        {"plain words", u"{\\rtf1\\ansi abc}"_s, u"abc"_s},
        {"paragraphs and line breaks", u"{\\rtf1 ab\\par\r\ncd\\line ef}"_s, u"ab\ncd\nef"_s},
        {"escaped braces and backslash", u"{\\rtf1 \\{a\\}\\\\}"_s, u"{a}\\"_s},
        {"Windows-1252 bytes", u"{\\rtf1 caf\\'e9 \\'80}"_s, u"caf\u00e9 \u20ac"_s},
        {"Unicode with its replacement skipped", u"{\\rtf1 \\u9838?x\\u-3?y}"_s, u"\u266ex\ufffdy"_s},
        {"tabs", u"{\\rtf1 a\\tab b}"_s, u"a\tb"_s},
        {"font and colour tables are not text",
         u"{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}{\\f1 Courier;}}{\\colortbl ;\\red255\\green0\\blue0;}x}"_s, u"x"_s},
        {"skipped destinations", u"{\\rtf1{\\*\\generator Wr;}{\\info{\\title t}}abc}"_s, u"abc"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fragmentFromRtf(c.rtf).toPlainText(), c.text);
    }
}

TEST(RtfText, ReadsFontsColoursAndStyles)
{
    const QTextDocumentFragment fragment = fragmentFromRtf(
        u"{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}{\\colortbl ;\\red0\\green0\\blue255;}"
        "\\f1\\fs20\\cf1\\b\\i\\ul a\\b0\\i0\\ulnone b{\\cf0 c}d}"_s);
    const QTextCharFormat a = formatAt(fragment, 0);
    EXPECT_EQ(a.fontFamilies().toStringList(), QStringList{u"Courier New"_s});
    EXPECT_EQ(a.fontPointSize(), 10.0);
    EXPECT_EQ(a.foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(a.fontWeight() == QFont::Bold && a.fontItalic() && a.fontUnderline());
    const QTextCharFormat b = formatAt(fragment, 1);
    EXPECT_FALSE(b.fontWeight() == QFont::Bold || b.fontItalic() || b.fontUnderline());
    // Colour 0 is the empty first entry of the colour table, so "c" carries no foreground brush at
    // all rather than some colour.
    EXPECT_FALSE(formatAt(fragment, 2).hasProperty(QTextFormat::ForegroundBrush)) << "a group's change";
    EXPECT_EQ(formatAt(fragment, 3).foreground().color(), QColor(0, 0, 255)) << "ends with the group";
}

TEST(RtfText, ReadsBackWhatItWrites)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontFamilies({u"Courier New"_s});
    format.setFontPointSize(9);
    format.setForeground(QColor(200, 10, 20));
    format.setFontWeight(QFont::Bold);
    cursor.insertText(u"|:\"Am\"{g}a\\b"_s, format);
    cursor.insertBlock();
    format.setFontWeight(QFont::Normal);
    format.setFontItalic(true);
    cursor.insertText(u"caf\u00e9\t\u266e"_s, format);

    const QString rtf = rtfFromFragment(QTextDocumentFragment(&document));
    EXPECT_TRUE(isRtf(rtf));
    // Every character beyond ASCII, here é and ♮, must come out escaped, so the RTF is pure 7-bit
    // text.
    EXPECT_FALSE(std::any_of(rtf.cbegin(), rtf.cend(), [](QChar c) { return c.unicode() > 0x7f; }));

    const QTextDocumentFragment reread = fragmentFromRtf(rtf);
    EXPECT_EQ(reread.toPlainText(), document.toPlainText());
    const QTextCharFormat first = formatAt(reread, 0);
    EXPECT_EQ(first.fontFamilies().toStringList(), QStringList{u"Courier New"_s});
    EXPECT_EQ(first.fontPointSize(), 9.0);
    EXPECT_EQ(first.foreground().color(), QColor(200, 10, 20));
    EXPECT_EQ(first.fontWeight(), QFont::Bold);
    // The first paragraph holds 12 characters and the paragraph break takes position 12, so 13 is
    // the "c" of "café", written italic and not bold.
    const QTextCharFormat second = formatAt(reread, 13);
    EXPECT_TRUE(second.fontItalic());
    EXPECT_NE(second.fontWeight(), QFont::Bold);
}

TEST(RtfText, TellsRtfFromPlainText)
{
    // The RTF opening must stand at the very start and be complete: a leading blank or a prefix
    // cut short is not RTF.
    EXPECT_TRUE(isRtf(u"{\\rtf1 x}"_s));
    EXPECT_FALSE(isRtf(u" {\\rtf1 x}"_s));
    EXPECT_FALSE(isRtf(u"{\\rt"_s));
}

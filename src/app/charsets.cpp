#include "app/charsets.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

constexpr QStringView kCharsetDirective = u"%%abc-charset";

struct CharsetRule
{
    QStringView firstMark;
    QStringView secondMark;
    QStringView charset;
};

// In order: ISO 8859-10, -13, -14 and -15 contain "iso88591" and must be
// ruled out before it is tested.
constexpr CharsetRule kCharsetRules[] = {
    {u"latin6", u"iso885910", u""},
    {u"latin7", u"iso885913", u""},
    {u"latin8", u"iso885914", u""},
    {u"latin9", u"iso885915", u""},
    {u"latin1", u"iso88591", u"latin1"},
    {u"latin2", u"iso88592", u"latin2"},
};

// The declared value, lower case, without blanks and hyphens.
QString declaredCharset(const QString &headerText)
{
    const QStringList lines = headerText.split(u'\n');
    const auto directive = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(kCharsetDirective);
    });
    if (directive == lines.end())
        return {};
    QString value = directive->sliced(kCharsetDirective.size()).toLower();
    value.remove(u'\r');  // of a CR LF line end
    value.remove(u' ').remove(u'-');
    return value;
}

struct Latin2Letter
{
    char16_t windows1252;  // the character the byte stands for in Windows-1252
    char16_t plain;
};

// Bytes 154 and 158 are š and ž of the Windows Central European code page;
// the others are ISO 8859-2, where byte n reads as U+00nn.
constexpr Latin2Letter kLatin2Letters[] = {
    {0x0161, u's'}, {0x017E, u'z'},
    {161, u'A'}, {162, u' '}, {163, u'L'}, {166, u'S'}, {169, u'S'}, {170, u'S'},
    {171, u'T'}, {172, u'Z'}, {174, u'Z'}, {175, u'Z'}, {177, u'a'}, {182, u's'},
    {185, u's'}, {186, u's'}, {187, u't'}, {188, u'z'}, {190, u'z'}, {191, u'z'},
    {192, u'R'}, {195, u'A'}, {197, u'L'}, {198, u'C'}, {200, u'C'}, {202, u'E'},
    {204, u'E'}, {207, u'D'}, {209, u'N'}, {210, u'N'}, {216, u'R'}, {217, u'U'},
    {219, u'U'}, {224, u'r'}, {227, u'a'}, {229, u'l'}, {230, u'c'}, {232, u'c'},
    {234, u'e'}, {236, u'e'}, {239, u'd'}, {241, u'n'}, {242, u'n'}, {248, u'r'},
    {249, u'u'}, {251, u'u'}, {254, u't'}, {255, u'\''},
};

QChar plainLetter(QChar c)
{
    const auto found = std::find_if(std::begin(kLatin2Letters), std::end(kLatin2Letters),
                                    [c](const Latin2Letter &l) { return l.windows1252 == c; });
    return found == std::end(kLatin2Letters) ? c : QChar(found->plain);
}

} // namespace

QString fileCharsetFromHeader(const QString &headerText)
{
    const QString value = declaredCharset(headerText);
    if (!value.startsWith(u"iso"))
        return {};
    for (const CharsetRule &rule : kCharsetRules) {
        if (value.contains(rule.firstMark) || value.contains(rule.secondMark))
            return rule.charset.toString();
    }
    return {};
}

QString ConvLatin2ToAscii(const QString &text, const QString &charsetName)
{
    if (charsetName != u"latin2")
        return text;
    QString plain = text;
    std::transform(plain.begin(), plain.end(), plain.begin(), plainLetter);
    return plain;
}

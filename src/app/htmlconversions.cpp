/*
 * Converts between text and HTML character references using one list of entities: the four
 * reserved characters, then the Latin-1 names for codes 160 to 255. Two lookup tables are built
 * from that list on first use and kept for the run. One maps a reference body (a name, or "#" plus
 * a decimal code) to its character for decoding. The other maps a character to "&name;" for
 * encoding.
 */
#include "app/htmlconversions.h"

#include <QHash>
#include <QStringView>

#include <iterator>

namespace {

struct Entity
{
    char16_t code;
    const char *name;
};

constexpr Entity kReservedEntities[] = {
    {u'"', "quot"}, {u'&', "amp"}, {u'<', "lt"}, {u'>', "gt"},
};

// Codes 160 to 255 in order.
constexpr const char *kLatin1EntityNames[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",
    "uml",    "copy",   "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",
    "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",  "para",   "middot",
    "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest",
    "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",
    "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",
    "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",
    "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil",
    "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
constexpr char16_t kFirstLatin1Code = 160;
// The names are indexed by code minus 160, so a missing or extra name would shift every later
// letter; this check catches that at compile time.
static_assert(std::size(kLatin1EntityNames) == 256 - kFirstLatin1Code);

QList<Entity> allEntities()
{
    QList<Entity> entities(std::begin(kReservedEntities), std::end(kReservedEntities));
    // The Latin-1 entries follow the reserved ones; for example, code 233 takes index 73,
    // "eacute".
    for (char16_t code = kFirstLatin1Code; code <= 255; ++code)
        entities.append({code, kLatin1EntityNames[code - kFirstLatin1Code]});
    return entities;
}

// What comes between "&" and ";" → the character it stands for.
const QHash<QString, QChar> &referenceCharacters()
{
    static const QHash<QString, QChar> references = [] {
        QHash<QString, QChar> table;
        for (const Entity &entity : allEntities()) {
            table.insert(QString::fromLatin1(entity.name), QChar(entity.code));
            // QString::number writes no leading zeros or sign, so "#34" decodes to the double
            // quote but "#034" does not.
            table.insert(u'#' + QString::number(entity.code), QChar(entity.code));
        }
        return table;
    }();
    return references;
}

const QHash<QChar, QString> &entityTexts()
{
    static const QHash<QChar, QString> texts = [] {
        QHash<QChar, QString> table;
        for (const Entity &entity : allEntities())
            table.insert(QChar(entity.code), u'&' + QString::fromLatin1(entity.name) + u';');
        return table;
    }();
    return texts;
}

// The longest name, "frac14", and the longest decimal form, "#255", fit.
constexpr qsizetype kLongestReference = 6;

} // namespace

QString ConvHtmlToText(const QString &text)
{
    const QHash<QString, QChar> &references = referenceCharacters();
    QString decoded;
    decoded.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype ampersand = text.indexOf(u'&', at);
        if (ampersand < 0)
            break;
        decoded.append(QStringView(text).sliced(at, ampersand - at));
        const qsizetype semicolon = text.indexOf(u';', ampersand + 1);
        // For "&amp;" at the start of the text, ampersand is 0 and semicolon is 4, which gives a
        // length of 3 and the key "amp".
        const qsizetype nameLength = semicolon - ampersand - 1;
        // With no ";" after the "&", or more than six characters before it, nothing can match, so
        // no substring is built or looked up.
        const auto found = semicolon < 0 || nameLength > kLongestReference
                               ? references.constEnd()
                               : references.constFind(text.mid(ampersand + 1, nameLength));
        if (found == references.constEnd()) {
            // An unknown reference keeps its "&", and scanning resumes right after it, so a
            // reference inside it is still found: "&&amp;" gives "&&".
            decoded.append(u'&');
            at = ampersand + 1;
        } else {
            decoded.append(found.value());
            at = semicolon + 1;
        }
    }
    // After the last "&", the rest of the text is copied as it stands; with no "&" at all, this is
    // the whole text.
    decoded.append(QStringView(text).sliced(at));
    return decoded;
}

QString ConvTextToHtml(const QString &text)
{
    const QHash<QChar, QString> &entities = entityTexts();
    QString encoded;
    encoded.reserve(text.size());
    for (const QChar c : text) {
        // Characters missing from the table, surrogate halves among them, are copied unchanged.
        const auto found = entities.constFind(c);
        if (found == entities.constEnd())
            encoded.append(c);
        else
            encoded.append(found.value());
    }
    return encoded;
}

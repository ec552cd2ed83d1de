/*
 * Turns a tune node's caption into the base name of its site files and keeps those names unique
 * within one build. parseTuneCaption yields the title and X, TunePageName makes them usable in a
 * file name or link, and PageNames::claim adds a number when a name is already taken.
 */
#include "publish/tunepagename.h"

using namespace Qt::StringLiterals;

namespace {

// Control, format and unassigned characters (a NUL among them) become "_":
// a file name or a link cannot hold them. A letter beyond the first 65536
// is one character made of two.
QString withPrintableCharactersOnly(const QString &name)
{
    QString printable;
    printable.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A high surrogate at the end of the text, or one not followed by a low surrogate, is read
        // alone; being unprintable, it becomes "_".
        const bool isPair = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const char32_t character = isPair ? QChar::surrogateToUcs4(name[i], name[i + 1]) : name[i].unicode();
        if (QChar::isPrint(character))
            printable.append(QStringView(name).sliced(i, isPair ? 2 : 1));
        else
            printable.append(u'_');
        // Steps past the low half of a pair already copied.
        i += isPair ? 1 : 0;
    }
    return printable;
}

} // namespace

TuneCaption parseTuneCaption(const QString &caption)
{
    TuneCaption parts;
    const qsizetype blank = caption.indexOf(u' ');
    // Example: "[12] Morning Reel " gives the title "Morning Reel". Without any blank, the title
    // stays empty.
    if (blank >= 0)
        parts.title = caption.mid(blank).trimmed();
    const qsizetype close = caption.indexOf(u']');
    // close > 1 needs at least one character between "[" and "]", so "[]" leaves x empty.
    if (close > 1)
        parts.x = caption.mid(1, close - 1);
    return parts;
}

QString TunePageName(const QString &title, const QString &x)
{
    QString name = withPrintableCharactersOnly(title + u'_' + x);
    for (const QChar c : u" /\\:,;*?<>|\"'"_s)
        name.replace(c, u'_');
    static const std::pair<QChar, QChar> kPlainLetters[] = {
        {u'ñ', u'n'}, {u'é', u'e'}, {u'è', u'e'}, {u'ê', u'e'}, {u'ù', u'u'}, {u'ï', u'i'}, {u'î', u'i'},
    };
    for (const auto &[accented, plain] : kPlainLetters)
        name.replace(accented, plain);
    // Looped because one pass cannot always finish the job: "___" becomes "__" after a single
    // replace, and only the next pass gives "_".
    while (name.contains(u"__"_s))
        name.replace(u"__"_s, u"_"_s);
    return name;
}

QString PageNames::claim(const QString &name)
{
    QString unique = name;
    // Example: claiming "Reel_1" three times gives "Reel_1", "Reel_1_2" and "Reel_1_3". The suffix
    // always goes on the original name, so suffixes never stack.
    for (int suffix = 2; m_taken.contains(unique); ++suffix)
        unique = name + u'_' + QString::number(suffix);
    m_taken.insert(unique);
    return unique;
}

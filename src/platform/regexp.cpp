#include "platform/regexp.h"

#include <optional>

#include <QStringView>

namespace {

// CR, LF and CR LF all end a line for "^", "$" and ".". The program's texts
// have CR LF line ends: "$" must match before the CR and "." must not take
// it, so that "%.*$" takes a comment without its line end and "\\$" finds a
// backslash that ends a line.
constexpr QStringView kLineEnds = u"(*ANYCRLF)";

struct ScannedPattern
{
    QString text;              // as handed to the compiler
    bool endsInClass = false;  // a "[" is still open at the end
};

// Length of a POSIX class such as "[:alpha:]" that starts at `at`, or 0.
qsizetype posixClassLength(const QString &pattern, qsizetype at)
{
    if (at + 1 >= pattern.size() || !QStringLiteral(":.=").contains(pattern[at + 1]))
        return 0;
    const QString terminator = QString(pattern[at + 1]) + u']';
    const qsizetype end = pattern.indexOf(terminator, at + 2);
    if (end < 0 || pattern.indexOf(u']', at + 2) != end + 1)
        return 0;
    return end + 2 - at;
}

// Index of the "]" that closes the class opened at `open`, or -1. A "]" right
// after "[" or "[^" is a member, and so are POSIX classes.
qsizetype classEnd(const QString &pattern, qsizetype open)
{
    qsizetype i = open + 1;
    if (i < pattern.size() && pattern[i] == u'^')
        ++i;
    if (i < pattern.size() && pattern[i] == u']')
        ++i;
    for (; i < pattern.size(); ++i) {
        if (pattern[i] == u'\\')
            ++i;
        else if (pattern[i] == u'[')
            i += qMax<qsizetype>(posixClassLength(pattern, i) - 1, 0);
        else if (pattern[i] == u']')
            return i;
    }
    return -1;
}

// Reads the pattern as far as escapes and character classes. Without
// multi-line, "$" outside a class becomes "\z": it matches only at the very
// end, never before a final line break, so "abc$" does not find the "abc" of
// a line that still ends with CR LF. Quoting (\Q…\E) and comments are not
// looked into.
ScannedPattern scanPattern(const QString &pattern, bool dollarAtEndOnly)
{
    ScannedPattern scanned;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            scanned.text += pattern.mid(i, 2);
            ++i;
        } else if (c == u'[') {
            const qsizetype end = classEnd(pattern, i);
            scanned.endsInClass = end < 0;
            const qsizetype next = end < 0 ? pattern.size() : end + 1;
            scanned.text += pattern.mid(i, next - i);
            i = next - 1;
        } else if (c == u'$' && dollarAtEndOnly) {
            scanned.text += u"\\z";
        } else {
            scanned.text += c;
        }
    }
    return scanned;
}

// One character as the search moves on after an empty match: CR LF counts as
// one, or "^" and "$" would match again between CR and LF; a surrogate pair
// counts as one, so that no search starts inside it.
qsizetype characterLength(const QString &text, qsizetype at)
{
    if (at + 1 >= text.size())
        return 1;
    const bool crLf = text[at] == u'\r' && text[at + 1] == u'\n';
    const bool pair = text[at].isHighSurrogate() && text[at + 1].isLowSurrogate();
    return crLf || pair ? 2 : 1;
}

// The text a "$" reference names, or nothing when "$" and `name` are literal
// (a group number beyond the pattern's groups included).
std::optional<QString> referencedText(QChar name, const QRegularExpressionMatch &match,
                                      const QString &text)
{
    if (name == u'$')
        return QStringLiteral("$");
    if (name == u'&')
        return match.captured();
    if (name == u'`')
        return text.left(match.capturedStart());
    if (name == u'\'')
        return text.mid(match.capturedEnd());
    const int group = name.unicode() - u'0';
    if (group >= 1 && group <= 9 && group <= match.regularExpression().captureCount())
        return match.captured(group);
    return std::nullopt;
}

QString expandReplacement(const QString &replacement, const QRegularExpressionMatch &match,
                          const QString &text)
{
    QString expanded;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        if (replacement[i] == u'$' && i + 1 < replacement.size()) {
            if (const auto reference = referencedText(replacement[i + 1], match, text)) {
                expanded += *reference;
                ++i;
                continue;
            }
        }
        expanded += replacement[i];
    }
    return expanded;
}

RegExpMatch toRegExpMatch(const QRegularExpressionMatch &match)
{
    RegExpMatch result{match.capturedStart(), match.capturedLength(), match.captured(), {}};
    const int groupCount = match.regularExpression().captureCount();
    for (int group = 1; group <= groupCount; ++group)
        result.subMatches.append(match.captured(group));
    return result;
}

} // namespace

RegExp::RegExp()
{
    compile();
}

void RegExp::setPattern(const QString &pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    compile();
}

void RegExp::setMultiLine(bool multiLine)
{
    if (multiLine == m_multiLine)
        return;
    m_multiLine = multiLine;
    compile();
}

void RegExp::setIgnoreCase(bool ignoreCase)
{
    if (ignoreCase == m_ignoreCase)
        return;
    m_ignoreCase = ignoreCase;
    compile();
}

QString RegExp::errorText() const
{
    return isValid() ? QString() : m_regex.errorString();
}

bool RegExp::test(const QString &text) const
{
    return isValid() && m_regex.match(text).hasMatch();
}

QList<RegExpMatch> RegExp::execute(const QString &text) const
{
    QList<RegExpMatch> result;
    for (const QRegularExpressionMatch &match : matches(text))
        result.append(toRegExpMatch(match));
    return result;
}

QString RegExp::replace(const QString &text, const QString &replacement) const
{
    QString result;
    qsizetype copiedUpTo = 0;
    for (const QRegularExpressionMatch &match : matches(text)) {
        result += QStringView(text).mid(copiedUpTo, match.capturedStart() - copiedUpTo);
        result += expandReplacement(replacement, match, text);
        copiedUpTo = match.capturedEnd();
    }
    result += QStringView(text).mid(copiedUpTo);
    return result;
}

void RegExp::compile()
{
    const ScannedPattern scanned = scanPattern(m_pattern, !m_multiLine);
    QRegularExpression::PatternOptions options;
    options.setFlag(QRegularExpression::MultilineOption, m_multiLine);
    options.setFlag(QRegularExpression::CaseInsensitiveOption, m_ignoreCase);
    m_regex = QRegularExpression(kLineEnds.toString() + scanned.text, options);
    m_unclosedClass = !m_regex.isValid() && scanned.endsInClass;
    if (m_regex.isValid())
        m_regex.optimize();
}

// Left to right without overlap; after an empty match the next search starts
// one character further on, as VBScript does (Qt's globalMatch would first
// try a non-empty match at the same place, finding "a" after "" for "a??").
QList<QRegularExpressionMatch> RegExp::matches(const QString &text) const
{
    QList<QRegularExpressionMatch> found;
    visitMatches(text, [&found](const QRegularExpressionMatch &match) {
        found.append(match);
        return true;
    });
    return found;
}

qsizetype RegExp::count(const QString &text, qsizetype limit) const
{
    qsizetype found = 0;
    if (limit > 0)
        visitMatches(text, [&found, limit](const QRegularExpressionMatch &) { return ++found < limit; });
    return found;
}

void RegExp::visitMatches(const QString &text,
                          const std::function<bool(const QRegularExpressionMatch &)> &visit) const
{
    if (!isValid())
        return;
    qsizetype from = 0;
    // The text's UTF-16 is checked once; checking it at every match would
    // make a global search over a whole file quadratic.
    QRegularExpression::MatchOptions options = QRegularExpression::NoMatchOption;
    while (from <= text.size()) {
        const QRegularExpressionMatch match =
            m_regex.match(text, from, QRegularExpression::NormalMatch, options);
        options = QRegularExpression::DontCheckSubjectStringMatchOption;
        if (!match.hasMatch() || !visit(match) || !m_global)
            break;
        const qsizetype end = match.capturedEnd();
        from = match.capturedLength() > 0 ? end : end + characterLength(text, end);
    }
}

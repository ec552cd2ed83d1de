#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>

// One match found by RegExp::execute. Positions count UTF-16 units, a CR LF
// as two.
struct RegExpMatch
{
    qsizetype firstIndex = 0;
    qsizetype length = 0;
    QString value;
    QStringList subMatches;  // one per group; a group that took no part is empty
};

// A regular expression with the matching rules the program's patterns are
// written for: "^" and "$" (multi-line) at CR, LF and CR LF line ends, "."
// never a line end, \w \d \s \b ASCII only, "$" without multi-line only at the
// very end, and "$1"…"$9", "$&", "$$", "$`", "$'" in replacements.
// The pattern is compiled once per change of pattern, multi-line or case.
// An invalid pattern matches nothing: callers check isValid() and report
// errorText().
class RegExp
{
public:
    RegExp();

    const QString &pattern() const { return m_pattern; }
    void setPattern(const QString &pattern);
    bool isGlobal() const { return m_global; }
    void setGlobal(bool global) { m_global = global; }
    bool isMultiLine() const { return m_multiLine; }
    void setMultiLine(bool multiLine);
    bool ignoresCase() const { return m_ignoreCase; }
    void setIgnoreCase(bool ignoreCase);

    bool isValid() const { return m_regex.isValid(); }
    // Empty when the pattern is valid.
    QString errorText() const;
    // True when the pattern is invalid because a "[" is never closed (a
    // melody typed with an open chord bracket), which callers report apart.
    bool hasUnclosedClass() const { return m_unclosedClass; }

    // True when the pattern matches anywhere in the text, global or not.
    bool test(const QString &text) const;
    // All matches left to right without overlap, or only the first when not
    // global. An empty match is followed by a search one character further.
    QList<RegExpMatch> execute(const QString &text) const;
    // How many matches execute would find, counting no further than limit.
    qsizetype count(const QString &text, qsizetype limit) const;
    // The text with every match (only the first when not global) replaced by
    // the replacement, whose "$" references are expanded; anything else in
    // it, a backslash included, is literal.
    QString replace(const QString &text, const QString &replacement) const;

private:
    void compile();
    QList<QRegularExpressionMatch> matches(const QString &text) const;
    // Calls visit with each match in turn while it returns true.
    void visitMatches(const QString &text, const std::function<bool(const QRegularExpressionMatch &)> &visit) const;

    QString m_pattern;
    bool m_global = false;
    bool m_multiLine = false;
    bool m_ignoreCase = false;
    bool m_unclosedClass = false;
    QRegularExpression m_regex;
};

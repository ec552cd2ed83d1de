/*
 * Keeps an ini file as its list of lines and answers lookups either by walking the lines in locate
 * or, after buildIndex, from a hash of case-folded "section\nkey" to line number. parse splits the
 * text, setValue edits the lines in place, and toText joins them back with LF. Each edit drops the
 * index, so lookups walk the lines again until buildIndex is called anew. Both lookup paths
 * recognise section and key lines through sectionName and keyName on trimmed lines, and both let
 * only the first section of a name, and the first key within it, count.
 */
#include "platform/profiletext.h"

#include "core/textlines.h"

#include <QSet>

namespace {

// A line break joins the two names, and no line of a parsed text holds one, so two different pairs
// never give the same key. For example, section " A " and key "b" give "a\nb".
QString lookupKey(QStringView section, QStringView key)
{
    return section.trimmed().toString().toCaseFolded() + u'\n'
           + key.trimmed().toString().toCaseFolded();
}

// The name of a section line ("[name]"), or nothing for any other line.
std::optional<QStringView> sectionName(QStringView trimmedLine)
{
    if (!trimmedLine.startsWith(u'['))
        return std::nullopt;
    // "[name]" gives "name". A line "[name" without its closing bracket still counts and takes the
    // rest of the line, and "[]" gives an empty name.
    const qsizetype close = trimmedLine.indexOf(u']');
    const qsizetype end = close < 0 ? trimmedLine.size() : close;
    return trimmedLine.sliced(1, end - 1).trimmed();
}

// The name of a key line ("name=value"), or nothing for any other line.
std::optional<QStringView> keyName(QStringView trimmedLine)
{
    const qsizetype equals = trimmedLine.indexOf(u'=');
    // A line with no '=', or with '=' at its very start, is no key, and neither is a comment that
    // starts with ';'. The key is everything before the first '=', so "a = b" gives "a".
    if (equals <= 0 || trimmedLine.startsWith(u';'))
        return std::nullopt;
    return trimmedLine.first(equals).trimmed();
}

QString valueOf(QStringView keyLine)
{
    // The split is at the first '=', so "k=a=b" gives "a=b". Quotes are dropped only when both
    // ends carry the same mark: "'x\"" keeps both, and a lone quote of size 1 is kept.
    QStringView value = keyLine.sliced(keyLine.indexOf(u'=') + 1).trimmed();
    const bool quoted = value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
                        && value.back() == value.front();
    return (quoted ? value.sliced(1, value.size() - 2) : value).toString();
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

Status checkWritable(const QString &section, const QString &key, const QString &value)
{
    // Refuses whatever setValue would write as some other kind of line. A key starting with '['
    // would read as a section and one starting with ';' as a comment. A '=' in a key would move
    // the split, and a ']' in a section name would end the name early.
    const QString where = QStringLiteral("[%1] %2").arg(section, key);
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return Failure{QStringLiteral("The setting %1 cannot hold a line break.").arg(where)};
    if (section.contains(u']'))
        return Failure{QStringLiteral("The section name \"%1\" cannot hold ']'.").arg(section)};
    const QString trimmedKey = key.trimmed();
    if (trimmedKey.isEmpty() || trimmedKey.contains(u'=') || trimmedKey.startsWith(u';')
        || trimmedKey.startsWith(u'['))
        return Failure{QStringLiteral("\"%1\" cannot be the name of a setting.").arg(key)};
    return {};
}

} // namespace

ProfileText ProfileText::parse(QStringView text)
{
    ProfileText profile;
    profile.m_lines = splitLines(text);
    // A final line end makes no line of its own.
    if (profile.m_lines.last().isEmpty())
        profile.m_lines.removeLast();
    // toText ends every line with LF, so keeping the empty last line would add one blank line on
    // each parse-and-save round.
    return profile;
}

std::optional<QString> ProfileText::value(QStringView section, QStringView key) const
{
    qsizetype line = -1;
    // The index answers exactly as locate does: the first section of the name, the first key in
    // it, and -1 when absent.
    if (m_indexed)
        line = m_keyLines.value(lookupKey(section, key), -1);
    else
        line = locate(section, key).keyLine;
    if (line < 0)
        return std::nullopt;
    return valueOf(m_lines[line]);
}

void ProfileText::buildIndex()
{
    m_keyLines.clear();
    QString section;
    bool inFirstOfItsName = false;
    QSet<QString> sectionsSeen;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView line = QStringView(m_lines[i]).trimmed();
        if (const std::optional<QStringView> name = sectionName(line)) {
            section = name->toString().toCaseFolded();
            // Keys are indexed only under the first section line of each folded name. A later
            // repeat of that name stops the indexing until a section not seen before appears.
            inFirstOfItsName = !sectionsSeen.contains(section);
            sectionsSeen.insert(section);
            continue;
        }
        const std::optional<QStringView> key = inFirstOfItsName ? keyName(line) : std::nullopt;
        if (!key)
            continue;
        const QString lookup = lookupKey(section, *key);
        if (!m_keyLines.contains(lookup))
            m_keyLines.insert(lookup, i);
    }
    m_indexed = true;
}

Status ProfileText::setValue(const QString &section, const QString &key, const QString &value)
{
    if (Status writable = checkWritable(section, key, value); !writable)
        return writable;

    // Any edit may shift or change lines, so the index is dropped and later lookups walk the lines
    // until buildIndex runs again.
    m_indexed = false;
    m_keyLines.clear();
    const Location at = locate(section, key);
    if (at.keyLine >= 0) {
        QString &line = m_lines[at.keyLine];
        // The key keeps its spelling and case as found in the file, while the blanks around '='
        // and the old value are replaced. For example, "  Volume = 5" set to 7 becomes "Volume=7".
        line = keyName(QStringView(line).trimmed())->toString() + u'=' + value;
    } else if (at.sectionLastLine >= 0) {
        // The new key goes after the section's last non-blank line, so blank lines before the next
        // section stay below it. For an empty section, that line is the header itself.
        m_lines.insert(at.sectionLastLine + 1, key.trimmed() + u'=' + value);
    } else {
        // A new section goes at the end, after one blank line unless the text is empty or already
        // ends in a blank line.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section.trimmed() + u']');
        m_lines.append(key.trimmed() + u'=' + value);
    }
    return {};
}

ProfileText::Location ProfileText::locate(QStringView section, QStringView key) const
{
    const QStringView wantedSection = section.trimmed();
    const QStringView wantedKey = key.trimmed();
    Location at;
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView line = QStringView(m_lines[i]).trimmed();
        if (const std::optional<QStringView> name = sectionName(line)) {
            // Only the first section of that name counts.
            if (inSection)
                break;
            inSection = name->compare(wantedSection, Qt::CaseInsensitive) == 0;
            if (inSection)
                at.sectionLastLine = i;
            continue;
        }
        // Blank lines do not move sectionLastLine, but comments and other lines inside the section
        // do.
        if (!inSection || line.isEmpty())
            continue;
        at.sectionLastLine = i;
        // Once the key is found, the walk goes on only to find the section's last line for
        // setValue.
        if (at.keyLine >= 0)
            continue;
        const std::optional<QStringView> name = keyName(line);
        if (name && name->compare(wantedKey, Qt::CaseInsensitive) == 0)
            at.keyLine = i;
    }
    return at;
}

QString ProfileText::toText() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + u'\n';
    return text;
}

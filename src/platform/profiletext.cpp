#include "platform/profiletext.h"

namespace {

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
    const qsizetype close = trimmedLine.indexOf(u']');
    const qsizetype end = close < 0 ? trimmedLine.size() : close;
    return trimmedLine.sliced(1, end - 1).trimmed();
}

// The name of a key line ("name=value"), or nothing for any other line.
std::optional<QStringView> keyName(QStringView trimmedLine)
{
    const qsizetype equals = trimmedLine.indexOf(u'=');
    if (equals <= 0 || trimmedLine.startsWith(u';'))
        return std::nullopt;
    const QStringView name = trimmedLine.first(equals).trimmed();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QString valueOf(QStringView keyLine)
{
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
    QString unified = text.toString();
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    profile.m_lines = unified.split(u'\n');
    // A final line end makes no line of its own.
    if (profile.m_lines.last().isEmpty())
        profile.m_lines.removeLast();
    profile.index();
    return profile;
}

void ProfileText::index()
{
    m_keyLines.clear();
    m_sectionLastLines.clear();
    QString section;
    bool inFirstOfItsName = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QStringView line = QStringView(m_lines[i]).trimmed();
        if (const std::optional<QStringView> name = sectionName(line)) {
            section = name->toString().toCaseFolded();
            inFirstOfItsName = !m_sectionLastLines.contains(section);
            if (inFirstOfItsName)
                m_sectionLastLines.insert(section, i);
            continue;
        }
        if (!inFirstOfItsName || line.isEmpty())
            continue;
        m_sectionLastLines[section] = i;
        const std::optional<QStringView> key = keyName(line);
        if (!key)
            continue;
        const QString lookup = lookupKey(section, *key);
        if (!m_keyLines.contains(lookup))
            m_keyLines.insert(lookup, i);
    }
}

std::optional<QString> ProfileText::value(QStringView section, QStringView key) const
{
    const auto found = m_keyLines.constFind(lookupKey(section, key));
    if (found == m_keyLines.cend())
        return std::nullopt;
    return valueOf(m_lines[*found]);
}

Status ProfileText::setValue(const QString &section, const QString &key, const QString &value)
{
    if (Status writable = checkWritable(section, key, value); !writable)
        return writable;

    const auto found = m_keyLines.constFind(lookupKey(section, key));
    if (found != m_keyLines.cend()) {
        QString &line = m_lines[*found];
        line = keyName(QStringView(line).trimmed())->toString() + u'=' + value;
        return {};
    }
    const QString keyLine = key.trimmed() + u'=' + value;
    const auto lastLine = m_sectionLastLines.constFind(section.trimmed().toCaseFolded());
    if (lastLine != m_sectionLastLines.cend()) {
        m_lines.insert(*lastLine + 1, keyLine);
    } else {
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(u'[' + section.trimmed() + u']');
        m_lines.append(keyLine);
    }
    index();
    return {};
}

QString ProfileText::toText() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + u'\n';
    return text;
}

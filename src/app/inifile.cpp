#include "app/inifile.h"

QString IniFile::getValue(const QString &section, const QString &key,
                          const QString &defaultValue) const
{
    const Result<std::optional<QString>> stored = m_file.value(section, key);
    if (!stored || !stored->has_value())
        return defaultValue;
    return **stored;
}

QString IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    return m_file.setValue(section, key, value) ? QStringLiteral("1") : QStringLiteral("0");
}

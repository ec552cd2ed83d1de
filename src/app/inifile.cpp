#include "app/inifile.h"

#include "app/prompter.h"
#include "platform/specialfolders.h"

IniFile::IniFile(const QString &path) : m_file(path) {}

QString IniFile::defaultPath()
{
    return GetSpecialFolderPath(26) + QStringLiteral("Fiddlecrest/fidcrest.ini");
}

QString IniFile::path() const
{
    return m_file.path();
}

QString IniFile::getValue(const QString &section, const QString &key,
                          const QString &defaultValue) const
{
    const Result<std::optional<QString>> value = m_file.value(section, key);
    if (!value) {
        Prompter::instance().errorReport(QStringLiteral("errGetFromIni"), value.error());
        return {};
    }
    return value->value_or(defaultValue);
}

bool IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    return m_file.setValue(section, key, value).ok();
}

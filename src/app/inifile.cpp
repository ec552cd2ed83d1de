/*
 * Wraps a profile file as the program's settings store, turning read failures into default values
 * and write results into booleans. generalSetting reads the General section through the run's
 * global gIni.
 */
#include "app/inifile.h"

#include "app/general.h"
#include "app/prompter.h"
#include "platform/specialfolders.h"

#include <utility>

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
    if (value)
        return value->value_or(defaultValue);
    // std::exchange sets the flag and returns its old value, so only the first failed read of this
    // object shows the report.
    if (!std::exchange(m_readFailureReported, true))
        Prompter::instance().errorReport(QStringLiteral("errGetFromIni"), value.error());
    return defaultValue;
}

bool IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    return m_file.setValue(section, key, value).ok();
}

bool IniFile::writeValues(const QString &section, const QList<std::pair<QString, QString>> &keyValues)
{
    return m_file.setValues(section, keyValues).ok();
}

QString generalSetting(const QString &key, const QString &defaultValue)
{
    return gIni ? gIni->getValue(QStringLiteral("General"), key, defaultValue) : defaultValue;
}

#pragma once

#include "platform/profilefile.h"

#include <QString>

// The settings file: every read and write goes to the file.
class IniFile
{
public:
    explicit IniFile(const QString &path) : m_file(path) {}

    const QString &path() const { return m_file.path(); }
    // The stored text, or the default when the key is absent.
    QString getValue(const QString &section, const QString &key, const QString &defaultValue) const;
    // "1" when stored, "0" otherwise.
    QString writeValue(const QString &section, const QString &key, const QString &value);

private:
    ProfileFile m_file;
};

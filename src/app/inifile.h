#pragma once

#include "platform/profilefile.h"

#include <QString>

// The settings file, read anew whenever it changed on disk (ProfileFile),
// so what one window writes, every later read sees. Rules: ProfileText.
class IniFile
{
public:
    explicit IniFile(const QString &path);

    // fidcrest.ini in the per-user data folder.
    static QString defaultPath();

    QString path() const;

    // The key's value, or defaultValue when the key, its section or the file
    // is absent; a key present with an empty value gives "". A file that
    // cannot be read gives defaultValue too, and the first such read shows
    // the error report "errGetFromIni": one report, not one for every read.
    QString getValue(const QString &section, const QString &key,
                     const QString &defaultValue = {}) const;

    // False when the value could not be stored.
    bool writeValue(const QString &section, const QString &key, const QString &value);
    // Keys of one section in one write, in their order; false when they
    // could not be stored, and then none is.
    bool writeValues(const QString &section, const QList<std::pair<QString, QString>> &keyValues);

private:
    ProfileFile m_file;
    mutable bool m_readFailureReported = false;
};

// A key of the General section from the run's settings, or defaultValue when
// there are none yet (before start-up, in tests).
QString generalSetting(const QString &key, const QString &defaultValue = {});

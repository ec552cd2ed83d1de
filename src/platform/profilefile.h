#pragma once

#include "core/result.h"
#include "platform/filestamp.h"
#include "platform/profiletext.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// An ini file on disk, read anew whenever it changed on disk, so that what
// one part of the program (or another program) writes, every later read
// sees (rules: ProfileText). Files are written in UTF-8; an old file that is
// not UTF-8 is read as Windows-1252.
class ProfileFile
{
public:
    explicit ProfileFile(const QString &path);

    const QString &path() const { return m_path; }

    // Nothing when the key, its section or the whole file is absent; a
    // failure only when the file exists but cannot be read.
    Result<std::optional<QString>> value(QStringView section, QStringView key) const;

    // Creates the file, the section and the key as needed and rewrites the
    // whole file atomically; an unreadable file is left alone.
    Status setValue(const QString &section, const QString &key, const QString &value);
    // The same for keys of one section, in their order, in one rewrite:
    // all of them are stored or none.
    Status setValues(const QString &section, const QList<std::pair<QString, QString>> &keyValues);

    // The parsed file; a missing file gives an empty profile.
    static Result<ProfileText> load(const QString &path);

private:
    // The file as last parsed, with its stamp then.
    struct Parsed
    {
        FileStamp stamp;
        ProfileText profile;
    };

    QString m_path;
    mutable std::optional<Parsed> m_parsed;
};

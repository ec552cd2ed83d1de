#include "platform/profilefile.h"

#include "platform/textfile.h"

#include <QFileInfo>

namespace {

struct LoadedProfile
{
    ProfileText profile;
    TextEncoding encoding = TextEncoding::Utf8;
};

Result<LoadedProfile> loadWithEncoding(const QString &path)
{
    if (!QFileInfo::exists(path))
        return LoadedProfile{};
    const Result<DecodedText> file = readTextFile(path);
    if (!file)
        return Failure{file.error()};
    return LoadedProfile{ProfileText::parse(file->text), file->encoding};
}

} // namespace

ProfileFile::ProfileFile(const QString &path) : m_path(path) {}

// The settings are read at every step of opening a file: a file of many
// keys is parsed again only when its stamp changed, or may have changed
// without its stamp showing it.
Result<std::optional<QString>> ProfileFile::value(QStringView section, QStringView key) const
{
    const std::optional<FileStamp> stamp = FileStamp::of(m_path);
    if (m_parsed && stamp && m_parsed->stamp == *stamp)
        return m_parsed->profile.value(section, key);
    m_parsed.reset();
    Result<ProfileText> profile = load(m_path);
    if (!profile)
        return Failure{profile.error()};
    if (!stamp || !stamp->isSettled())
        return profile->value(section, key);
    profile->buildIndex();
    m_parsed = Parsed{*stamp, std::move(*profile)};
    return m_parsed->profile.value(section, key);
}

Status ProfileFile::setValue(const QString &section, const QString &key, const QString &value)
{
    return setValues(section, {{key, value}});
}

// Each rewrite waits for the disk: hundreds of keys written one by one
// would take seconds.
Status ProfileFile::setValues(const QString &section, const QList<std::pair<QString, QString>> &keyValues)
{
    Result<LoadedProfile> loaded = loadWithEncoding(m_path);
    if (!loaded)
        return Failure{loaded.error()};
    for (const auto &[key, value] : keyValues) {
        if (Status changed = loaded->profile.setValue(section, key, value); !changed)
            return changed;
    }
    // A file with a BOM keeps it; every other file becomes plain UTF-8.
    const TextEncoding encoding = loaded->encoding == TextEncoding::Utf8WithBom
                                      ? TextEncoding::Utf8WithBom
                                      : TextEncoding::Utf8;
    m_parsed.reset();
    return writeTextFile(m_path, loaded->profile.toText(), encoding);
}

Result<ProfileText> ProfileFile::load(const QString &path)
{
    Result<LoadedProfile> loaded = loadWithEncoding(path);
    if (!loaded)
        return Failure{loaded.error()};
    return std::move(loaded->profile);
}

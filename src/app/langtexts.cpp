#include "app/langtexts.h"

#include "app/general.h"
#include "app/resourcefolder.h"
#include "platform/filestamp.h"
#include "platform/profilefile.h"

namespace {

// The parsed language file. A window asks for hundreds of texts in a row, so
// the file is parsed again only when its path or stamp changes.
struct LanguageFile
{
    QString path;
    FileStamp stamp;
    ProfileText texts;
};

bool namesAFileInItsFolder(const QString &language)
{
    return !language.isEmpty() && !language.startsWith(u'.') && !language.contains(u'/');
}

// Null when the current language has no readable file.
const ProfileText *currentTexts()
{
    static LanguageFile cached;
    if (!namesAFileInItsFolder(gLangue))
        return nullptr;
    const QString path = resourcePath(QStringLiteral("lang/%1.txt").arg(gLangue));
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    if (!stamp)
        return nullptr;
    if (path != cached.path || *stamp != cached.stamp) {
        Result<ProfileText> texts = ProfileFile::load(path);
        if (!texts)
            return nullptr;
        texts->buildIndex();
        cached = {path, *stamp, std::move(*texts)};
    }
    return &cached.texts;
}

} // namespace

QString GetLangString(const QString &section, const QString &key, const QString &defaultText)
{
    const ProfileText *texts = currentTexts();
    if (!texts)
        return defaultText;
    return texts->value(section, key).value_or(defaultText);
}

QStringList instrumentNames()
{
    QStringList names;
    for (int program = 0; program < 128; ++program) {
        const QString key = QStringLiteral("<gm%1>").arg(program);
        names.append(GetLangString(QStringLiteral("GM"), key));
    }
    return names;
}

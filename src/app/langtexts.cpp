#include "app/langtexts.h"

#include "app/general.h"
#include "app/resourcefolder.h"
#include "platform/profilefile.h"

QString GetLangString(const QString &section, const QString &key, const QString &defaultText)
{
    const ProfileFile file(resourcePath(QStringLiteral("lang/") + gLangue + QStringLiteral(".txt")));
    const Result<std::optional<QString>> text = file.value(section, key);
    if (!text || !text->has_value())
        return defaultText;
    return **text;
}

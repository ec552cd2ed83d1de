/*
 * Manages the tune template files through the paths that TuneTemplates gives. Writes store UTF-8
 * text with CR LF line ends, and reading is left to readLibraryText. Renaming or removing a
 * template also follows [General] ModeleDef: the setting moves to the new name, or is cleared,
 * when it named that template.
 */
#include "options/templatefolder.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/newfilename.h"
#include "app/templatefiles.h"
#include "app/usernames.h"
#include "core/textlines.h"
#include "library/textreading.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kDefaultKey = QStringLiteral("ModeleDef");

Status acceptable(const QString &name)
{
    if (isAcceptableUserName(name))
        return {};
    return Failure{QStringLiteral("\"%1\" cannot be the name of a template: a name must not be empty, "
                                  "hold / or \\, or begin with a dot.").arg(name)};
}

void followDefault(const QString &name, const QString &newName)
{
    // Without a settings file there is nothing to follow. Only an exact match of the old name is
    // changed.
    if (gIni && gIni->getValue(kGeneral, kDefaultKey) == name)
        gIni->writeValue(kGeneral, kDefaultKey, newName);
}

} // namespace

namespace TemplateFolder {

QStringList names()
{
    return TuneTemplates::names();
}

Result<QString> read(const QString &name)
{
    return readLibraryText(TuneTemplates::fileOf(name));
}

Status write(const QString &name, const QString &text)
{
    if (const Status named = acceptable(name); !named)
        return named;
    // The result of mkpath is not checked; a folder that cannot be made shows up as a failure of
    // writeTextFile.
    QDir().mkpath(TuneTemplates::folder());
    return writeTextFile(TuneTemplates::fileOf(name), withCrLfLineEnds(text), TextEncoding::Utf8);
}

Result<QString> create(const QString &text)
{
    const QString name = GetNewFileName(QStringLiteral("Template"), QStringLiteral("txt"), TuneTemplates::folder());
    // The write's error is carried into the Result, so the caller receives no name.
    if (const Status written = write(name, text); !written)
        return Failure{written.error()};
    return name;
}

Status rename(const QString &name, const QString &newName)
{
    if (const Status named = acceptable(newName); !named)
        return named;
    // Checked first because QFile::rename refuses to overwrite an existing file; this check gives
    // a clearer message.
    if (exists(newName))
        return Failure{QStringLiteral("A template named \"%1\" exists already.").arg(newName)};
    if (!QFile::rename(TuneTemplates::fileOf(name), TuneTemplates::fileOf(newName)))
        return Failure{QStringLiteral("The template \"%1\" cannot be renamed \"%2\" in %3.")
                           .arg(name, newName, QDir::toNativeSeparators(TuneTemplates::folder()))};
    // The default is followed only after the file has moved, so a failed rename leaves the setting
    // unchanged.
    followDefault(name, newName);
    return {};
}

Status remove(const QString &name)
{
    if (const Status removed = removeFile(TuneTemplates::fileOf(name)); !removed)
        return removed;
    // An empty ModeleDef means the built-in new-tune text.
    followDefault(name, QString());
    return {};
}

bool exists(const QString &name)
{
    return QFileInfo::exists(TuneTemplates::fileOf(name));
}

} // namespace TemplateFolder

/*
 * Connects the tablature maker's Save and Open to the file format. decideSave and proposedFileName
 * choose how a save proceeds. saveTablatureFile reads the template, checks its placeholders and
 * writes the filled text. openTablatureFile reads a file and parses it.
 */
#include "tablature/tablaturesaving.h"

#include "app/langtexts.h"
#include "core/textlines.h"
#include "library/textreading.h"
#include "platform/textfile.h"
#include "tablature/tablaturefile.h"

SaveRoute decideSave(bool isTemplate, bool ctrlHeld, const QString &path)
{
    // With no path yet, a template without Ctrl gets an empty name, and anything else gets a
    // proposed name. For example, a template with Ctrl held gives ChooseName.
    if (path.isEmpty())
        return isTemplate && !ctrlHeld ? SaveRoute::ChooseNewName : SaveRoute::ChooseName;
    if (!isTemplate)
        return SaveRoute::WriteToPath;
    return ctrlHeld ? SaveRoute::AskOverwrite : SaveRoute::ChooseNewName;
}

QString proposedFileName(SaveRoute route, const TablatureDefinition &definition)
{
    if (route != SaveRoute::ChooseName || definition.instrumentName.isEmpty())
        return {};
    return definition.instrumentName + QStringLiteral(".fmt");
}

Status saveTablatureFile(const TablatureDefinition &definition, const QString &templatePath,
                         const QString &path, const QString &programFolder)
{
    const Result<DecodedText> templateFile = readTextFile(templatePath);
    if (!templateFile)
        return Failure{templateFile.error()};
    const QStringList missing = missingPlaceholders(templateFile->text);
    // The message gives the template path in quotes, then the language text, then the missing
    // placeholders separated by blanks.
    if (!missing.isEmpty())
        return Failure{QStringLiteral("'%1'\n\n%2\n%3").arg(templatePath,
                           GetLangString(QStringLiteral("TabMker"), QStringLiteral("<badTemplate>")),
                           missing.join(QLatin1Char(' ')))};
    // The template's line ends become CR LF first, to match the CR LF-joined blocks; the final CR
    // LF is added here.
    const QString text = WriteTablatureFile(definition, withCrLfLineEnds(templateFile->text), programFolder)
        + QStringLiteral("\r\n");
    return writeTextFile(path, text, TextEncoding::Utf8);
}

Result<std::optional<TablatureDefinition>> openTablatureFile(const QString &path)
{
    const Result<DecodedText> file = readTextFile(path);
    if (!file)
        return Failure{file.error()};
    // Text that is no definition file is a success that holds nothing, not a failure.
    return ReadTablatureFile(file->text);
}

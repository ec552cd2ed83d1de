/*
 * Builds the abcm2ps command line for the score pane: the tablature and Cyrillic font option
 * texts, the folder abcm2ps runs in, and the final argument list, in which splitToolOptions splits
 * each option text.
 */
#include "score/abcm2psarguments.h"

#include "app/general.h"
#include "app/resourcefolder.h"
#include "app/toolcommand.h"

#include <QFileInfo>

namespace {

QString quoted(const QString &path)
{
    // The quotes keep a path containing blanks as one argument when the option text is split.
    return gQuote + path + gQuote;
}

} // namespace

QStringList scoreAbcm2psArguments(const QString &abcPath, const QString &tablatureOption,
                                  const QString &fontOption, const QString &userOptions,
                                  const QString &postScriptPath)
{
    return QStringList{abcPath} + splitToolOptions(tablatureOption) + splitToolOptions(fontOption)
        + splitToolOptions(userOptions) + QStringList{postScriptPath};
}

QString abcm2psFolder(const QString &tuneFilePath, const QString &workFolder)
{
    const QFileInfo file(tuneFilePath);
    // Example: "<new>" is not an absolute path, so the work folder is returned.
    if (tuneFilePath.isEmpty() || !file.isAbsolute() || !QFileInfo(file.absolutePath()).isDir())
        return workFolder;
    return file.absolutePath();
}

QString tablatureOption(const QString &formatFile, int index, int itemCount)
{
    if (index <= 0)
        return {};
    const QString option = QStringLiteral(" -F ") + quoted(formatFile) + QLatin1Char(' ');
    // With one or two items the list holds at most one tablature besides "none", so no number is
    // needed. Index 3 of a five-item list adds "-T3".
    if (itemCount <= 2)
        return option;
    return option + QStringLiteral("-T") + QString::number(index) + QLatin1Char(' ');
}

QString cyrillicFontOption(bool on)
{
    if (!on)
        return QStringLiteral(" ");
    return QStringLiteral(" -F ") + quoted(resourcePath(QStringLiteral("rufnt.fmt"))) + QLatin1Char(' ');
}

/*
 * Reads the tablature block of a format file into tablature names and an optional empty-score
 * picture. readBlock walks the trimmed lines: it starts collecting after the begin marker and
 * stops at the end marker. readTablatureList reads the file, runs readBlock, then puts the
 * language text in place of the no-tablature key or supplies defaults.
 */
#include "score/tablaturelist.h"

#include "app/langtexts.h"
#include "app/trimspaces.h"
#include "core/textlines.h"
#include "platform/textfile.h"

#include <QFileInfo>

namespace {

const QString kBlockBegin = QStringLiteral("%fidcx-begin");
const QString kBlockEnd = QStringLiteral("%fidcx-end");
const QString kPicturePrefix = QStringLiteral("%blk=");

// "{app}\" (as Windows tablature makers wrote it), "{app}/" and "{app}"
// all stand for the program folder followed by a separator.
QString pictureInProgramFolder(QString picture, const QString &programFolder)
{
    const QString folder = programFolder + QLatin1Char('/');
    // The longest form is replaced first, so "{app}\img" gives the folder, "/" and "img", not a
    // separator followed by a leftover backslash.
    picture.replace(QStringLiteral("{app}\\"), folder);
    picture.replace(QStringLiteral("{app}/"), folder);
    picture.replace(QStringLiteral("{app}"), folder);
    // The result is kept only when it names an existing file; an empty string tells the caller
    // there is no picture.
    return QFileInfo::exists(picture) ? picture : QString();
}

TablatureList readBlock(const QStringList &lines, const QString &programFolder)
{
    TablatureList list;
    bool inBlock = false;
    for (const QString &untrimmed : lines) {
        const QString line = trimSpaces(untrimmed);
        // The end marker stops the scan even when no begin marker came before it.
        if (line == kBlockEnd)
            break;
        if (line == kBlockBegin) {
            inBlock = true;
            continue;
        }
        if (!inBlock || line.isEmpty())
            continue;
        // mid(1) drops the first character, whatever it is. Lines holding '=' other than "%blk="
        // are ignored, and a later "%blk=" line overrides an earlier one.
        if (!line.contains(QLatin1Char('=')))
            list.items << line.mid(1);
        else if (line.startsWith(kPicturePrefix))
            list.blankScorePicture = pictureInProgramFolder(line.mid(kPicturePrefix.size()), programFolder);
    }
    return list;
}

} // namespace

std::optional<TablatureList> readTablatureList(const QString &formatFile, const QString &programFolder)
{
    const Result<DecodedText> file = readTextFile(formatFile);
    if (!file)
        return std::nullopt;

    TablatureList list = readBlock(splitLines(file->text), programFolder);
    const QString noTabs = GetLangString(QStringLiteral("MainForm"), QStringLiteral("<noTabs>"));
    // The "<noTabs>" key is translated only when it is the first item.
    if (list.items.isEmpty())
        list.items = QStringList{noTabs, QStringLiteral("Instrument 1")};
    else if (list.items.first() == QStringLiteral("<noTabs>"))
        list.items.first() = noTabs;
    return list;
}

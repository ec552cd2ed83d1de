/*
 * Maps a group name to its text file under the user folder and converts between that file's text
 * and a list of items. write renders the items with fileText and stores them, read decodes the
 * file and parses it with itemsOf, and rename writes the new file before removing the old one.
 * Every path comes from folder() and pathOf(), so the other functions build no paths of their own.
 */
#include "search/groupfiles.h"

#include "app/general.h"
#include "core/textlines.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace GroupFiles {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QChar kGroupMark = u'*';
} // namespace

QString folder()
{
    return gDirUser + QStringLiteral("/user/grp");
}

QString pathOf(const QString &name)
{
    return folder() + u'/' + name + QStringLiteral(".txt");
}

QStringList names()
{
    QStringList found;
    const QStringList files = QDir(folder()).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // The last dot is the one cut, so inner dots stay in the name: "a.b.txt" gives "a.b".
        const qsizetype dot = file.lastIndexOf(u'.');
        found.append(dot < 0 ? file : file.left(dot));
    }
    return found;
}

QString fileText(const QList<GroupItem> &items)
{
    QString text;
    for (const GroupItem &item : items) {
        if (item.isGroup)
            text += kGroupMark;
        text += item.text + kCrLf;
    }
    return text;
}

QList<GroupItem> itemsOf(const QString &text)
{
    QStringList lines = splitLines(text);
    // The final CR LF leaves an empty last line, which would otherwise become an empty item:
    // "*x\r\nf\r\n" splits into "*x", "f" and "", and the "" is dropped.
    if (lines.last().isEmpty())
        lines.removeLast();
    QList<GroupItem> items;
    for (const QString &line : std::as_const(lines)) {
        // Only the first mark is taken off, so "**g" becomes a group named "*g".
        if (line.startsWith(kGroupMark))
            items.append({line.mid(1), true});
        else
            items.append({line, false});
    }
    return items;
}

Result<QList<GroupItem>> read(const QString &name)
{
    const Result<DecodedText> file = readTextFile(pathOf(name));
    if (!file)
        return Failure{file.error()};
    return itemsOf(file->text);
}

Status write(const QString &name, const QList<GroupItem> &items)
{
    // The folder is made first, so a group can be saved before the folder exists.
    QDir().mkpath(folder());
    return writeTextFile(pathOf(name), fileText(items), TextEncoding::Utf8);
}

Status rename(const QString &oldName, const QString &newName, const QList<GroupItem> &items)
{
    if (const Status written = write(newName, items); !written)
        return written;
    // When the name stays the same, the write has already replaced the file, and removing it would
    // delete the group just written.
    if (newName != oldName)
        return removeFile(pathOf(oldName));
    return {};
}

} // namespace GroupFiles

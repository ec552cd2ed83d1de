#include "library/includefile.h"

#include "library/abclines.h"
#include "library/textreading.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr qint64 kMaxIncludeSize = 4 * 1024 * 1024;

QString includedName(const QString &includeLine)
{
    QString name = trimSpaces(trimSpaces(includeLine).mid(13));
    name.remove(u'"');
    return trimSpaces(name).replace(u'\\', u'/');
}

} // namespace

QString IncludeFile::pathOf(const QString &containerPath, const QString &includeLine)
{
    const QString name = includedName(includeLine);
    if (name.isEmpty())
        return {};
    if (name.startsWith(u'/'))
        return name;
    const qsizetype folderEnd = containerPath.lastIndexOf(u'/');
    if (folderEnd < 0)
        return {};
    return containerPath.left(folderEnd + 1) + name;
}

IncludeFile IncludeFile::read(const QString &path)
{
    IncludeFile result;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxIncludeSize)
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.state = State::Unreadable;
        result.error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return result;
    }
    const QString text = decodeText(file.readAll()).text;
    result.state = State::Read;
    for (QString &line : splitLinesAnyEnd(text)) {
        if (!line.isEmpty())
            result.lines.append(std::move(line));
    }
    return result;
}

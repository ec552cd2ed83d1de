#include "library/includefile.h"

#include "library/abclines.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 kMaxIncludeSize = 4 * 1024 * 1024;

QString includedName(const QString &includeLine)
{
    QString name = trimSpaces(trimSpaces(includeLine).mid(13));
    name.remove(u'"');
    return trimSpaces(name).replace(u'\\', u'/');
}

// The lines that are not empty, a line ending at CR LF, LF or CR; no more
// than one past maxLines.
QStringList nonEmptyLines(const QString &text, qsizetype maxLines)
{
    QStringList lines;
    const QStringView view(text);
    for (qsizetype start = 0; start < view.size() && lines.size() <= maxLines;) {
        const auto lineBreak = std::find_if(view.begin() + start, view.end(),
                                            [](QChar c) { return c == u'\r' || c == u'\n'; });
        const qsizetype end = lineBreak - view.begin();
        if (end > start)
            lines.append(view.sliced(start, end - start).toString());
        const bool isPair = end + 1 < view.size() && view[end] == u'\r' && view[end + 1] == u'\n';
        start = end + (isPair ? 2 : 1);
    }
    return lines;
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

IncludeFile IncludeFile::read(const QString &path, qsizetype maxLines)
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
    result.lines = nonEmptyLines(decodeText(file.readAll()).text, maxLines);
    result.state = result.lines.size() > maxLines ? State::TooManyLines : State::Read;
    if (result.state == State::TooManyLines)
        result.lines.clear();
    return result;
}

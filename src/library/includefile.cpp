/*
 * Resolves the file that an include line names and reads it into its non-empty lines. pathOf works
 * with "/" separators only. read keeps to regular files of at most 4 MiB, decodes the bytes with
 * decodeText, and splits the text in two passes, so a file past the line cap is rejected before
 * any line is copied.
 */
#include "library/includefile.h"

#include "app/trimspaces.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 kMaxIncludeSize = 4 * 1024 * 1024;

QString includedName(const QString &includeLine)
{
    // mid(13) drops the first 13 characters of the trimmed line, leaving the name. Quotes anywhere
    // in the name are removed, then backslashes become slashes.
    QString name = trimSpaces(trimSpaces(includeLine).mid(13));
    name.remove(u'"');
    return trimSpaces(name).replace(u'\\', u'/');
}

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Calls take(line) for each line that is not empty, a line ending at CR LF,
// LF or CR, while take returns true.
template<typename Take>
void forEachNonEmptyLine(QStringView text, Take take)
{
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = std::find_if(text.begin() + start, text.end(), isLineBreak) - text.begin();
        if (end > start && !take(text.sliced(start, end - start)))
            return;
        // Only CR directly followed by LF counts as one break. LF CR counts as two breaks, and the
        // empty line between them is skipped. Example: "a\r\n\r\nb" gives "a" and "b".
        const bool isPair = end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n';
        start = end + (isPair ? 2 : 1);
    }
}

// Counted first, so that a file of too many lines costs no line of memory.
std::optional<QStringList> nonEmptyLines(QStringView text, qsizetype maxLines)
{
    qsizetype count = 0;
    // The counting lambda returns false at the first line past maxLines, so the first pass stops
    // early with count equal to maxLines + 1.
    forEachNonEmptyLine(text, [&count, maxLines](QStringView) { return ++count <= maxLines; });
    if (count > maxLines)
        return std::nullopt;
    QStringList lines;
    lines.reserve(count);
    forEachNonEmptyLine(text, [&lines](QStringView line) {
        lines.append(line.toString());
        return true;
    });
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
    // A container path without "/" has no folder, so a relative name resolves to an empty path,
    // which read treats as missing.
    const qsizetype folderEnd = containerPath.lastIndexOf(u'/');
    if (folderEnd < 0)
        return {};
    // Example: container "/music/set.abc" and name "parts/a.abc" give "/music/parts/a.abc".
    return containerPath.left(folderEnd + 1) + name;
}

IncludeFile IncludeFile::read(const QString &path, qsizetype maxLines)
{
    IncludeFile result;
    const QFileInfo info(path);
    // An empty path, a non-regular file, or one over 4 MiB keeps the default Missing state.
    if (path.isEmpty() || !info.isFile() || info.size() > kMaxIncludeSize)
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.state = State::Unreadable;
        result.error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return result;
    }
    // The whole file is decoded at once; the lines are taken from the decoded text.
    std::optional<QStringList> lines = nonEmptyLines(decodeText(file.readAll()).text, maxLines);
    result.state = lines ? State::Read : State::TooManyLines;
    if (lines)
        result.lines = std::move(*lines);
    return result;
}

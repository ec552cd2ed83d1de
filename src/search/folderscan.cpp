/*
 * Finds the files to scan and reads each for matching lines, with a shared stop flag tested at
 * every stage so another thread can end the scan. scanFolder first walks the folder tree into a
 * list of paths; scanFiles then reads the paths in order and passes each file with hits to found.
 * A LineMatcher is built once per request, as either a plain substring test with the chosen case
 * rule or a regular expression.
 */
#include "search/folderscan.h"

#include "app/trimspaces.h"
#include "core/textlines.h"
#include "library/folderfiles.h"
#include "platform/regularfile.h"
#include "platform/textcodec.h"

#include <QDir>

namespace {

// Every file is "*.*" where names need no dot.
QString nameFilterOf(const QString &filePattern)
{
    // For example, "*.*" becomes "*", so a file without a dot in its name also matches.
    return filePattern == u"*.*" ? QStringLiteral("*") : filePattern;
}

Status walk(const QString &folder, const QString &nameFilter, bool recursive, const std::atomic_bool &stop,
            QStringList &files)
{
    // A stop during the walk ends it without error, keeping the files collected so far.
    if (stop)
        return {};
    const QDir dir(folder);
    // A folder that cannot be read, at the top or deeper down, fails the whole walk.
    if (!dir.isReadable())
        return Failure{QDir::toNativeSeparators(folder) + QStringLiteral(": this folder cannot be read.")};
    for (const QString &name : filesMatching(folder, nameFilter))
        files.append(dir.filePath(name));
    if (!recursive)
        return {};
    // Sub-folders are taken in name order, links skipped, each walked fully before the next; the
    // first failure is returned at once.
    for (const QString &name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        if (const Status walked = walk(dir.filePath(name), nameFilter, true, stop, files); !walked)
            return walked;
    }
    return {};
}

// Nothing when stopped; a file that is no regular one, or too big, has no lines.
std::optional<ScannedFile> scanFile(const QString &path, const LineMatcher &matcher, const std::atomic_bool &stop,
                                    QString &error)
{
    // A read error is the only case that fills error; scanFiles tests error before the optional.
    const Result<RegularFileRead> read = readRegularFile(path, kMaxScannedFileBytes, stop);
    if (!read) {
        error = read.error();
        return std::nullopt;
    }
    ScannedFile file{path, {}};
    if (read->end == RegularFileRead::End::Stopped)
        return std::nullopt;
    // Any end but Complete, i.e. a file too big or not a regular file, gives the file with no
    // lines, which scanFiles passes over.
    if (read->end != RegularFileRead::End::Complete)
        return file;
    const DecodedText text = decodeText(read->bytes);
    // index counts every line, matched or not, starting at 0.
    int index = 0;
    for (const QStringView line : lineViews(text.text)) {
        if (stop)
            return std::nullopt;
        if (matcher.matches(line))
            file.lines.append({index, line.toString()});
        ++index;
    }
    return file;
}

} // namespace

Result<LineMatcher> LineMatcher::make(const ScanRequest &request)
{
    LineMatcher matcher;
    // Plain text is kept as typed, spaces included; a pattern is trimmed first.
    if (!request.isRegex) {
        matcher.m_text = request.text;
        matcher.m_case = request.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        return matcher;
    }
    RegExp regex;
    regex.setPattern(trimSpaces(request.text));
    if (!regex.isValid())
        return Failure{regex.errorText()};
    matcher.m_regex = regex;
    return matcher;
}

bool LineMatcher::matches(QStringView line) const
{
    // A regular expression is tested on a string copy of each line.
    if (m_regex)
        return m_regex->test(line.toString());
    return line.contains(m_text, m_case);
}

Result<QStringList> scanFileList(const QString &folder, const QString &filePattern, bool recursive,
                                 const std::atomic_bool &stop)
{
    QStringList files;
    if (const Status walked = walk(folder, nameFilterOf(filePattern), recursive, stop, files); !walked)
        return Failure{walked.error()};
    return files;
}

ScanOutcome scanFiles(const QStringList &files, const LineMatcher &matcher, const std::atomic_bool &stop,
                      const std::function<void(const ScannedFile &)> &found)
{
    for (const QString &path : files) {
        if (stop)
            return {ScanEnd::Stopped, {}};
        QString error;
        const std::optional<ScannedFile> file = scanFile(path, matcher, stop, error);
        // Error is checked before the optional, since a failure and a stop both return nullopt.
        if (!error.isEmpty())
            return {ScanEnd::Failed, error};
        if (!file)
            return {ScanEnd::Stopped, {}};
        if (!file->lines.isEmpty())
            found(*file);
    }
    // A stop set after the last file is read still reports Stopped.
    return {stop ? ScanEnd::Stopped : ScanEnd::Finished, {}};
}

ScanOutcome scanFolder(const ScanRequest &request, const LineMatcher &matcher, const std::atomic_bool &stop,
                       const std::function<void(const ScannedFile &)> &found)
{
    const Result<QStringList> files = scanFileList(request.folder, request.filePattern, request.recursive, stop);
    if (!files)
        return {ScanEnd::Failed, files.error()};
    return scanFiles(*files, matcher, stop, found);
}

#pragma once

#include "core/result.h"
#include "platform/regexp.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>

// The folder scan: every line of the files of a folder tree that holds a
// text, read from disk without opening the files in the library.

struct ScanRequest
{
    QString folder = {};
    QString filePattern = {};   // "*" and "?" as wildcards; "*.*" is every file
    bool recursive = true;
    QString text = {};          // as typed
    bool isRegex = false;       // then trimmed, and case always counts
    bool caseSensitive = true;  // of the plain search
};

struct ScannedLine
{
    int index = 0;   // from 0
    QString text;
};

// A file with at least one matching line.
struct ScannedFile
{
    QString path;
    QList<ScannedLine> lines;
};

enum class ScanEnd { Finished, Stopped, Failed };

struct ScanOutcome
{
    ScanEnd end = ScanEnd::Finished;
    QString error;   // of a failure: the folder or file and the reason
};

// Files above this size are not read: text files of tunes are far smaller,
// and a scan of a home folder must not read disk images.
constexpr qint64 kMaxScannedFileBytes = 8 * 1024 * 1024;

// Whether a line holds what the request looks for.
class LineMatcher
{
public:
    // Fails with the engine's description when the regular expression is
    // invalid.
    static Result<LineMatcher> make(const ScanRequest &request);

    // The empty text matches every line.
    bool matches(QStringView line) const;

private:
    LineMatcher() = default;

    QString m_text;
    Qt::CaseSensitivity m_case = Qt::CaseSensitive;
    std::optional<RegExp> m_regex;
};

// The files a scan reads, in order: the folder's regular files that match
// the pattern (letter case aside) sorted by name, then, when recursive, each
// sub-folder's in name order, depth first. Hidden files and folders are
// left out and links to folders are not followed, so a link loop cannot
// make the walk endless; a link to a file counts as the file it leads to.
// Stops, giving what it has, once stop is set; fails on a folder that
// cannot be listed.
Result<QStringList> scanFileList(const QString &folder, const QString &filePattern, bool recursive,
                                 const std::atomic_bool &stop);

// Reads each file, decoded as UTF-8 when it is valid UTF-8 and else as
// Windows-1252, and gives each file with matching lines to found once it
// has been read. Files above kMaxScannedFileBytes and anything but a
// regular file (a FIFO or a device that took a file's place) are skipped
// without waiting for them. Stop is tested before each file, between the
// pieces of a file and before each line; a file that cannot be read ends
// the scan as failed.
ScanOutcome scanFiles(const QStringList &files, const LineMatcher &matcher, const std::atomic_bool &stop,
                      const std::function<void(const ScannedFile &)> &found);

// The walk, then the reading of every file.
ScanOutcome scanFolder(const ScanRequest &request, const LineMatcher &matcher, const std::atomic_bool &stop,
                       const std::function<void(const ScannedFile &)> &found);

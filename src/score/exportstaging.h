#pragma once

#include "core/result.h"
#include "platform/textfile.h"
#include "score/exportarguments.h"

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Where Ghostscript writes an export to a file: a new hidden folder beside
// the target's file (beside the file a link names), on the same file
// system, from which the PDF (or the image of each page) replaces the
// target's file only once it is complete. A failed or cut conversion leaves
// the files there as they were; the folder and whatever is left in it go
// with this object. A lock file in the folder names the process it belongs
// to, so that a later export can tell the folder of a killed run.
class ExportStaging
{
public:
    // Also removes the staging folders there whose lock file names a
    // process that is gone: what killed exports left. A folder without a
    // lock file (made this instant, or not an export's), or of an export
    // still running in any instance, stays.
    ExportStaging(const QString &target, ExportType type);

    // Fails, naming the target's folder, when no folder can be made there.
    Status check() const;
    // The path to hand Ghostscript in place of the target.
    QString outputPath() const;
    // Moves what Ghostscript wrote over the target's files, through a link
    // to the file it names, and removes the later pages of a longer earlier
    // set. Each new file is first made to reach the disk (syncToDisk), so
    // that a power cut never leaves an empty target. Fails, changing
    // nothing, when it wrote no file or a file only in part, as on a full
    // disk, when a new file cannot reach the disk, or when a file it would
    // replace is read-only.
    Status replaceTarget(const std::function<Status(const QString &path)> &syncToDisk = syncFileToDisk) const;

private:
    QStringList writtenFiles() const;
    QStringList replacedFiles(int pageCount) const;
    void removeEarlierPagesAfter(int lastPage) const;
    QString pagePath(int page) const;
    QString fileOf(int page) const;
    QString folderOfFiles() const;

    QString m_target;
    ExportType m_type;
    QTemporaryDir m_folder;
    std::unique_ptr<QLockFile> m_owner;   // released before the folder goes
};

// True when the file ends as a whole file of its type does: a PDF with
// "%%EOF", a PNG with its end chunk, a JPEG with its end marker, a BMP as
// long as its header says.
bool isCompleteExportFile(const QString &path, ExportType type);

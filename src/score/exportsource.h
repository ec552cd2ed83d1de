#pragma once

#include "core/result.h"
#include "score/exportarguments.h"

#include <QString>

// What an export is given: a tune key, a file key, or ABC text.
enum class ExportSourceKind { Empty, Tune, File, Text };

// A key starting with '_' names a tune when it holds "_tune", else a file;
// any other text is ABC text.
ExportSourceKind exportSourceKind(const QString &source);

// The ABC text abcm2ps engraves, written in UTF-8: a file whose header
// declares ISO 8859-2 ("latin2") has its accented letters made plain, and
// every charset declaration names UTF-8. Ends with a line break.
QString exportWorkingText(const QString &text, const QString &fileCharset);

// The name the save dialog proposes. A file: its name up to its last '.'
// and the type ("tunes.abc" gives "tunes.pdf"; a name without '.' gives the
// bare type). A tune: the first 20 characters of the editor's first title
// ("Tune" when empty) and the type, characters a file name cannot hold
// replaced by '_'. ABC text: "NewFile".
QString defaultExportName(ExportSourceKind kind, const QString &filePath, const QString &editorText,
                          ExportType type);

// What a published tune is called: its title, or for a tune whose title is
// empty the name of its file and its X: number ("reels.abc X:10"), so that
// a reader can tell it apart and click it.
QString publishedTuneTitle(const QString &title, const QString &fileName, const QString &x);

// The title a published document carries: a tune's first title (see
// publishedTuneTitle), else sourceName: the name of the file the tune or the
// file is, or for ABC text (the tune list's tunes) the list's name.
QString exportDocumentTitle(ExportSourceKind kind, const QString &tuneText, const QString &sourceName);

// The resolution of an export the caller left to choose: 300 for a PDF and
// the format alone, the stored print resolution (rounded, halves to even)
// for direct printing, 120 for images.
int defaultExportResolution(const QString &exportType, const QString &printResolution);

// Where the save dialog starts: the folder of the last export of this run
// when keepLastExportDir is on and there is one, else the default folder.
QString exportStartFolder(const QString &keepLastExportDir, const QString &lastExportDir,
                          const QString &defaultFolder);
// The folder of the last export after one to `path`: its folder with a
// trailing separator while keepLastExportDir is on, else empty.
QString lastExportFolderAfter(const QString &keepLastExportDir, const QString &path);

// Fails with the read-only text (the path between apostrophes, a blank line
// and <readonlyFile>) when the file exists and its mode forbids writing: no
// export replaces it, not even for root, who may write anything.
Status refuseReadOnlyTarget(const QString &path);

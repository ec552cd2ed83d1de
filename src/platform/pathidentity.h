#pragma once

#include <QString>

// Two paths name the same file when their identities are equal (exact,
// letter case included). The identity is the canonical absolute path; for a
// file not yet made, the canonical path of its folder with its name, so that
// a Save As target compares like an open file.
QString pathIdentity(const QString &path);

// True when path lies somewhere below folder (not folder itself).
bool isInsideFolder(const QString &path, const QString &folder);

// True when the file's mode has no owner-write bit: it is opened, and
// written over, only as a read-only file (root included, which the mode
// alone would not stop).
bool isReadOnlyByMode(const QString &path);

// The file a write to path reaches, as QSaveFile writes it: the end of the
// path's chain of symbolic links, which need not exist yet. The path itself
// when it is no link, or the links go round in a loop.
QString linkedFilePath(const QString &path);

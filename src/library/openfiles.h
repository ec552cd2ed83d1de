#pragma once

#include <QString>

class Library;

// The key of the open file other than the trash whose path names the same
// file as path (see pathIdentity); empty when there is none.
QString openFileKeyAt(const Library &library, const QString &path);

// True when an open file other than the trash is at fich; then the user has
// been warned that the file is open already.
bool IsOpenFile(const Library &library, const QString &fich);

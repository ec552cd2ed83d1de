#pragma once

#include <QString>
#include <QStringList>

// The shared ABC collections of other authors (read-only; never written).
QString corpusPath(const QString &relativePath = {});
// Every .abc file of the shared collections, sorted by path.
QStringList corpusFiles();
// The corpus copied whole into `copy`, folder by folder, so that include
// lines still find their files; the copied *.abc files, sorted.
QStringList copyOfCorpusAbcFiles(const QString &copy);
// Small fixtures of the project's own, in tests/data.
QString testDataPath(const QString &relativePath);
// Writes bytes to a file, creating its folder; fails the test on error.
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

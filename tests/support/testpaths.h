#pragma once

#include <QString>

// The shared ABC collections of other authors (read-only; never written).
QString corpusPath(const QString &relativePath = {});
// Small fixtures of the project's own, in tests/data.
QString testDataPath(const QString &relativePath);
// Writes bytes to a file, creating its folder; fails the test on error.
void writeBytes(const QString &path, const QByteArray &bytes);
QByteArray readBytes(const QString &path);

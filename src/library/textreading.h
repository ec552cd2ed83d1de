#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "app/result.h"

// Reading a file's text for the library: its bytes decoded as an ABC file
// is, every line end made CR LF, nothing else.

QString decodeFileBytes(const QByteArray &bytes);
// Every CR LF, LF and CR becomes CR LF.
QString withCrLfLineEnds(const QString &text);
QStringList splitLinesAnyEnd(const QString &text);
Result<QString> readLibraryText(const QString &path);

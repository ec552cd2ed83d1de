#pragma once

#include "core/result.h"
#include "platform/textcodec.h"

#include <QString>
#include <QStringList>

// Reading a file's text for the library: its bytes decoded as an ABC file
// is, every line end made CR LF, nothing else.

Result<QString> readLibraryText(const QString &path);
// The text as readLibraryText gives it, with the encoding it was read in.
Result<DecodedText> readLibraryFile(const QString &path);

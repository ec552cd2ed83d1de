#pragma once

#include "core/result.h"
#include "platform/textcodec.h"

#include <QByteArray>
#include <QString>

// Reads a whole file. The failure text names the file and the reason.
Result<QByteArray> readFileBytes(const QString &path);

// Reads a whole text file and decodes it (see decodeText).
Result<DecodedText> readTextFile(const QString &path);

// Writes through a temporary file that replaces the old one only when it is
// complete: on failure the old file stays as it was. The failure text names
// the file and the reason.
Status writeFileAtomically(const QString &path, const QByteArray &bytes);

// The same without waiting for the disk to hold the bytes, which costs
// milliseconds a file: for copies, such as a backup, whose original stays on
// disk. A crash may lose the copy, never the old file while it is written.
Status writeCopyAtomically(const QString &path, const QByteArray &bytes);

// Waits until the file's bytes are on the disk, as a save does before its
// rename: a file renamed over another is otherwise lost to a power cut that
// comes before the system writes it. The failure text names the file and
// the reason.
Status syncFileToDisk(const QString &path);

// Deletes a file; one that is already gone is no failure. The failure text
// names the file and the reason.
Status removeFile(const QString &path);

// Encodes, then writes atomically; nothing is written when the text cannot
// be encoded.
Status writeTextFile(const QString &path, const QString &text, TextEncoding encoding);

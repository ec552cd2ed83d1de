/*
 * Reads a file through the platform decoder and converts its line ends to CR LF; readLibraryText
 * drops the encoding.
 */
#include "library/textreading.h"

#include "core/textlines.h"
#include "platform/textfile.h"

Result<QString> readLibraryText(const QString &path)
{
    const Result<DecodedText> file = readLibraryFile(path);
    // A read failure passes through unchanged.
    if (!file)
        return Failure{file.error()};
    return file->text;
}

Result<DecodedText> readLibraryFile(const QString &path)
{
    const Result<DecodedText> decoded = readTextFile(path);
    if (!decoded)
        return Failure{decoded.error()};
    return DecodedText{withCrLfLineEnds(decoded->text), decoded->encoding};
}

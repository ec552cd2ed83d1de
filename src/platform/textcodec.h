#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QString>

enum class TextEncoding { Utf8, Utf8WithBom, Windows1252 };

struct DecodedText
{
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Valid UTF-8 (with or without BOM) is read as UTF-8, anything else as
// Windows-1252. Either way, encodeText with the returned encoding gives the
// same bytes back: no byte is ever lost.
DecodedText decodeText(const QByteArray &bytes);

// The three bytes of the UTF-8 byte-order mark as decodeText gives them in a
// text of that encoding: U+FEFF, or three letters in Windows-1252.
QString byteOrderMarkAsDecoded(TextEncoding encoding);

// A character the encoding cannot hold is a failure naming it and its line
// and column, never a silent replacement.
Result<QByteArray> encodeText(const QString &text, TextEncoding encoding);

/*
 * Decodes file bytes as UTF-8 when they are valid and as Windows-1252 otherwise, and encodes text
 * back with the encoding that decodeText reported. The Windows-1252 side maps one byte to one
 * character. Bytes below 0x80 and from 0xA0 up keep their value as the code point; 0x80 to 0x9F go
 * through kWindows1252High in both directions. Before encoding, firstUnencodable looks for the
 * first character the target cannot hold. unencodableFailure turns that index into a message with
 * the code point, line and column. So encodeText either writes every character or nothing.
 */
#include "platform/textcodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// decodeText strips these bytes before decoding, and encodeText puts them back for Utf8WithBom.
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

// Bytes 0x80 to 0x9F. The five bytes Windows-1252 leaves unassigned stand for
// the C1 controls of the same number, so that every byte round-trips.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool isInHighTable(uchar byte)
{
    return byte >= 0x80 && byte < 0xA0;
}

// Any invalid or truncated sequence gives nullopt, which sends decodeText to the Windows-1252
// fallback.
std::optional<QString> decodeUtf8(QByteArrayView bytes)
{
    // Stateless, so that a sequence cut at the end counts as an error; a
    // second BOM after the one already removed is text and must stay.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless
                                                     | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeWindows1252(const QByteArray &bytes)
{
    // Every byte makes exactly one character, so the text is exactly bytes.size() long: byte 0x41
    // gives U+0041, byte 0x85 gives kWindows1252High[5].
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.cbegin(), bytes.cend(), text.begin(), [](char c) {
        const uchar byte = static_cast<uchar>(c);
        return QChar(isInHighTable(byte) ? kWindows1252High[byte - 0x80] : char16_t(byte));
    });
    return text;
}

// The inverse of decodeWindows1252. A code point from 0x80 to 0x9F, or above 0xFF, is encodable
// only when the table holds it. The table index gives the byte: a match at index 3 gives 0x83.
std::optional<char> windows1252Byte(QChar character)
{
    const char16_t unicode = character.unicode();
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return char(unicode);
    const auto *found = std::find(std::begin(kWindows1252High), std::end(kWindows1252High), unicode);
    if (found == std::end(kWindows1252High))
        return std::nullopt;
    return char(0x80 + (found - std::begin(kWindows1252High)));
}

// A high surrogate is lone unless a low one follows it; a low surrogate is lone unless a high one
// precedes it.
bool isLoneSurrogate(const QString &text, qsizetype index)
{
    const QChar character = text.at(index);
    if (character.isHighSurrogate())
        return index + 1 >= text.size() || !text.at(index + 1).isLowSurrogate();
    if (character.isLowSurrogate())
        return index == 0 || !text.at(index - 1).isHighSurrogate();
    return false;
}

// Index of the first character the encoding cannot hold, or -1.
qsizetype firstUnencodable(const QString &text, TextEncoding encoding)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // UTF-8 can hold every code point, so for both UTF-8 encodings the only unencodable units
        // are lone surrogates.
        const bool encodable = encoding == TextEncoding::Windows1252
                                   ? windows1252Byte(text.at(i)).has_value()
                                   : !isLoneSurrogate(text, i);
        if (!encodable)
            return i;
    }
    return -1;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithBom:
        return QStringLiteral("UTF-8 with BOM");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    // Reached only for a value outside the enum, which gets an empty name.
    return {};
}

// The whole character at index: a surrogate pair counts as one.
char32_t codePointAt(const QString &text, qsizetype index)
{
    // A lone surrogate is returned as the unit itself, which unencodableFailure then reports as
    // unpaired.
    const QChar character = text.at(index);
    if (character.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(character, text.at(index + 1));
    return character.unicode();
}

// "line L, column C", both from 1; CR LF, LF and CR each end a line.
QString positionOf(const QString &text, qsizetype index)
{
    qsizetype line = 1;
    qsizetype lineStart = 0;
    // Counts from the start of the text on every call; it runs only once, for the failure message.
    for (qsizetype i = 0; i < index; ++i) {
        const QChar character = text.at(i);
        const bool crBeforeLf = character == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
        if ((character == u'\n' || character == u'\r') && !crBeforeLf) {
            ++line;
            lineStart = i + 1;
        }
    }
    return QStringLiteral("line %1, column %2").arg(line).arg(index - lineStart + 1);
}

Failure unencodableFailure(const QString &text, qsizetype index, TextEncoding encoding)
{
    const char32_t codePoint = codePointAt(text, index);
    const QString character = QChar::isSurrogate(codePoint)
                                  ? QStringLiteral("An unpaired surrogate")
                                  : QStringLiteral("The character \"%1\"").arg(QString::fromUcs4(&codePoint, 1));
    // The hex code point is upper case and padded to at least four digits, so code point 0x3C0
    // shows as "U+03C0".
    return Failure{QStringLiteral("%1 (U+%2) at %3 cannot be written in %4.")
                       .arg(character, QString::number(codePoint, 16).toUpper().rightJustified(4, u'0'),
                            positionOf(text, index), encodingName(encoding))};
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    // Relies on firstUnencodable having found nothing, so every optional dereferenced here holds a
    // byte.
    std::transform(text.cbegin(), text.cend(), bytes.begin(),
                   [](QChar character) { return *windows1252Byte(character); });
    return bytes;
}

} // namespace

DecodedText decodeText(const QByteArray &bytes)
{
    const bool hasBom = bytes.startsWith(kUtf8Bom);
    // If the bytes after a BOM are not valid UTF-8, the whole input, BOM included, goes to
    // Windows-1252, so no byte is dropped. Empty input is valid UTF-8 and comes back as Utf8.
    if (std::optional<QString> text = decodeUtf8(QByteArrayView(bytes).sliced(hasBom ? kUtf8Bom.size() : 0)))
        return {*text, hasBom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8};
    return {decodeWindows1252(bytes), TextEncoding::Windows1252};
}

QString byteOrderMarkAsDecoded(TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        return decodeWindows1252(kUtf8Bom.toByteArray());
    return QString(QChar::ByteOrderMark);
}

Result<QByteArray> encodeText(const QString &text, TextEncoding encoding)
{
    const qsizetype unencodable = firstUnencodable(text, encoding);
    if (unencodable >= 0)
        return unencodableFailure(text, unencodable, encoding);
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8WithBom:
        return kUtf8Bom.toByteArray() + text.toUtf8();
    case TextEncoding::Windows1252:
        return encodeWindows1252(text);
    }
    // Reached only for an encoding value outside the enum.
    return text.toUtf8();
}

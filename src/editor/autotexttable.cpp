/*
 * Loads and saves the AutoText table. read() decodes the file through readTextFile, and parse()
 * splits the text with FieldReader into a count line and quoted code/text pairs. format() rebuilds
 * that layout for write(). read() remembers the file's encoding and whether parsing stopped early.
 * write() first copies a damaged file aside through keepDamagedCopy, then encodes in the
 * remembered encoding (falling back to UTF-8) and replaces the file atomically, storing the
 * encoding only once the write succeeded.
 */
#include "editor/autotexttable.h"

#include "app/general.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

QString quoted(QString field)
{
    // Every gQuote inside the field is doubled, which FieldReader::field reads back as one; each
    // field is followed by its own CR LF.
    return gQuote + field.replace(gQuote, QString(2, gQuote)) + gQuote + kLineEnd;
}

// Reads the fields of the file text one after the other.
class FieldReader
{
public:
    explicit FieldReader(QStringView text) : m_text(text) {}

    qsizetype position() const { return m_position; }

    // Reads only the first line as the entry count, with blanks around it allowed (" 2 " gives 2),
    // and leaves the position just past its LF, or at the end for a one-line text. A non-number or
    // a negative count gives no value.
    std::optional<int> count()
    {
        qsizetype end = m_text.indexOf(u'\n');
        if (end < 0)
            end = m_text.size();
        bool isNumber = false;
        const int value = m_text.left(end).trimmed().toInt(&isNumber);
        m_position = std::min(end + 1, m_text.size());
        if (!isNumber || value < 0)
            return std::nullopt;
        return value;
    }

    // A field: blanks and line ends before its opening quote skipped, a
    // doubled quote inside it read as one, only blanks after its closing
    // quote up to the line end.
    std::optional<QString> field()
    {
        skipWhile(u" \r\n");
        if (!at(gQuote))
            return std::nullopt;
        ++m_position;
        QString value;
        for (;;) {
            // Without a closing quote the field is cut short and yields no value.
            const qsizetype quote = m_text.indexOf(gQuote, m_position);
            if (quote < 0)
                return std::nullopt;
            value += m_text.mid(m_position, quote - m_position);
            m_position = quote + 1;
            // A quote right after the closing one is a doubled quote: one quote goes into the
            // value and the scan goes on after the pair.
            if (!at(gQuote))
                break;
            value += gQuote;
            ++m_position;
        }
        // Anything but blanks between the closing quote and the line end, as in "ab"x, makes the
        // field damaged.
        return endsLine() ? std::optional<QString>(value) : std::nullopt;
    }

private:
    bool at(QChar c) const { return m_position < m_text.size() && m_text.at(m_position) == c; }

    void skipWhile(QStringView characters)
    {
        while (m_position < m_text.size() && characters.contains(m_text.at(m_position)))
            ++m_position;
    }

    bool endsLine()
    {
        skipWhile(u" ");
        if (m_position == m_text.size())
            return true;
        // CR LF is tried before a lone LF so both line ends are accepted; any other character
        // counts as damage.
        if (m_text.mid(m_position).startsWith(kLineEnd))
            m_position += kLineEnd.size();
        else if (at(u'\n'))
            ++m_position;
        else
            return false;
        return true;
    }

    QStringView m_text;
    qsizetype m_position = 0;
};

// Line number for the error message, counted from 1: the LFs before the position plus one.
int lineAt(QStringView text, qsizetype position)
{
    return int(text.left(position).count(u'\n')) + 1;
}

} // namespace

AutoTextTable::AutoTextTable(const QString &path) : m_path(path) {}

QString AutoTextTable::defaultPath()
{
    return gDirUser + QStringLiteral("/insauto.dat");
}

qsizetype AutoTextTable::indexOfCode(const QString &code) const
{
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&code](const AutoTextEntry &entry) { return entry.code == code; });
    return found == m_entries.cend() ? -1 : found - m_entries.cbegin();
}

QString AutoTextTable::format(const QList<AutoTextEntry> &entries)
{
    // The count keeps a blank on each side, " 2 " for two entries, which count() reads back after
    // trimming.
    QString text = u' ' + QString::number(entries.size()) + u' ' + kLineEnd;
    for (const AutoTextEntry &entry : entries)
        text += quoted(entry.code) + quoted(entry.text);
    return text;
}

AutoTextTable::Parsed AutoTextTable::parse(QStringView text)
{
    Parsed parsed;
    FieldReader reader(text);
    const std::optional<int> count = reader.count();
    if (!count) {
        parsed.error = QStringLiteral("the first line does not hold the number of entries");
        return parsed;
    }
    // Text after the counted entries is ignored, and a count of 0 gives an empty table with no
    // error.
    while (parsed.entries.size() < *count) {
        const std::optional<QString> code = reader.field();
        // The replacement is only read when the code was; either one missing ends parsing and
        // keeps the entries read so far.
        const std::optional<QString> replacement = code ? reader.field() : std::nullopt;
        if (!replacement) {
            parsed.error = QStringLiteral("entry %1 of %2 is cut short or damaged at line %3")
                               .arg(parsed.entries.size() + 1)
                               .arg(*count)
                               .arg(lineAt(text, reader.position()));
            return parsed;
        }
        parsed.entries.append({*code, *replacement});
    }
    return parsed;
}

Status AutoTextTable::read()
{
    // A missing file leaves m_entries, m_encoding and the damaged flag exactly as they were.
    if (!QFile::exists(m_path))
        return {};
    const Result<DecodedText> file = readTextFile(m_path);
    if (!file)
        return Failure{file.error()};
    const Parsed parsed = parse(file->text);
    m_entries = parsed.entries;
    m_encoding = file->encoding;
    // The flag makes the next write() copy the file aside before replacing it.
    m_fileIsDamaged = !parsed.error.isEmpty();
    if (m_fileIsDamaged)
        return Failure{QStringLiteral("%1: %2.").arg(QDir::toNativeSeparators(m_path), parsed.error)};
    return {};
}

Status AutoTextTable::write()
{
    if (m_fileIsDamaged) {
        if (const Status kept = keepDamagedCopy(); !kept)
            return kept;
    }
    const QString text = format(m_entries);
    TextEncoding encoding = m_encoding;
    // If the remembered encoding cannot hold the text, UTF-8 is tried; m_encoding only changes
    // when the file was written.
    Result<QByteArray> bytes = encodeText(text, encoding);
    if (!bytes) {
        encoding = TextEncoding::Utf8;
        bytes = encodeText(text, encoding);
    }
    const Status written = writeFileAtomically(m_path, *bytes);
    if (written)
        m_encoding = encoding;
    return written;
}

// The damaged file goes to the first free name of insauto.dat.bak,
// insauto.dat.bak2, ... so that no earlier copy is overwritten.
Status AutoTextTable::keepDamagedCopy()
{
    QString copy = m_path + QStringLiteral(".bak");
    // Numbering starts at 2: with insauto.dat.bak and insauto.dat.bak2 present, the copy goes to
    // insauto.dat.bak3.
    for (int n = 2; QFile::exists(copy); ++n)
        copy = m_path + QStringLiteral(".bak") + QString::number(n);
    // A file that has since disappeared needs no copy, so the flag is cleared and the write goes
    // ahead.
    if (QFile::exists(m_path) && !QFile::copy(m_path, copy))
        return Failure{QStringLiteral("The damaged AutoText file %1 could not be kept as %2, so it was not replaced.")
                           .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(copy))};
    m_fileIsDamaged = false;
    return {};
}

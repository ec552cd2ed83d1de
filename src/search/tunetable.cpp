/*
 * Builds the tune table from the tune list's entries. row looks each entry's key up in the library
 * and fills eight cells from the tune's header and its first music line, leaving "..." where
 * nothing is found. text then writes the rows in the format that formatOf picks from the target
 * path. The column table fixes each column's heading key, width and field tag. The separator
 * helpers convert between what is typed and what the setting stores.
 */
#include "search/tunetable.h"

#include "app/trimspaces.h"
#include "library/library.h"

#include <array>

namespace TuneTable {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNothing = QStringLiteral("...");
const QString kBlankSeparator = QStringLiteral("<space>");

// Column order is cell order: 0 is the title, 1 to 6 are header fields found by tag, and 7 is the
// music.
constexpr std::array<Column, kColumnCount> kColumns = {{
    {"<ttr>", 3000, "T:"},
    {"<comp>", 2000, "C:"},
    {"<ton>", 800, "K:"},
    {"<rtm>", 2000, "R:"},
    {"<mes>", 800, "M:"},
    {"<temp>", 800, "Q:"},
    {"<instr>", 2000, "G:"},
    {"<mus>", 4000, "**"},
}};

QString titleOf(const QString &entryText)
{
    const qsizetype bracket = entryText.indexOf(u']');
    // Example: "[12] Reel " gives "Reel"; with no "]" the whole text is trimmed.
    return trimSpaces(bracket < 0 ? entryText : entryText.mid(bracket + 1));
}

// A field line has ":" as its second character and is no bar line.
bool isFieldLine(const QString &line)
{
    // A bar line such as "|:abc" has ':' as its second character but starts with '|', so it counts
    // as music.
    return line.size() > 1 && line[1] == u':' && !line.startsWith(u'|');
}

// The line up to its second bar line counted from its third character.
QString firstBars(const QString &line)
{
    // The search starts at index 2, past a leading "|:" or "||". Example: "|:ab|cd|ef|" finds bars
    // at 4 and 7 and gives "|:ab|cd|".
    const qsizetype first = line.indexOf(u'|', 2);
    const qsizetype second = first < 0 ? -1 : line.indexOf(u'|', first + 1);
    return second < 0 ? line : line.left(second + 1);
}

void fillHeaderCells(const LibraryNode *header, QStringList &cells)
{
    // Only columns 1 to kColumnCount - 2 are filled here, because the title and music columns have
    // no header tag to match.
    for (int column = 1; header && column < kColumnCount - 1; ++column) {
        const QLatin1String tag(kColumns[size_t(column)].tag);
        for (const auto &line : header->children) {
            if (line->text.startsWith(tag)) {
                // The first matching line wins, and mid(2) drops the two-character tag.
                cells[column] = line->text.mid(2);
                break;
            }
        }
    }
}

void fillMusicCell(const LibraryNode *body, QStringList &cells)
{
    for (int row = 0; body && row < body->childCount(); ++row) {
        const QString &line = body->child(row)->text;
        // Field lines inside the body, such as a part's P: line, are skipped to reach the first
        // notes.
        if (!isFieldLine(line)) {
            cells[kColumnCount - 1] = firstBars(line);
            return;
        }
    }
}

QString joinerOf(Format format, const QString &separator)
{
    const QString trimmed = trimSpaces(separator);
    switch (format) {
    case Format::Plain:
        return trimmed.isEmpty() ? QStringLiteral(" ") : u' ' + trimmed + u' ';
    case Format::Csv:
        // With the quotes that text puts at both ends of each line, this joiner gives lines like
        // "a","b".
        return QStringLiteral("\",\"");
    case Format::Tsv:
        return QStringLiteral("\"\t\"");
    case Format::Quoted:
        break;
    }
    return trimmed;
}

} // namespace

const Column &column(int index)
{
    return kColumns[size_t(index)];
}

Row row(const Library &library, const TuneTableEntry &entry)
{
    // A key that is no longer in the library still yields a row, with its title and "..." in every
    // other cell.
    Row row{entry.key, QStringList(kColumnCount, kNothing)};
    row.cells[0] = titleOf(entry.text);
    const LibraryNode *tune = library.store().node(entry.key);
    if (!tune)
        return row;
    const LibraryNode *header = tune->firstChild();
    fillHeaderCells(header, row.cells);
    // The body is the header's next sibling; with no header the music cell stays "...".
    fillMusicCell(header ? header->next() : nullptr, row.cells);
    return row;
}

Format formatOf(const QString &path)
{
    // Example: "list.CSV" ends in ".CSV", matches no case and is written Quoted.
    const QString end = path.right(4);
    if (end == u".txt" || end == u".prn")
        return Format::Plain;
    if (end == u".csv")
        return Format::Csv;
    if (end == u".tsv")
        return Format::Tsv;
    return Format::Quoted;
}

QString text(const QList<Row> &rows, const QList<bool> &chosenColumns, Format format, const QString &separator)
{
    const bool quoted = format != Format::Plain;
    const QString quote = quoted ? QStringLiteral("\"") : QString();
    const QString joiner = joinerOf(format, separator);
    QString text;
    for (const Row &row : rows) {
        text += quote;
        // Column 0 never gets a joiner, so when the title is not chosen each line starts with the
        // joiner before its first chosen column. A chosenColumns shorter than kColumnCount limits
        // the columns written.
        for (int column = 0; column < kColumnCount && column < chosenColumns.size(); ++column) {
            if (!chosenColumns[column])
                continue;
            QString value = row.cells.value(column);
            if (quoted)
                value.replace(u'"', QStringLiteral("''"));
            text += (column == 0 ? QString() : joiner) + value;
        }
        text += quote + kCrLf;
    }
    return text;
}

QString storedSeparator(const QString &typed)
{
    // A blank-only entry is stored as the marker and read back as a single space, so "   " comes
    // back as " ".
    return trimSpaces(typed).isEmpty() ? kBlankSeparator : typed;
}

QString separatorFromSetting(const QString &stored)
{
    return stored == kBlankSeparator ? QStringLiteral(" ") : stored;
}

} // namespace TuneTable

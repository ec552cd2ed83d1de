#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Library;

// An entry of the tune list as the tune table reads it.
struct TuneTableEntry
{
    QString key;
    QString text;   // the caption the tune had when it was listed
};

// The tune table: one row a tune, one column a header field, the first bars
// of the music last; written as plain text, CSV, TSV or quoted fields.
namespace TuneTable {

constexpr int kColumnCount = 8;

struct Column
{
    const char *headerKey;   // language key of section LstPara
    int widthTwips;
    const char *tag;         // the field the column shows; "**" for the music
};

const Column &column(int index);

struct Row
{
    QString key;
    QStringList cells;   // kColumnCount texts; "..." where nothing was found
};

// The title from the entry's text after its first "]", trimmed; the first
// C:, K:, R:, M:, Q:, G: header line of the tune, from the line's third
// character; the first music line up to its second bar line from its third
// character on (whole when it has fewer).
Row row(const Library &library, const TuneTableEntry &entry);

enum class Format { Plain, Csv, Tsv, Quoted };

// By the path's last four characters, case counting: ".txt" and ".prn"
// plain, ".csv", ".tsv", anything else quoted.
Format formatOf(const QString &path);

// One CR LF line a row, in the given order, of the chosen columns: the
// title column without a joiner before it, every other chosen column after
// one. Plain text joins with " <separator> " (the separator trimmed; one
// blank when it is empty) and keeps double quotes; the other formats quote
// every line, join with "," or a tab or the trimmed separator, and write a
// double quote inside a value as two apostrophes.
QString text(const QList<Row> &rows, const QList<bool> &chosenColumns, Format format, const QString &separator);

// The separator as [LstPara] separator stores it: "<space>" for a blank
// box, else as typed; and back.
QString storedSeparator(const QString &typed);
QString separatorFromSetting(const QString &stored);

} // namespace TuneTable

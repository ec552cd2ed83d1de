#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class Library;
struct LibraryNode;

// The values one header field takes over every open tune, for the
// extraction window: listed without regard to case, each with the tunes
// that hold it, and written as an index.

// A tune that holds a value: its key, and the order in which its node was
// made, so that a key another tune has taken since is not taken for it.
struct ExtractedTune
{
    QString key;
    quint64 order = 0;
};

// A distinct value and its tunes, a tune once for each line that gives it.
struct ExtractedValue
{
    QString text;
    QList<ExtractedTune> tunes;
};

struct FieldExtraction
{
    QList<ExtractedValue> values;   // sorted and merged (see mergeEqualValues)
    int lineCount = 0;              // field lines found, before merging
};

// An entry of the field list after its first: "T: " and the text of its
// language key of section Extract.
struct ExtractableField
{
    const char *prefix;    // "T:", "S:", …
    const char *langKey;   // "<Tmain>", "<Tall>", "<S>", …
    bool firstOnly;        // only the first such line of each tune
};

extern const std::array<ExtractableField, 12> kExtractableFields;

// The header lines of every tune of every open file but the trash, in tree
// order, that begin with the two characters of prefix (case counting): each
// gives the rest of its line trimmed of spaces. Body lines are never read.
FieldExtraction extractField(const Library &library, const QString &prefix, bool firstOnly);

// Sorted without regard to case, keeping the order of equal texts, then
// each run of texts equal once lower-cased merged into its first, whose
// text stays and whose tunes are followed by the others' tunes.
QList<ExtractedValue> mergeEqualValues(QList<ExtractedValue> values);

// The node the tune (or its file) still is; null when its key names no
// node any more, or names a node made since.
const LibraryNode *liveTuneNode(const Library &library, const ExtractedTune &tune);

// The keys of the tunes still there, each once, in order.
QStringList liveTuneKeys(const Library &library, const QList<ExtractedTune> &tunes);

// The index file's text, CR LF line ends: a title block with the field's
// caption and the date, then each value followed by a line for each of its
// tunes still there (a tab, the file's caption, " : " and the tune's caption
// up to its first "]") and an empty line; one more CR LF ends it.
QString extractIndexText(const Library &library, const QString &fieldCaption, const QList<ExtractedValue> &values,
                         const QString &date);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Rules on single ABC lines shared by the library's readers.

// The line kind of an ABC line: "include", "chpetend", "rem", "part",
// "voix", "propr" or "mus". The line is trimmed of spaces in place.
QString GetIconeLigne(QString &ligne);

// A "K:" line with blanks after "K:" dropped and, when the value starts with
// a tonic letter a-g (optionally # or b) followed by the end, a blank or a
// mode word, that letter upper-cased; clefs and other values stay as written.
QString normalizedKeyLine(QStringView line);

// A field line: a letter A to Z or a to z, then a colon ("T:", "w:", "K:").
bool isAbcFieldLine(QStringView line);

// The title that a "T:" line gives a tune caption: the text after "T:" with
// leading blanks dropped, cut before its last "%" when it holds one.
QString titleOfLine(QStringView line);

// Tells, line after line, the lines that continue a field: a "+:" line, and
// a line that is no field, comment or directive after a field line (or such
// a continuation) that ends with "\", a comment aside. An "X:" line is no
// such field: it starts a tune, and the tune builder puts a missing title
// right after it. A continuation belongs to its field whatever it holds: it
// is never music and never starts a tune's body. Empty lines change nothing:
// the library keeps none before a continuation (it does not end the tune),
// so a saved field has its continuation right after it.
class FieldContinuations
{
public:
    // Takes the next line; true when it continues a field.
    bool continuesField(QStringView line);
    // Whether the last line that was not empty leaves its field open.
    bool isFieldOpen() const { return m_isFieldOpen; }

private:
    bool m_isFieldOpen = false;
};

// Where a line stands towards a "%%begin<name>" … "%%end<name>" block
// (PostScript, text, SVG…): text for the renderer that no ABC rule touches.
enum class BlockLine : quint8 { Outside, Marker, Inside };

// The place of each line, compared trimmed of spaces: a block runs from a
// "%%begin<name>" line through the first later "%%end<name>" line; a
// "%%begin" line that is never closed starts no block.
QList<BlockLine> blockLinesOf(const QStringList &lines);

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Rules on single ABC lines shared by the library's readers.

// The line kind of an ABC line: "include", "chpetend", "rem", "part" (a
// part label: "P:" and one sign), "voix", "propr" or "mus". The line is
// trimmed of spaces in place.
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
// is never music and never starts a tune's body. An empty line ends the
// field, as it ends the tune: the text after it is no longer the field's.
class FieldContinuations
{
public:
    // Takes the next line, empty ones too; true when it continues a field.
    bool continuesField(QStringView line);
    // Whether the last line leaves its field open.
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
QList<BlockLine> blockLinesOf(const QList<QStringView> &lines);
QList<BlockLine> blockLinesOf(const QStringList &lines);

// Where a line stands in the tunes of a text, as the library reads them. A
// tune runs from its X: line to the next one. Its header is complete once
// its K: line is read or its body has started; from then on its first empty
// line ends it, and the text after that line, up to the next X: line, is
// free text, which abcm2ps reads as no music. The body starts at the first
// music or part line; a line that is no field and stands before the tune's
// own K: line, with no part line or empty line between, is header text,
// which abcm2ps passes over. Empty lines and block lines never start a body,
// and empty lines inside a block end nothing.
enum class TunePlace : quint8 {
    BeforeTunes,   // before the first X: line
    Header,        // the X: line and the lines up to the body, empty ones too
    HeaderText,    // a line of the header that is neither field nor comment
    Body,
    End,           // the empty line that ends the tune
    FreeText,      // after it, up to the next X: line
};

// The place of each line, compared trimmed of spaces.
QList<TunePlace> tunePlacesOf(const QList<QStringView> &lines);
QList<TunePlace> tunePlacesOf(const QStringList &lines);

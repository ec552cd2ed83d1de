/*
 * Turns the format window's settings into the text of the abcm2ps format file, and reads such a
 * text back over a set of window values. Writing goes through FormatLines, which the add...Lines
 * helpers fill with keyword lines in a fixed order, with the hand-written block last behind its
 * marker. Reading cleans each line and splits it at blanks into a key and up to two values. It
 * then hands the line to the KeywordReader with that key; a line no reader takes joins the
 * hand-written lines, and the marker line ends keyword reading. The Row and FontRow enumerators
 * index the keyword tables and the format's distance and font arrays alike.
 */
#include "score/engravingformat.h"

#include "app/trimspaces.h"
#include "core/textlines.h"
#include "platform/numbers.h"
#include "platform/textfile.h"
#include "score/scoreworkingtext.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

using Format = EngravingFormat;

// Every line written ends with CR LF, hand-written lines too, whatever line ends the window's text
// had.
const QString kLineEnd = QStringLiteral("\r\n");
const QString kHandWrittenMarker = QStringLiteral("### HAND WRITTEN COMMANDS ###");
const QString kTablatureKeyword = QStringLiteral("#addtablature");

// Indexed by Row: the order must match the enumerators below and the format's distances array.
const char *const kDistanceKeywords[Format::kRows] = {
    "topmargin", "botmargin", "leftmargin", "rightmargin",
    "staffwidth", "vocalspace", "composerspace", "partsspace",
};
// Indexed by FontRow: the order must match those enumerators and the format's fonts array.
const char *const kFontKeywords[Format::kRows] = {
    "headerfont", "footerfont", "wordsfont", "vocalfont",
    "composerfont", "titlefont", "subtitlefont", "voicefont",
};

// Each Row enumerator indexes kDistanceKeywords and EngravingFormat::distances; each FontRow
// enumerator indexes kFontKeywords and EngravingFormat::fonts.
enum Row { TopMargin, BottomMargin, LeftMargin, RightMargin, StaffWidth, VocalSpace, ComposerSpace, PartsSpace };
enum FontRow { HeaderFont, FooterFont, WordsFont, VocalFont, ComposerFont, TitleFont, SubtitleFont, VoiceFont };

struct PaperSize
{
    Format::Paper paper;
    const char *width;
    const char *height;
    const char *ghostscriptName;
};

// Sizes are in centimetres, in portrait. The heights alone tell the four papers apart (297, 279,
// 356 and 210 tenths), which readPageHeight relies on.
constexpr PaperSize kPapers[] = {
    {Format::Paper::A4, "21", "29.7", "a4"},
    {Format::Paper::Letter, "21.6", "27.9", "letter"},
    {Format::Paper::Legal, "21.6", "35.6", "legal"},
    {Format::Paper::A5, "14.8", "21", "a5"},
};

const PaperSize &paperSize(Format::Paper paper)
{
    // The search result is dereferenced with no end check: every Paper value has its row in
    // kPapers.
    return *std::find_if(std::begin(kPapers), std::end(kPapers),
                         [paper](const PaperSize &size) { return size.paper == paper; });
}

// Numbers go to abcm2ps with '.' and without trailing zeros: 0.75, 1, 1.5.
QString decimal(double value)
{
    // Very small or very large values switch to exponent form, as 'g' does: 0.00001 gives "1e-05".
    return QString::number(value, 'g', 10);
}

QString keyword(const char *name)
{
    return QString::fromLatin1(name);
}

// Collects keyword lines, each ended by CR LF; text() adds one more line end, so the text closes
// with an empty line.
class FormatLines
{
public:
    void add(const QString &line) { m_text += line + kLineEnd; }
    void addIf(bool condition, const QString &line)
    {
        if (condition)
            add(line);
    }
    void addDistance(const Format &format, Row row)
    {
        const QString &text = format.distances[row].text;
        // A blank or blanks-only text gives no line; otherwise the text goes out as it stands with
        // the unit appended, e.g. "2.5" as "topmargin 2.5cm".
        addIf(!trimSpaces(text).isEmpty(), keyword(kDistanceKeywords[row]) + u' ' + text + QStringLiteral("cm"));
    }
    void addFont(const Format &format, FontRow row)
    {
        const Format::Font &font = format.fonts[row];
        // No name chosen, or the empty item chosen, gives no line at all, so size and style are
        // not written either.
        if (!font.name || font.name->isEmpty())
            return;
        // Blanks become '-' and the styles are joined with '-': "Times New Roman", bold, size "12"
        // gives "titlefont Times-New-Roman-Bold 12".
        QString value = QString(*font.name).replace(u' ', u'-');
        if (font.bold)
            value += QStringLiteral("-Bold");
        if (font.italic)
            value += QStringLiteral("-Italic");
        if (font.size && !font.size->isEmpty())
            value += u' ' + *font.size;
        add(keyword(kFontKeywords[row]) + u' ' + value);
    }
    QString text() const { return m_text + kLineEnd; }

private:
    QString m_text;
};

// The hand-written lines as the file keeps them: CR LF line ends, without
// blanks around them or empty lines after them.
QString handWrittenBlock(const QString &text)
{
    // Example: "a\n\n" becomes "a\r\n\r\n"; the loop chops each trailing CR LF and the blanks in
    // turn, leaving "a". A text of only blanks and empty lines comes out empty, and then no marker
    // is written.
    QString block = trimSpaces(withCrLfLineEnds(text));
    while (block.endsWith(kLineEnd))
        block = trimSpaces(block.chopped(kLineEnd.size()));
    return block;
}

QString alignComposerValue(Format::Alignment alignment)
{
    // Left and centre map to -1 and 0; right, and any value outside the enum, map to 1.
    switch (alignment) {
    case Format::Alignment::Left:
        return QStringLiteral("-1");
    case Format::Alignment::Centre:
        return QStringLiteral("0");
    case Format::Alignment::Right:
        break;
    }
    return QStringLiteral("1");
}

void addPageLines(FormatLines &lines, const Format &format)
{
    lines.addDistance(format, TopMargin);
    lines.addDistance(format, BottomMargin);
    lines.addDistance(format, LeftMargin);
    lines.addDistance(format, RightMargin);
    // The percent goes out as a factor: 75 gives "scale 0.75".
    lines.add(QStringLiteral("scale ") + decimal(format.scale / 100.0));
    lines.addIf(!trimSpaces(format.staffSep).isEmpty(), QStringLiteral("staffsep ") + format.staffSep + QStringLiteral("pt"));
    const PaperSize &paper = paperSize(format.paper);
    // Width and height are always written, in portrait; landscape is a separate flag after them.
    lines.add(QStringLiteral("pagewidth ") + QLatin1String(paper.width) + QStringLiteral("cm"));
    lines.add(QStringLiteral("pageheight ") + QLatin1String(paper.height) + QStringLiteral("cm"));
    // abcm2ps turns the staff width into a right margin of the page width
    // it knows at that line: the paper must come first.
    lines.addDistance(format, StaffWidth);
    lines.addIf(format.landscape, QStringLiteral("landscape 1"));
}

void addHeaderAndFooterLines(FormatLines &lines, const Format &format)
{
    // An empty middle text is written as one blank: with "$P0", "" and "$P1" the line is "header
    // $P0\t \t$P1".
    const QString middle = format.header[1].isEmpty() ? QStringLiteral(" ") : format.header[1];
    lines.add(QStringLiteral("header ") + format.header[0] + u'\t' + middle + u'\t' + format.header[2]);
    lines.addFont(format, HeaderFont);
    // Empty footer texts stay empty; with all three empty the line is "footer " followed by two
    // tabs.
    lines.add(QStringLiteral("footer ") + format.footer[0] + u'\t' + format.footer[1] + u'\t' + format.footer[2]);
    lines.addFont(format, FooterFont);
}

void addMiscellaneousLines(FormatLines &lines, const Format &format)
{
    // Each flag is written only when it differs from its initial value: printtempo and printparts
    // only when off, the rest only when on.
    lines.addIf(format.oneTunePerPage, QStringLiteral("oneperpage 1"));
    lines.addIf(format.splitTune, QStringLiteral("splittune 1"));
    lines.addIf(!format.printTempo, QStringLiteral("printtempo 0"));
    lines.addIf(format.continueAll, QStringLiteral("continueall 1"));
    // Ticked with no tablature to choose (an empty list) adds none.
    lines.addIf(format.addTablature && format.tablature >= 0,
                kTablatureKeyword + u' ' + QString::number(format.tablature));
}

void addTitleAndPartsLines(FormatLines &lines, const Format &format)
{
    lines.addIf(format.titleLeft, QStringLiteral("titleleft 1"));
    lines.addFont(format, TitleFont);
    lines.addFont(format, SubtitleFont);
    lines.addIf(format.printXrefs, QStringLiteral("withxrefs 1"));
    // Always written, whatever the alignment.
    lines.add(QStringLiteral("aligncomposer ") + alignComposerValue(format.composer));
    lines.addFont(format, ComposerFont);
    lines.addDistance(format, ComposerSpace);
    lines.addIf(!format.printParts, QStringLiteral("printparts 0"));
    lines.addDistance(format, PartsSpace);
    lines.addFont(format, VoiceFont);
}

void addWordsAndHandWrittenLines(FormatLines &lines, const Format &format)
{
    lines.addIf(format.musicOnly, QStringLiteral("musiconly 1"));
    lines.addFont(format, WordsFont);
    lines.addDistance(format, VocalSpace);
    lines.addFont(format, VocalFont);
    const QString handWritten = handWrittenBlock(format.handWritten);
    if (handWritten.isEmpty())
        return;
    // readEngravingFormat stops keyword reading at the first line whose first word is "###", which
    // this marker provides.
    lines.add(kHandWrittenMarker);
    lines.add(handWritten);
}

// Reading

// The line as the reader compares it: blanks at both ends dropped, tabs
// turned into blanks except in header and footer lines, blanks not doubled.
QString cleanedLine(const QString &line)
{
    // Example: "header\tA\t\tB" keeps its tabs, while "scale\t0.75" becomes "scale 0.75". The
    // start is compared in lower case after tabs become blanks, so "Header\t" also counts as a
    // header line.
    QString cleaned = trimSpaces(line);
    const QString start = cleaned.left(7).replace(u'\t', u' ').toLower();
    if (start != u"header " && start != u"footer ")
        cleaned = trimSpaces(cleaned.replace(u'\t', u' '));
    // Repeats until no double blank is left, so any run of blanks becomes one; tabs kept in header
    // and footer lines are not touched.
    while (cleaned.contains(QStringLiteral("  ")))
        cleaned.replace(QStringLiteral("  "), QStringLiteral(" "));
    return cleaned;
}

bool isSkipped(const QString &cleaned)
{
    // Empty lines and lines opening with '%' or '/' are comments; before the marker they are
    // dropped.
    return cleaned.isEmpty() || cleaned.startsWith(u'%') || cleaned.startsWith(u'/');
}

struct KeywordLine
{
    QString line;   // cleaned
    QString key;
    std::optional<QString> first;
    std::optional<QString> second;
};

KeywordLine splitLine(const QString &cleaned)
{
    // The split is at single blanks, since cleanedLine left no double ones. The first three pieces
    // become key and values; later pieces remain only in line.
    const QStringList pieces = cleaned.split(u' ');
    KeywordLine line{cleaned, trimSpaces(pieces.value(0)), std::nullopt, std::nullopt};
    if (pieces.size() > 1)
        line.first = pieces.at(1);
    if (pieces.size() > 2)
        line.second = pieces.at(2);
    return line;
}

// A setting read from a line; false when the line cannot give it.
using LineReader = std::function<bool(const KeywordLine &, Format &)>;

// Only an integer value of 0 or 1 is taken; "2", "yes" or no value returns false and leaves the
// flag as it was.
bool readFlag(const KeywordLine &line, bool &flag)
{
    bool isNumber = false;
    const int value = line.first ? line.first->toInt(&isNumber) : -1;
    if (!isNumber || value < 0 || value > 1)
        return false;
    flag = value == 1;
    return true;
}

LineReader flagReader(bool Format::*flag)
{
    return [flag](const KeywordLine &line, Format &format) { return readFlag(line, format.*flag); };
}

// Like every reader that dereferences line.first, this relies on readEngravingFormat calling
// readers only for lines that have a value.
LineReader distanceReader(int row)
{
    return [row](const KeywordLine &line, Format &format) {
        const double value = Val(*line.first);
        // The text is the number rewritten by decimal, the slider its tenths clamped to the row's
        // maximum: 2.5 gives "2.5" and 25, while a staff width of 25 gives 250 tenths, clamped to
        // 210.
        format.distances[row] = {decimal(value), int(std::clamp<qint64>(roundHalfEven(value * 10), 0, kDistanceMaximum[row]))};
        return true;
    };
}

LineReader fontReader(int row)
{
    return [row](const KeywordLine &line, Format &format) {
        Format::Font &font = format.fonts[row];
        // Every '-' becomes a blank, so style words joined to the name stay part of it; bold and
        // italic keep the values they had.
        font.name = QString(*line.first).replace(u'-', u' ');
        // A size outside fontSizeItems leaves the row's size as it was, and the line still counts
        // as read.
        if (line.second && fontSizeItems().contains(*line.second))
            font.size = *line.second;
        return true;
    };
}

bool readScale(const KeywordLine &line, Format &format)
{
    // A factor of 0.75 gives 75 percent; the result is kept within 25 to 150.
    format.scale = int(std::clamp<qint64>(roundHalfEven(Val(*line.first) * 100), kScaleMinimum, kScaleMaximum));
    return true;
}

bool readStaffSep(const KeywordLine &line, Format &format)
{
    const double value = Val(*line.first);
    // The slider takes the points rounded half to even and clamped, the text takes the number as
    // read: 200 gives slider 150 but text "200".
    format.staffSepSlider = int(std::clamp<qint64>(roundHalfEven(value), kStaffSepMinimum, kStaffSepMaximum));
    format.staffSep = decimal(value);
    return true;
}

// The paper follows from the page height alone.
bool readPageHeight(const KeywordLine &line, Format &format)
{
    // Heights are compared in whole tenths, so 29.7 and 29.70 both find A4; a height no paper has
    // also gives A4.
    const qint64 tenths = std::llround(Val(*line.first) * 10);
    const auto found = std::find_if(std::begin(kPapers), std::end(kPapers), [tenths](const PaperSize &size) {
        return std::llround(Val(QString::fromLatin1(size.height)) * 10) == tenths;
    });
    format.paper = found == std::end(kPapers) ? Format::Paper::A4 : found->paper;
    return true;
}

bool readLandscape(const KeywordLine &line, Format &format)
{
    // Only a value of 1 sets landscape; 0 or anything else keeps the window's value instead of
    // clearing it.
    if (Val(*line.first) == 1)
        format.landscape = true;
    return true;
}

// The three texts between the tabs; the first after the keyword and its blank.
bool readTabbedTexts(const KeywordLine &line, std::array<QString, 3> &texts)
{
    // The cleaned line is split at its tabs, so a line with fewer than two tabs is a bad line;
    // pieces after the third are ignored.
    const QStringList pieces = line.line.split(u'\t');
    if (pieces.size() < 3)
        return false;
    // mid(7) drops "header " or "footer ", exactly seven characters.
    texts = {pieces.at(0).mid(7), pieces.at(1), pieces.at(2)};
    return true;
}

bool readTitleLeft(const KeywordLine &line, Format &format)
{
    // Only the exact text "1" sets it; any other value keeps the window's value.
    if (*line.first == u"1")
        format.titleLeft = true;
    return true;
}

bool readAlignComposer(const KeywordLine &line, Format &format)
{
    const QString &value = *line.first;
    // "-1" and "0" choose left and centre; any other value gives right.
    format.composer = value == u"-1" ? Format::Alignment::Left
        : value == u"0"              ? Format::Alignment::Centre
                                     : Format::Alignment::Right;
    return true;
}

struct KeywordReader
{
    QString key;
    LineReader read;
};

// Lookup takes the first entry with the line's key, so each key should appear once. The tablature
// reader writes to missingTablature through a reference, so the returned readers must not outlive
// it.
QList<KeywordReader> keywordReaders(int tablatureCount, std::optional<int> &missingTablature)
{
    QList<KeywordReader> readers = {
        {QStringLiteral("scale"), readScale},
        {QStringLiteral("staffsep"), readStaffSep},
        {QStringLiteral("pageheight"), readPageHeight},
        {QStringLiteral("pagewidth"), [](const KeywordLine &, Format &) { return true; }},
        {QStringLiteral("landscape"), readLandscape},
        {QStringLiteral("header"), [](const KeywordLine &line, Format &format) { return readTabbedTexts(line, format.header); }},
        {QStringLiteral("footer"), [](const KeywordLine &line, Format &format) { return readTabbedTexts(line, format.footer); }},
        {QStringLiteral("oneperpage"), flagReader(&Format::oneTunePerPage)},
        {QStringLiteral("splittune"), flagReader(&Format::splitTune)},
        {QStringLiteral("printtempo"), flagReader(&Format::printTempo)},
        {QStringLiteral("continueall"), flagReader(&Format::continueAll)},
        {QStringLiteral("withxrefs"), flagReader(&Format::printXrefs)},
        {QStringLiteral("printparts"), flagReader(&Format::printParts)},
        {QStringLiteral("musiconly"), flagReader(&Format::musicOnly)},
        {kTablatureKeyword, [tablatureCount, &missingTablature](const KeywordLine &line, Format &format) {
             bool isNumber = false;
             const int index = line.first->toInt(&isNumber);
             if (!isNumber || index < 0)
                 return false;
             // An index beyond the list clears addTablature and reports the index instead.
             // Returning true keeps the line out of the hand-written lines, so it is dropped.
             format.addTablature = index < tablatureCount;
             if (format.addTablature)
                 format.tablature = index;
             else
                 missingTablature = index;
             return true;
         }},
        {QStringLiteral("titleleft"), readTitleLeft},
        {QStringLiteral("aligncomposer"), readAlignComposer},
    };
    // The per-row keywords come from the same tables the writer uses, so both sides agree on them.
    for (int row = 0; row < Format::kRows; ++row) {
        readers.append({keyword(kDistanceKeywords[row]), distanceReader(row)});
        readers.append({keyword(kFontKeywords[row]), fontReader(row)});
    }
    return readers;
}

QString badLineText(int lineNumber, const QString &line)
{
    // lineNumber counts from 1 over the lines splitLines gave, comment and empty lines included.
    return QStringLiteral("Line %1 of the format file cannot be read: \"%2\". "
                          "It is kept with the hand-written commands.")
        .arg(lineNumber)
        .arg(line);
}

// The lines after the marker, as they stand; the file's own empty last line
// is not one of them.
QString handWrittenLinesFrom(const QStringList &lines)
{
    // Only empty lines at the end go; empty lines between and comment lines stay, and each kept
    // line gets CR LF.
    QStringList kept = lines;
    while (!kept.isEmpty() && kept.last().isEmpty())
        kept.removeLast();
    QString text;
    for (const QString &line : kept)
        text += line + kLineEnd;
    return text;
}

} // namespace

QStringList fontSizeItems()
{
    // The empty item comes first, then "7" to "30": 25 items in all, the only sizes fontReader
    // accepts.
    QStringList items{QString()};
    for (int size = 7; size <= 30; ++size)
        items.append(QString::number(size));
    return items;
}

QString ghostscriptPaperName(EngravingFormat::Paper paper)
{
    return QLatin1String(paperSize(paper).ghostscriptName);
}

QString engravingFormatText(const EngravingFormat &format)
{
    FormatLines lines;
    addPageLines(lines, format);
    addHeaderAndFooterLines(lines, format);
    addMiscellaneousLines(lines, format);
    addTitleAndPartsLines(lines, format);
    addWordsAndHandWrittenLines(lines, format);
    return lines.text();
}

Status writeEngravingFormat(const QString &path, const EngravingFormat &format)
{
    return writeTextFile(path, engravingFormatText(format), TextEncoding::Utf8);
}

Status writeWorkingFormat(const QString &formatPath, const QString &workingCopy, const QString &fileName)
{
    const Result<DecodedText> format = readTextFile(formatPath);
    // A format file that cannot be read gives an empty working copy rather than a failure.
    const QString text = format ? format->text : QString();
    return writeTextFile(workingCopy, withFileNameInHeaders(text, fileName), TextEncoding::Utf8);
}

FormatReading readEngravingFormat(const QString &text, EngravingFormat format, int tablatureCount)
{
    // The window's hand-written text is dropped: the file's lines alone make up the new one.
    FormatReading reading{std::move(format), {}};
    reading.format.handWritten.clear();
    const QList<KeywordReader> readers = keywordReaders(tablatureCount, reading.missingTablature);
    const QStringList lines = splitLines(text);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString cleaned = cleanedLine(lines.at(index));
        if (isSkipped(cleaned))
            continue;
        const KeywordLine line = splitLine(cleaned);
        // Everything after the marker is taken raw, without cleaning, and reading stops.
        if (line.key == u"###") {
            reading.format.handWritten += handWrittenLinesFrom(lines.mid(index + 1));
            break;
        }
        const auto reader = std::find_if(readers.cbegin(), readers.cend(),
                                         [&line](const KeywordReader &r) { return r.key == line.key; });
        // A known key with a value whose reader succeeds is done. A reader returning false, or a
        // known key with no value, falls through.
        if (reader != readers.cend() && line.first && reader->read(line, reading.format))
            continue;
        // Only the first bad line of a known key is reported; lines with unknown keys join the
        // hand-written lines without a report.
        if (reader != readers.cend() && reading.firstBadLine.isEmpty())
            reading.firstBadLine = badLineText(int(index + 1), cleaned);
        // The line is kept in cleaned form: blanks collapsed, and tabs outside header and footer
        // lines turned into blanks.
        reading.format.handWritten += cleaned + kLineEnd;
    }
    return reading;
}

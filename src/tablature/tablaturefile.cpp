/*
 * Converts a TablatureDefinition to and from the text of an abcm2ps format file. Writing fills a
 * template: each helper below builds the text for one placeholder, and WriteTablatureFile replaces
 * every placeholder with its text in one pass over the template. Reading turns all line ends into
 * CR LF and finds the blocks between the %fidcx begin and end marker lines. It reads the counts
 * from the definition block first, so that a grid of the right size exists. It then fills in the
 * pitches, the cells, the description and the sizes.
 */
#include "tablature/tablaturefile.h"

#include "app/trimspaces.h"
#include "core/textlines.h"
#include "library/textreading.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Every block is joined with CR LF, and ReadTablatureFile turns any line ends into CR LF before
// splitting, so both directions agree.
const QString kCrLf = QStringLiteral("\r\n");

const QString kDefinitionBegin = QStringLiteral("%fidcx-begin");
const QString kDefinitionEnd = QStringLiteral("%fidcx-end");
const QString kTableBegin = QStringLiteral("%fidcx-table-begin");
const QString kTableEnd = QStringLiteral("%fidcx-table-end");
const QString kDescriptionBegin = QStringLiteral("%fidcx-descr-begin");
const QString kDescriptionEnd = QStringLiteral("%fidcx-descr-end");
const QString kKeySizeBegin = QStringLiteral("%fidcx-ksize-begin");
const QString kKeySizeEnd = QStringLiteral("%fidcx-ksize-end");
const QString kTitleSizeBegin = QStringLiteral("%fidcx-titlesize-begin");
const QString kTitleSizeEnd = QStringLiteral("%fidcx-titlesize-end");

const QString kHoles = QStringLiteral("%nbholes=");
const QString kOctaves = QStringLiteral("%nboct=");
const QString kPicture = QStringLiteral("%blk=");
const QString kSpacing = QStringLiteral("%kspace=");
const QString kOffset = QStringLiteral("%offset=");
// Written whole and matched with startsWith, so only this exact text marks a template.
const QString kTemplateFlag = QStringLiteral("%istemplate=true");
// Contains '<', which keeps isPitchLine from reading it back as a pitch.
const QString kNoTabs = QStringLiteral("%<noTabs>");

QString joined(const QStringList &lines)
{
    return lines.join(kCrLf);
}

QString titleBlock(const TablatureDefinition &definition)
{
    // The name goes in upper case inside parentheses, as a PostScript string.
    return joined({QStringLiteral("%fidcx-title-begin"),
                   QLatin1Char('(') + definition.instrumentName.toUpper() + QLatin1Char(')'),
                   QStringLiteral("%fidcx-title-end")});
}

QString pitchLine(const TablatureDefinition &definition, int key)
{
    // For example, name "Low D" and key text K give "%Low D K"; readPitches splits this again at
    // the last blank.
    return QLatin1Char('%') + definition.instrumentName + QLatin1Char(' ') + TablatureKeys::all().at(key);
}

QString definitionBlock(const TablatureDefinition &definition, const QString &programFolder)
{
    QString picture = trimSpaces(definition.blankScorePicture);
    // Every occurrence of the program folder in the path becomes "{app}", but only when a folder
    // is given.
    if (!programFolder.isEmpty())
        picture.replace(programFolder, QStringLiteral("{app}"));
    QStringList lines{kDefinitionBegin, kPicture + picture};
    if (definition.isTemplate)
        lines << kTemplateFlag;
    // The lowest key is written as its key text, which readPitches turns back into an index with
    // TablatureKeys::indexOf.
    lines << kHoles + QString::number(definition.holeCount)
          << kOctaves + QString::number(definition.octaveCount)
          << kOffset + TablatureKeys::all().at(definition.lowestKey)
          << kSpacing + definition.noteSpacing
          << kNoTabs;
    // Pitches are listed in the order of their numbers, and reading numbers them again by line
    // order, so the numbers survive a round trip.
    for (int key : definition.pitchesInOrder())
        lines << pitchLine(definition, key);
    lines << kDefinitionEnd;
    return joined(lines);
}

QString tableBlock(const TablatureDefinition &definition)
{
    QStringList lines{kTableBegin};
    for (int octave = 1; octave <= definition.octaveCount; ++octave) {
        // Starts with '%', so readCells skips it.
        lines << QStringLiteral("% --- Octave  ") + QString::number(octave);
        for (int step = 1; step <= 12; ++step) {
            // Each note gets one line of "8#" followed by holeCount codes. For example, with 6
            // holes, note 13 (octave 2, step 1) takes cells 72 to 77.
            const int note = (octave - 1) * 12 + step;
            const QByteArray codes = definition.cells.mid(definition.cellIndex(note, 1), definition.holeCount);
            lines << QStringLiteral("8#") + QString::fromLatin1(codes);
        }
    }
    lines << kTableEnd;
    return joined(lines);
}

// Keys longer than one character (an octave comma or an accidental) get a
// column twice as wide.
QString keysBlock(const TablatureDefinition &definition)
{
    // Ten units per hole, so 6 holes give " 60".
    const QString height = QLatin1Char(' ') + QString::number(definition.holeCount * 10);
    QStringList lines{QStringLiteral("%fidcx-keys-begin")};
    int directive = 0;
    for (int key : definition.pitchesInOrder()) {
        const QString &keyText = TablatureKeys::all().at(key);
        // With note spacing "28", a one-character key gets width 28 and a longer key gets 56.
        const QString width = keyText.size() == 1
            ? definition.noteSpacing
            : QLatin1Char(' ') + QString::number(2 * definition.noteSpacing.toInt());
        // Directives are numbered from 1 in pitch order, the same numbers the pitches carry in the
        // definition block.
        lines << QStringLiteral("tablature #%1 pitch=%2 %3 0 %4 instrum_header instrum_note")
                     .arg(++directive).arg(keyText, width, height);
    }
    lines << QStringLiteral("%fidcx-keys-end");
    return joined(lines);
}

// Each line becomes a comment with one blank after "%", unless it begins
// with a blank already: reading drops only the "%", so saving again gives
// the same text and no blank the user typed is lost.
QString descriptionBlock(const TablatureDefinition &definition)
{
    QStringList lines;
    // An empty description still gives one line, "% ", which reads back as a single blank and then
    // saves as "% " again.
    for (const QString &line : definition.description.split(kCrLf))
        lines << (line.startsWith(QLatin1Char(' ')) ? QLatin1Char('%') + line : QStringLiteral("% ") + line);
    return joined(QStringList{kDescriptionBegin} + lines + QStringList{kDescriptionEnd});
}

QString valueBlock(const QString &begin, const QString &value, const QString &end)
{
    return joined({begin, value, end});
}

// A marker counts only as a line of its own (spaces around it aside), so
// that a description or a name quoting one is text.
bool isMarkerLine(const QString &line, const QString &marker)
{
    return withoutOuterSpaces(line) == marker;
}

// The lines between the begin marker's line and the first end marker's line
// after it, joined by CR LF; nothing when a marker is missing.
std::optional<QString> blockOf(const QStringList &lines, const QString &begin, const QString &end)
{
    const auto isBegin = [&begin](const QString &line) { return isMarkerLine(line, begin); };
    const auto isEnd = [&end](const QString &line) { return isMarkerLine(line, end); };
    // Only the first begin marker counts, so a second block of the same kind is ignored.
    const auto first = std::find_if(lines.cbegin(), lines.cend(), isBegin);
    if (first == lines.cend())
        return std::nullopt;
    const auto last = std::find_if(first + 1, lines.cend(), isEnd);
    if (last == lines.cend())
        return std::nullopt;
    // Markers on adjacent lines give an empty text, not nothing.
    return QStringList(first + 1, last).join(kCrLf);
}

// Lines are not trimmed here, so a key must start its line. A later line overrides an earlier one.
// Counts pass through the count-field limits, so "%nbholes=" with no number gives 6 and "%nboct="
// gives 1.
void readHeader(const QStringList &lines, TablatureDefinition &header)
{
    for (const QString &line : lines) {
        if (line.startsWith(kHoles))
            header.holeCount = limitedHoleCount(line.mid(kHoles.size())).toInt();
        else if (line.startsWith(kOctaves))
            header.octaveCount = limitedOctaveCount(line.mid(kOctaves.size())).toInt();
        else if (line.startsWith(kPicture))
            header.blankScorePicture = trimSpaces(line.mid(kPicture.size()));
        else if (line.startsWith(kSpacing))
            header.noteSpacing = trimSpaces(line.mid(kSpacing.size()));
        else if (line.startsWith(kTemplateFlag))
            header.isTemplate = true;
    }
}

// The header lines all contain '=' and the no-tabs line contains '<', so the lines left over are
// pitch lines. The caller handles "%offset=" before this test.
bool isPitchLine(const QString &line)
{
    return !line.isEmpty() && !line.contains(QLatin1Char('=')) && !line.contains(QLatin1Char('<'));
}

// Pitches are numbered in the order of their lines; a pitch listed again (by
// hand) is read once, at its first line, so that the pitches after it keep
// the numbers the score's -T options name. The instrument name is the text
// between "%" and the last blank of the first, so "Low D" stays whole.
bool readPitches(const QStringList &lines, TablatureDefinition &definition)
{
    int counter = 0;
    for (const QString &untrimmed : lines) {
        const QString line = trimSpaces(untrimmed);
        if (line.startsWith(kOffset)) {
            // An offset that is no key text fails the whole read.
            definition.lowestKey = TablatureKeys::indexOf(line.mid(kOffset.size()));
            if (definition.lowestKey < 0)
                return false;
            continue;
        }
        if (!isPitchLine(line))
            continue;
        // The key is the text after the last blank; a line without a blank, or with a text not
        // among the 36 keys, fails the whole read.
        const qsizetype lastBlank = line.lastIndexOf(QLatin1Char(' '));
        const int key = TablatureKeys::indexOf(line.mid(lastBlank + 1));
        if (lastBlank < 0 || key < 0)
            return false;
        if (definition.pitchNumbers[key] > 0)
            continue;
        // A ninth distinct pitch fails the read, because the numbers run only from 1 to 8.
        if (++counter > TablatureDefinition::maxPitches)
            return false;
        definition.pitchNumbers[key] = counter;
        if (counter == 1)
            definition.instrumentName = normalInstrumentName(line.mid(1, lastBlank - 1));
    }
    return true;
}

// Cells fill in reading order across the table lines, skipping the two-character prefix of each
// line. A character that is no hole code still uses up its cell, which keeps its open code.
// Filling stops at the grid's end, so surplus codes are dropped, and short lines leave the
// remaining cells open.
void readCells(const QStringList &lines, TablatureDefinition &definition)
{
    int cell = 0;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1Char('%')))
            continue;
        for (qsizetype i = 2; i < line.size() && cell < definition.cells.size(); ++i, ++cell)
            if (HoleState::isCode(line.at(i)))
                definition.cells[cell] = line.at(i).toLatin1();
    }
}

// Any of the placeholders: the template is read once, so a placeholder
// typed into a name or a description stays text.
const QRegularExpression &placeholderPattern()
{
    // Built once, as an alternation of the escaped placeholder texts.
    static const QRegularExpression pattern = [] {
        QStringList alternatives;
        for (const QString &placeholder : tablaturePlaceholders())
            alternatives << QRegularExpression::escape(placeholder);
        return QRegularExpression(alternatives.join(QLatin1Char('|')));
    }();
    return pattern;
}

// A missing block, or a value the window's list does not offer, gives the fallback.
QString chosenOr(const std::optional<QString> &block, const QStringList &values, const QString &fallback)
{
    return block && values.contains(*block) ? *block : fallback;
}

} // namespace

const QStringList &tablaturePlaceholders()
{
    // WriteTablatureFile looks up each match's position in this list to pick its replacement, so
    // this order must match that function's replacements list.
    static const QStringList placeholders{
        "<__!title!__>", "<__!fidcx!__>", "<__!table!__>", "<__!nboct!__>", "<__!holes!__>",
        "<__!transposition!__>", "<__!description!__>", "<__!ksize!__>", "<__!titlesize!__>"};
    return placeholders;
}

QStringList missingPlaceholders(const QString &templateText)
{
    QStringList missing;
    for (const QString &placeholder : tablaturePlaceholders())
        if (!templateText.contains(placeholder))
            missing << placeholder;
    return missing;
}

QString WriteTablatureFile(const TablatureDefinition &definition, const QString &templateText,
                           const QString &programFolder)
{
    // One text per placeholder, in the order of tablaturePlaceholders().
    const QStringList replacements{
        titleBlock(definition),
        definitionBlock(definition, programFolder),
        tableBlock(definition),
        QString::number(definition.noteCount()),
        QString::number(definition.holeCount),
        keysBlock(definition),
        descriptionBlock(definition),
        valueBlock(kKeySizeBegin, definition.keySize, kKeySizeEnd),
        valueBlock(kTitleSizeBegin, definition.titleSize, kTitleSizeEnd),
    };
    QString text;
    qsizetype copied = 0;
    // Matches come left to right without overlap. The text between them is copied unchanged, and a
    // placeholder that occurs several times is replaced at each occurrence.
    for (const QRegularExpressionMatch &placeholder : placeholderPattern().globalMatch(templateText)) {
        text += QStringView(templateText).sliced(copied, placeholder.capturedStart() - copied);
        text += replacements.at(tablaturePlaceholders().indexOf(placeholder.captured()));
        copied = placeholder.capturedEnd();
    }
    // Adds the template text after the last match, or the whole template when there is no match.
    return text.append(QStringView(templateText).sliced(copied));
}

std::optional<TablatureDefinition> ReadTablatureFile(const QString &fileText)
{
    const QString text = withCrLfLineEnds(fileText);
    // A quick test on the whole text; blockOf then applies the stricter rule that a marker must
    // stand on a line of its own.
    if (!text.contains(kDefinitionBegin) || !text.contains(kHoles))
        return std::nullopt;
    const QStringList lines = text.split(kCrLf);
    const std::optional<QString> definitionText = blockOf(lines, kDefinitionBegin, kDefinitionEnd);
    const std::optional<QString> tableText = blockOf(lines, kTableBegin, kTableEnd);
    if (!definitionText || !tableText)
        return std::nullopt;
    const QStringList definitionLines = definitionText->split(kCrLf);

    TablatureDefinition header;
    readHeader(definitionLines, header);
    // The grid is made from the header's counts before cells are read, so readCells sees the right
    // size. Key 0 stays when no "%offset=" line is found.
    TablatureDefinition definition = TablatureDefinition::withCounts(header.holeCount, header.octaveCount, 0);
    definition.blankScorePicture = header.blankScorePicture;
    definition.isTemplate = header.isTemplate;
    definition.noteSpacing = chosenOr(header.noteSpacing, noteSpacingValues(), definition.noteSpacing);
    if (!readPitches(definitionLines, definition))
        return std::nullopt;
    readCells(tableText->split(kCrLf), definition);

    const std::optional<QString> description = blockOf(lines, kDescriptionBegin, kDescriptionEnd);
    if (description && !description->isEmpty())
        definition.description = description->mid(1).replace(kCrLf + QLatin1Char('%'), kCrLf);
    // A size missing from the file or not offered by the window keeps the default.
    definition.keySize = chosenOr(blockOf(lines, kKeySizeBegin, kKeySizeEnd), keySizeValues(), definition.keySize);
    definition.titleSize = chosenOr(blockOf(lines, kTitleSizeBegin, kTitleSizeEnd), titleSizeValues(),
                                    definition.titleSize);
    return definition;
}

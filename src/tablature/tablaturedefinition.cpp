/*
 * Static lists of note names, keys and combo box values, helpers for definitions, and the
 * filtering and limiting of typed instrument names and counts.
 */
#include "tablature/tablaturedefinition.h"

#include "app/trimspaces.h"
#include "platform/numbers.h"

#include <QRegularExpression>

#include <algorithm>

bool HoleState::isCode(QChar c)
{
    // Only the five HoleState codes count as cell codes.
    return c == QLatin1Char(Open) || c == QLatin1Char(HalfOpen) || c == QLatin1Char(Closed)
        || c == QLatin1Char(NotPlayable) || c == QLatin1Char(Separator);
}

const QStringList &TablatureKeys::noteNames()
{
    static const QStringList names{"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
    return names;
}

const QStringList &TablatureKeys::all()
{
    static const QStringList keys = [] {
        QStringList list;
        // Gives 36 keys, lowest first: the twelve names with ",," (index 0 is "C,,"), then with
        // "," (index 12), then bare (index 24).
        for (const char *octave : {",,", ",", ""})
            for (const QString &name : noteNames())
                list << name + QLatin1String(octave);
        return list;
    }();
    return keys;
}

int TablatureKeys::indexOf(const QString &key)
{
    // Returns -1 when the text is not one of the 36 keys.
    return int(all().indexOf(key));
}

TablatureDefinition TablatureDefinition::withCounts(int holes, int octaves, int lowestKey)
{
    TablatureDefinition definition;
    definition.holeCount = holes;
    definition.octaveCount = octaves;
    definition.lowestKey = lowestKey;
    definition.cells = QByteArray(definition.cellCount(), HoleState::Open);
    return definition;
}

QList<int> TablatureDefinition::pitchesInOrder() const
{
    QList<int> keys;
    for (int key = 0; key < TablatureKeys::count; ++key)
        if (pitchNumbers[key] > 0)
            keys << key;
    // Keys are collected in ascending order and the sort is stable, so keys with equal numbers
    // keep that order. Example: C = 2 and D = 1 gives D, then C.
    std::stable_sort(keys.begin(), keys.end(),
                     [this](int a, int b) { return pitchNumbers[a] < pitchNumbers[b]; });
    return keys;
}

namespace {
QStringList numbersFrom(int first, int last)
{
    QStringList values;
    for (int value = first; value <= last; ++value)
        values << QString::number(value);
    return values;
}

bool isAllowedNameCharacter(QChar c)
{
    return (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char(' ')
        || c == QLatin1Char('-') || c == QLatin1Char('_');
}
} // namespace

const QStringList &noteSpacingValues()
{
    // The choices "26" to "32", as text.
    static const QStringList values = numbersFrom(26, 32);
    return values;
}

const QStringList &keySizeValues()
{
    // The choices "10" to "17", as text.
    static const QStringList values = numbersFrom(10, 17);
    return values;
}

const QStringList &titleSizeValues()
{
    // The choices "5" to "12", as text.
    static const QStringList values = numbersFrom(5, 12);
    return values;
}

QString instrumentNameWhileTyping(const QString &typed)
{
    QString name;
    // Keeps only ASCII letters and digits, spaces, '-' and '_', then drops leading spaces and cuts
    // to maxNameLength; trailing spaces stay. Example: "  Ré-1 " becomes "R-1 ".
    std::copy_if(typed.begin(), typed.end(), std::back_inserter(name), isAllowedNameCharacter);
    const qsizetype firstNonBlank = name.indexOf(QRegularExpression(QStringLiteral("[^ ]")));
    // A name with no non-blank character starts at its own end and so gives an empty string.
    return name.mid(firstNonBlank < 0 ? name.size() : firstNonBlank, TablatureDefinition::maxNameLength);
}

QString normalInstrumentName(const QString &typed)
{
    return trimSpaces(instrumentNameWhileTyping(typed));
}

QString limitedCount(const QString &typed, int minimum, int maximum, int whenEmpty)
{
    // Clamped first: a typed "1e999" must not overflow the rounding.
    const qint64 value = roundHalfEven(std::clamp(Val(typed), -1e9, 1e9));
    // A value that rounds to 0 yields whenEmpty instead of the minimum; negative values clamp up
    // to the minimum.
    if (value == 0)
        return QString::number(whenEmpty);
    return QString::number(std::clamp<qint64>(value, minimum, maximum));
}

QString limitedHoleCount(const QString &typed)
{
    // A field reading 0 gives 6 holes.
    return limitedCount(typed, TablatureDefinition::minHoles, TablatureDefinition::maxHoles, 6);
}

QString limitedOctaveCount(const QString &typed)
{
    // A field reading 0 gives 1 octave.
    return limitedCount(typed, TablatureDefinition::minOctaves, TablatureDefinition::maxOctaves, 1);
}

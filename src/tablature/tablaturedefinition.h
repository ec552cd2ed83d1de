#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// The code of one fingering cell, one character in the file.
namespace HoleState {
constexpr char Open = '0';
constexpr char HalfOpen = '1';
constexpr char Closed = '2';
constexpr char NotPlayable = '3';
constexpr char Separator = '7';

bool isCode(QChar c);
} // namespace HoleState

// The 36 keys of the key list: the twelve note names with ",,", then with
// ",", then alone. A key's text is both what is shown and what is written.
namespace TablatureKeys {
constexpr int count = 36;

const QStringList &noteNames();
const QStringList &all();
// 0..35, or -1 for a text that is no key.
int indexOf(const QString &key);
} // namespace TablatureKeys

// Fingering charts of one wind instrument: one cell per hole of every note
// of every octave, and up to eight instrument pitches that get a tablature.
struct TablatureDefinition
{
    static constexpr int minHoles = 3;
    static constexpr int maxHoles = 12;
    static constexpr int minOctaves = 1;
    static constexpr int maxOctaves = 4;
    static constexpr int maxPitches = 8;
    static constexpr int maxNameLength = 13;

    QString instrumentName = QStringLiteral("Instrument");
    int holeCount = 6;
    int octaveCount = 2;
    int lowestKey = 0;                       // index into TablatureKeys::all()
    QByteArray cells = QByteArray(6 * 2 * 12, HoleState::Open);
    std::array<int, TablatureKeys::count> pitchNumbers{};  // 0: not ticked, else 1..8
    QString noteSpacing = QStringLiteral("28");
    QString keySize = QStringLiteral("15");
    QString titleSize = QStringLiteral("8");
    QString description;                     // lines joined by CR LF
    QString blankScorePicture;               // "{app}" stands for the program folder
    bool isTemplate = false;

    // A fresh grid for the counts: all cells open, no pitch; the other
    // fields at their defaults except the lowest note.
    static TablatureDefinition withCounts(int holes, int octaves, int lowestKey);

    int noteCount() const { return octaveCount * 12; }
    int cellCount() const { return noteCount() * holeCount; }
    // Cell of 1-based note (counted over all octaves) and hole.
    int cellIndex(int note, int hole) const { return (note - 1) * holeCount + hole - 1; }
    // Ticked keys in the order of their numbers.
    QList<int> pitchesInOrder() const;

    bool operator==(const TablatureDefinition &other) const = default;
};

// Values the lists of the window offer.
const QStringList &noteSpacingValues();
const QStringList &keySizeValues();
const QStringList &titleSizeValues();

// The instrument name as the name field keeps it: characters that would
// break the PostScript title string dropped (only ASCII letters, digits,
// blank, '-' and '_' stay), cut to 13 characters, blanks at both ends removed.
QString normalInstrumentName(const QString &typed);
// The same while the name is being typed: a blank at the end stays until
// the field is left, so that a blank can be typed between two words.
QString instrumentNameWhileTyping(const QString &typed);

// The text a count field keeps once typed: its leading number rounded and
// limited to [minimum, maximum]; no number gives `whenEmpty`.
QString limitedCount(const QString &typed, int minimum, int maximum, int whenEmpty);
// The two count fields: an empty hole field gives 6, an empty octave field 1.
QString limitedHoleCount(const QString &typed);
QString limitedOctaveCount(const QString &typed);

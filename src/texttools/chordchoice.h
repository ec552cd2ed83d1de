#pragma once

#include "texttools/baranalysis.h"

#include <QList>
#include <QString>
#include <QStringList>

// The chord names of one music line: a row per bar, a column for the bar's
// start and, with two chords per bar, one for its second half. An empty name
// means no chord there. A single cell "*" means the line's mode is none of
// the seven.
class ChordGrid
{
public:
    ChordGrid(int rows, int columns) : m_cells(rows, QStringList(columns)) {}
    static ChordGrid keyNotHandled();

    int rowCount() const { return int(m_cells.size()); }
    int columnCount() const { return m_cells.isEmpty() ? 0 : int(m_cells.first().size()); }
    QString at(int row, int column) const { return m_cells.value(row).value(column); }
    void set(int row, int column, const QString &chord) { m_cells[row][column] = chord; }
    bool isKeyNotHandled() const { return rowCount() == 1 && columnCount() == 1 && at(0, 0) == u"*"; }

private:
    QList<QStringList> m_cells;
};

// A mode's scale on a tonic: the letter of each degree and the chord built
// on it; empty when the mode does not take that tonic.
struct ModeScale
{
    QStringList letters;
    QStringList chords;
};

// Modes are "maj", "min", "mix", "dor", "phr", "lyd", "loc"; each takes the
// fifteen tonics whose signature has at most seven sharps or flats.
bool isChordMode(const QString &mode);
ModeScale modeScale(const QString &tonic, const QString &mode);

// The chords of a line's bars, one per bar or two (start and second half),
// chosen by each bar's mode picker from its notes. A bar without notes, or
// short, gets none; a tonic the mode does not take gives empty cells; a mode
// outside the seven gives the single "*".
ChordGrid ChooseChords(const QList<BarRecord> &bars, bool twoPerBar);

#pragma once

#include <QBitArray>
#include <QByteArray>
#include <QString>

// The cells being edited, with the note and separator marks shown beside
// them. Notes L and separator toggles S are numbered from 1 as in the file:
// L over all octaves, S = (octave - 1) * holes + hole.
class FingeringGrid
{
public:
    // A fresh grid: every cell open, no note greyed, no separator on.
    void build(int holes, int octaves);
    // Cells read from a file; marks reset (a greyed note or a separator
    // shows again at the first click on its toggle).
    void setCells(const QByteArray &cells);

    int holeCount() const { return m_holes; }
    int octaveCount() const { return m_octaves; }
    int noteCount() const { return m_octaves * 12; }
    int separatorCount() const { return m_octaves * m_holes; }
    const QByteArray &cells() const { return m_cells; }
    char code(int cell) const { return m_cells.at(cell); }

    // Open, half-open, closed, open again; not-playable and separator cells
    // stay. True when the cell is not playable (the view flashes it).
    bool clickCell(int cell);
    // Greys the note (its cells not playable) or, when greyed, opens it
    // again; separator cells stay.
    void toggleNote(int note);
    // Makes hole row S of its octave a separator, or opens it again.
    void toggleSeparator(int separator);

    bool isNoteGreyed(int note) const { return m_greyedNotes.testBit(note - 1); }
    bool isSeparatorOn(int separator) const { return m_separators.testBit(separator - 1); }

    // Names of note L when the lowest note is key `lowestKey` (0..35).
    static QString noteName(int note, int lowestKey);
    // "" in octave 1, "+" in octave 2, "++" above.
    static QString octaveMark(int note);

private:
    int m_holes = 0;
    int m_octaves = 0;
    QByteArray m_cells;
    QBitArray m_greyedNotes;
    QBitArray m_separators;
};

/*
 * Holds the fingering cells of one grid, one code byte per hole of each note, stored note after
 * note, together with a bit per note for the greyed mark and a bit per separator toggle. build
 * must run first, because it sizes all three arrays that the other methods index without checks.
 */
#include "tablature/fingeringgrid.h"

#include "tablature/tablaturedefinition.h"

void FingeringGrid::build(int holes, int octaves)
{
    m_holes = holes;
    m_octaves = octaves;
    // Cells run note by note, so cell = (L - 1) * holes + hole - 1; for example, 6 holes and 2
    // octaves give 24 notes and 144 cells.
    m_cells = QByteArray(noteCount() * holes, HoleState::Open);
    m_greyedNotes = QBitArray(noteCount());
    m_separators = QBitArray(separatorCount());
}

void FingeringGrid::setCells(const QByteArray &cells)
{
    // A byte array of any other size is ignored and the current cells stay, but the marks are
    // cleared either way.
    if (cells.size() == m_cells.size())
        m_cells = cells;
    m_greyedNotes.fill(false);
    m_separators.fill(false);
}

bool FingeringGrid::clickCell(int cell)
{
    char &code = m_cells[cell];
    switch (code) {
    case HoleState::Open:
        code = HoleState::HalfOpen;
        break;
    case HoleState::HalfOpen:
        code = HoleState::Closed;
        break;
    case HoleState::Closed:
        code = HoleState::Open;
        break;
    default:
        break;
    }
    // Only NotPlayable returns true; Separator and unknown codes stay as they are and return
    // false.
    return code == HoleState::NotPlayable;
}

void FingeringGrid::toggleNote(int note)
{
    const bool greyed = !isNoteGreyed(note);
    m_greyedNotes.setBit(note - 1, greyed);
    for (int cell = (note - 1) * m_holes; cell < note * m_holes; ++cell)
        if (m_cells.at(cell) != HoleState::Separator)
            m_cells[cell] = greyed ? HoleState::NotPlayable : HoleState::Open;
}

void FingeringGrid::toggleSeparator(int separator)
{
    const bool on = !isSeparatorOn(separator);
    m_separators.setBit(separator - 1, on);
    // Example: with 6 holes, S = 8 gives octave 2 and hole 2, so the loop sets hole 2 of notes 13
    // to 24.
    const int octave = (separator - 1) / m_holes + 1;
    const int hole = separator - (octave - 1) * m_holes;
    for (int step = 0; step < 12; ++step)
        m_cells[((octave - 1) * 12 + step) * m_holes + hole - 1] = on ? HoleState::Separator : HoleState::Open;
}

QString FingeringGrid::noteName(int note, int lowestKey)
{
    // Example: with lowestKey 10, note 3 gives (10 + 3 - 1) % 12 = 0, which names C.
    return TablatureKeys::noteNames().at((lowestKey + note - 1) % 12);
}

QString FingeringGrid::octaveMark(int note)
{
    // Notes 1 to 12 are octave 1 and notes 13 to 24 are octave 2; notes from 25 up get "++".
    const int octave = (note - 1) / 12 + 1;
    return octave == 1 ? QString() : octave == 2 ? QStringLiteral("+") : QStringLiteral("++");
}

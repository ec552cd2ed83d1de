/*
 * Paints a FingeringGrid, which it holds by reference and never changes, and turns left clicks
 * into cellClicked, noteClicked or separatorClicked signals for the window to act on. Every
 * position comes from noteRect, which lays the grid out in twips and converts to pixels. cellRect,
 * markRect and separatorRect all build on noteRect, and painting, hit testing and sizing all use
 * them, so the drawing and the click areas stay in step. After each rebuild of the grid the window
 * must call gridChanged, which fixes the widget size. flashCell and a repeating timer make a
 * not-playable cell blink after it is clicked.
 */
#include "tablature/fingeringgridview.h"

#include "platform/numbers.h"
#include "tablature/fingeringgrid.h"
#include "tablature/tablaturedefinition.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace {
// Steps of the grid in twips.
constexpr int kColumn = 380;
constexpr int kRow = 280;
constexpr int kMargin = 120;
// A flash lasts 4 timer ticks of 50 ms. On even steps (0 and 2) the cell is drawn open, so it
// shows open twice before its real code comes back.
constexpr int kFlashSteps = 4;
constexpr int kFlashPause = 50;

// All layout constants are in twips; this is the only conversion to pixels.
int px(int twips)
{
    return twipsToPixels(twips);
}

const QColor kGreyedNote(192, 192, 192);
} // namespace

FingeringGridView::FingeringGridView(const FingeringGrid &grid, QWidget *parent)
    : QWidget(parent)
    , m_grid(grid)
    , m_flashTimer(new QTimer(this))
{
    // The timer repeats until advanceFlash stops it after the last step.
    m_flashTimer->setInterval(kFlashPause);
    connect(m_flashTimer, &QTimer::timeout, this, &FingeringGridView::advanceFlash);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void FingeringGridView::setLowestKey(int key)
{
    m_lowestKey = key;
    update();
}

void FingeringGridView::setToolTips(const QString &noteTip, const QString &separatorTip)
{
    m_noteTip = noteTip;
    m_separatorTip = separatorTip;
}

void FingeringGridView::gridChanged()
{
    // Any flash is stopped because its cell index may not exist in the rebuilt grid.
    m_flashTimer->stop();
    m_flashCell = -1;
    const int octaves = m_grid.octaveCount();
    // The height runs to the bottom of the last note's octave mark plus a margin, and is 0 when
    // there are no octaves. The width ends at the separator column, which separatorRect can
    // compute even with 0 holes because it divides by at least 1.
    const int height = octaves == 0 ? 0 : markRect(m_grid.noteCount()).bottom() + px(kMargin);
    setFixedSize(separatorRect(1).right() + px(kMargin), height);
    update();
}

void FingeringGridView::flashCell(int cell)
{
    m_flashCell = cell;
    m_flashStep = 0;
    m_flashTimer->start();
    update(cellRect(cell));
}

int FingeringGridView::blockTop(int octave) const
{
    // Each octave block is holes * 300 + 250 twips tall, plus 285 twips for each octave after the
    // first. For 6 holes, octave 2 starts at 120 + 2050 + 285 = 2455 twips.
    const int block = m_grid.holeCount() * 300 + 250;
    const int extra = octave >= 2 ? (octave - 1) * 285 : 0;
    return kMargin + (octave - 1) * block + extra;
}

QRect FingeringGridView::noteRect(int note) const
{
    // Example: note 14 is octave 2, column 2, so its x is 120 + 380 = 500 twips.
    const int octave = (note - 1) / 12 + 1;
    const int step = (note - 1) % 12 + 1;
    return QRect(px(kMargin + (step - 1) * kColumn), px(blockTop(octave)), px(kColumn), px(kRow));
}

QRect FingeringGridView::cellRect(int cell) const
{
    // The note name takes row 0 of its column, so hole h is drawn h rows below the name.
    const int note = cell / m_grid.holeCount() + 1;
    const int hole = cell % m_grid.holeCount() + 1;
    return noteRect(note).translated(0, px(hole * kRow));
}

QRect FingeringGridView::markRect(int note) const
{
    // The octave mark takes the row below the last hole row.
    return noteRect(note).translated(0, px((m_grid.holeCount() + 1) * kRow));
}

QRect FingeringGridView::separatorRect(int separator) const
{
    // Toggle S sits beside hole row S of its octave, 100 twips to the right of the 12th column and
    // two columns wide.
    const int octave = (separator - 1) / qMax(1, m_grid.holeCount()) + 1;
    const int hole = separator - (octave - 1) * m_grid.holeCount();
    const QRect row = noteRect((octave - 1) * 12 + 1).translated(0, px(hole * kRow));
    return QRect(px(kMargin + 12 * kColumn + 100), row.top(), px(2 * kColumn), row.height());
}

FingeringGridView::Hit FingeringGridView::hitAt(const QPoint &point) const
{
    // The first rectangle that contains the point wins, tested in paint order. When nothing
    // matches, the result is Part::None with number 0.
    for (int note = 1; note <= m_grid.noteCount(); ++note) {
        if (noteRect(note).contains(point))
            return {Part::Note, note};
        for (int hole = 1; hole <= m_grid.holeCount(); ++hole) {
            const int cell = (note - 1) * m_grid.holeCount() + hole - 1;
            if (cellRect(cell).contains(point))
                return {Part::Cell, cell};
        }
    }
    for (int separator = 1; separator <= m_grid.separatorCount(); ++separator)
        if (separatorRect(separator).contains(point))
            return {Part::Separator, separator};
    return {};
}

void FingeringGridView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int note = 1; note <= m_grid.noteCount(); ++note) {
        painter.setPen(m_grid.isNoteGreyed(note) ? kGreyedNote : palette().color(QPalette::Text));
        painter.drawText(noteRect(note), Qt::AlignCenter, FingeringGrid::noteName(note, m_lowestKey));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(markRect(note), Qt::AlignCenter, FingeringGrid::octaveMark(note));
        for (int hole = 1; hole <= m_grid.holeCount(); ++hole) {
            const int cell = (note - 1) * m_grid.holeCount() + hole - 1;
            // During a flash, odd steps draw the cell's real code, so it alternates with open.
            const bool flashOpen = cell == m_flashCell && m_flashStep % 2 == 0;
            paintCell(painter, cellRect(cell), flashOpen ? HoleState::Open : m_grid.code(cell));
        }
    }
    painter.setPen(palette().color(QPalette::Text));
    for (int separator = 1; separator <= m_grid.separatorCount(); ++separator)
        painter.drawText(separatorRect(separator), Qt::AlignCenter,
                         m_grid.isSeparatorOn(separator) ? QStringLiteral("--->") : QStringLiteral("<---"));
}

void FingeringGridView::paintCell(QPainter &painter, const QRect &rect, char code) const
{
    const QColor ink = palette().color(QPalette::Text);
    // The circle's radius is half the cell's smaller side less 3 px.
    const int radius = qMin(rect.width(), rect.height()) / 2 - 3;
    const QRect hole(rect.center() - QPoint(radius, radius), QSize(2 * radius, 2 * radius));
    painter.setPen(QPen(ink, 1.5));
    painter.setBrush(Qt::NoBrush);
    switch (code) {
    case HoleState::HalfOpen:
        painter.drawEllipse(hole);
        painter.setBrush(ink);
        // Qt angles are in 1/16 degree: the chord starts at 12 o'clock and turns 180 degrees
        // anticlockwise, filling the left half.
        painter.drawChord(hole, 90 * 16, 180 * 16);
        break;
    case HoleState::Closed:
        painter.setBrush(ink);
        painter.drawEllipse(hole);
        break;
    case HoleState::NotPlayable:
        painter.setPen(QPen(kGreyedNote, 1.5));
        painter.setBrush(kGreyedNote);
        painter.drawEllipse(hole);
        break;
    case HoleState::Separator:
        painter.drawLine(rect.left() + 3, rect.center().y(), rect.right() - 3, rect.center().y());
        break;
    // Open and any unknown code draw an empty circle.
    default:
        painter.drawEllipse(hole);
        break;
    }
}

void FingeringGridView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        reportClick(hitAt(event->position().toPoint()));
}

// A double click advances a cell by a second step, as two clicks would.
void FingeringGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent. Notes and
    // separator toggles therefore change only once on a double click.
    const Hit hit = hitAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && hit.part == Part::Cell)
        reportClick(hit);
}

void FingeringGridView::reportClick(const Hit &hit)
{
    switch (hit.part) {
    case Part::Cell:
        emit cellClicked(hit.number);
        break;
    case Part::Note:
        emit noteClicked(hit.number);
        break;
    case Part::Separator:
        emit separatorClicked(hit.number);
        break;
    case Part::None:
        break;
    }
    // The whole widget is repainted because the window may have changed any cell, note or toggle
    // in response to the signal.
    update();
}

bool FingeringGridView::event(QEvent *event)
{
    // Only tooltip events are handled here. Notes and separator toggles have tips; elsewhere any
    // tip already shown is hidden, and returning true keeps QWidget from handling the event again.
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const Hit hit = hitAt(help->pos());
    const QString tip = hit.part == Part::Note ? m_noteTip : hit.part == Part::Separator ? m_separatorTip : QString();
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, this);
    return true;
}

void FingeringGridView::advanceFlash()
{
    // After the last step, clearing m_flashCell lets the cell be drawn with its own code again.
    if (++m_flashStep >= kFlashSteps) {
        m_flashTimer->stop();
        m_flashCell = -1;
    }
    update();
}

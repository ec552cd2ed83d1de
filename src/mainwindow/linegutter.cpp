/*
 * Paints line numbers on a separate gutter widget by filtering its paint events. While running, a
 * 300 ms timer and the editor's update requests repaint the gutter. numbers() maps the first
 * screen row of each visible text line from editor viewport coordinates into gutter coordinates,
 * and paintNumbers draws them right-aligned.
 */
#include "mainwindow/linegutter.h"

#include "editor/abceditor.h"

#include <QEvent>
#include <QPainter>

namespace {

constexpr int kRightMargin = 3;

} // namespace

LineGutter::LineGutter(QWidget *pic_Lignes, AbcEditor *txt_ABC)
    : QObject(pic_Lignes), m_gutter(pic_Lignes), m_editor(txt_ABC)
{
    m_tm_Lignes.setInterval(kInterval);
    connect(&m_tm_Lignes, &QTimer::timeout, m_gutter, qOverload<>(&QWidget::update));
    connect(m_editor, &AbcEditor::updateRequest, m_gutter, [this] {
        // The guard keeps a stopped gutter from repainting on every scroll or edit.
        if (isRunning())
            m_gutter->update();
    });
    m_gutter->installEventFilter(this);
}

void LineGutter::setRunning(bool running)
{
    if (running)
        m_tm_Lignes.start();
    else
        m_tm_Lignes.stop();
    // Repainting on stop as well makes the numbers vanish, since numbers() then returns none.
    m_gutter->update();
}

// The editor lays its lines out; the gutter only maps them across.
QList<LineGutter::Number> LineGutter::numbers() const
{
    if (!isRunning())
        return {};
    // Example: if the editor viewport's top lies 40 pixels below the gutter's, a line at y 0 in
    // the viewport is drawn at y 40.
    const int viewportTop = m_gutter->mapFromGlobal(m_editor->viewport()->mapToGlobal(QPoint(0, 0))).y();
    const int caret = m_editor->caretLine();
    QList<Number> numbers;
    for (const AbcEditor::VisibleLine &line : m_editor->visibleLines()) {
        const QRect rect(0, viewportTop + qRound(line.firstScreenLine.top()), m_gutter->width() - kRightMargin,
                         qRound(line.firstScreenLine.height()));
        if (rect.intersects(m_gutter->rect()))
            numbers.append({line.line + 1, rect, line.line == caret});
    }
    return numbers;
}

bool LineGutter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_gutter && event->type() == QEvent::Paint && isRunning())
        paintNumbers();
    // Returns false so the paint event still reaches the gutter itself.
    return false;
}

// In the editor's font, so that each number stands on its line's baseline.
void LineGutter::paintNumbers()
{
    QPainter painter(m_gutter);
    painter.setFont(m_editor->font());
    for (const Number &number : numbers()) {
        painter.setPen(number.isCaretLine ? QColor(255, 0, 0) : QColor(0, 0, 0));
        painter.drawText(number.rect, Qt::AlignRight | Qt::AlignTop, QString::number(number.number));
    }
}

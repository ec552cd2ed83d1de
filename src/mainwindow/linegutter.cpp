#include "mainwindow/linegutter.h"

#include "editor/abceditor.h"

#include <QEvent>
#include <QPainter>

LineGutter::LineGutter(QWidget *pic_Lignes, AbcEditor *txt_ABC)
    : QObject(pic_Lignes), m_gutter(pic_Lignes), m_editor(txt_ABC)
{
    m_tm_Lignes.setInterval(kInterval);
    connect(&m_tm_Lignes, &QTimer::timeout, m_gutter, qOverload<>(&QWidget::update));
    m_gutter->installEventFilter(this);
}

void LineGutter::setRunning(bool running)
{
    if (running)
        m_tm_Lignes.start();
    else
        m_tm_Lignes.stop();
    m_gutter->update();
}

bool LineGutter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_gutter && event->type() == QEvent::Paint && isRunning())
        paintNumbers();
    return false;
}

// The gutter has the editor's font, so one number sits beside each line.
void LineGutter::paintNumbers()
{
    QPainter painter(m_gutter);
    const QFontMetrics metrics(m_gutter->font());
    const int top = m_editor->firstVisibleLine() + 1;
    const int caret = m_editor->caretLine() + 1;
    int y = m_editor->frameWidth() + int(m_editor->document()->documentMargin());
    for (int number = top; number < top + kNumbersShown; ++number) {
        painter.setPen(number == caret ? QColor(255, 0, 0) : QColor(0, 0, 0));
        painter.drawText(2, y + metrics.ascent(), QString::number(number));
        y += metrics.lineSpacing();
    }
}

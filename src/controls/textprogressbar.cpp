/*
 * Keeps an own text and falls back to the formatted one when it is empty; repaints only on a
 * change.
 */
#include "controls/textprogressbar.h"

void TextProgressBar::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
}

QString TextProgressBar::text() const
{
    return m_text.isEmpty() ? QProgressBar::text() : m_text;
}

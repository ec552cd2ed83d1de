/*
 * Keeps a file's text from before a tool and the text the tool left; check compares the file's
 * current text with the latter to choose the restore.
 */
#include "texttools/filememo.h"

void FileMemo::SetMemoFile(const ToolsFile &file, const QString &text)
{
    m_file = file;
    m_text = text;
    m_textAfter = text;
}

void FileMemo::clear()
{
    *this = FileMemo();
}

FileMemo::Restore FileMemo::check(bool stillOpen, const QString &currentText) const
{
    if (isEmpty())
        return Restore::Nothing;
    if (!stillOpen)
        return Restore::Gone;
    return currentText == m_textAfter ? Restore::AsLeft : Restore::ChangedSince;
}

#pragma once

#include "texttools/toolsfiles.h"

#include <QString>

// The tools window's one-level restore: one file's text from before a file
// tool changed it, kept for the whole run, closing the window included.
class FileMemo
{
public:
    // What a restore would do now.
    enum class Restore {
        Nothing,       // no memo
        Gone,          // the file was closed since
        AsLeft,        // the file holds what the tool left
        ChangedSince,  // the file was changed after the tool: ask first
    };

    // SetMemoFile: the file's text before a tool changes it; replaces any memo.
    void SetMemoFile(const ToolsFile &file, const QString &text);
    // The file's text right after the tool.
    void setTextAfterTool(const QString &text) { m_textAfter = text; }
    void clear();

    bool isEmpty() const { return m_file.key.isEmpty(); }
    // True when the memo holds that file's text: the restore button is on.
    bool isOf(const ToolsFile &file) const { return !isEmpty() && m_file.isSameFile(file); }
    const ToolsFile &file() const { return m_file; }
    const QString &text() const { return m_text; }

    // currentText: the memorised file's text now, when it is still open.
    Restore check(bool stillOpen, const QString &currentText) const;

private:
    ToolsFile m_file;
    QString m_text;
    QString m_textAfter;
};

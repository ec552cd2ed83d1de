/*
 * Adapts the main window to ToolsHost for the tools window. It only holds a reference to f_main,
 * which must outlive it.
 */
#pragma once

#include "texttools/toolshost.h"

class f_main;

// The main window as the tools window sees it.
class MainToolsHost : public ToolsHost
{
public:
    explicit MainToolsHost(f_main &window) : m_window(window) {}

    Library &library() const override;
    QAbstractItemModel &libraryModel() const override;
    bool SwapStringFile(const QString &text, QString &kFile) override;
    void SetFlagModifFile(const QString &kFile) override;
    void SimulerNodeClick(const QString &key) override;
    AbcEditor &editor() const override;
    QPoint toolsWindowPosition(bool fileMode) const override;

private:
    f_main &m_window;
};

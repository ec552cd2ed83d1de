/*
 * Gives the tools window the main window's library, tree model and editor, along with its
 * file-change and node-click hooks. It also works out where the tools window opens, from the main
 * window's frame and panels.
 */
#include "mainwindow/maintoolshost.h"

#include "editor/abceditor.h"
#include "library/librarytreeview.h"
#include "mainwindow/f_main.h"
#include "platform/numbers.h"

namespace {

// Offsets of the window in twips: below the toolbar beside the tree in file
// mode, just above the editing panel in tune mode.
constexpr int kFileModeTop = 1200;
constexpr int kFileModeLeftInset = 200;
constexpr int kTuneModeAbove = 200;
constexpr int kTuneModeLeft = 400;

} // namespace

Library &MainToolsHost::library() const
{
    return m_window.library();
}

QAbstractItemModel &MainToolsHost::libraryModel() const
{
    return *m_window.tr_ABC->model();
}

bool MainToolsHost::SwapStringFile(const QString &text, QString &kFile)
{
    return m_window.SwapStringFile(text, kFile);
}

void MainToolsHost::SetFlagModifFile(const QString &kFile)
{
    m_window.SetFlagModifFile(kFile);
}

void MainToolsHost::SimulerNodeClick(const QString &key)
{
    m_window.SimulerNodeClick(key);
}

AbcEditor &MainToolsHost::editor() const
{
    return *m_window.txt_ABC;
}

QPoint MainToolsHost::toolsWindowPosition(bool fileMode) const
{
    // The result is in global screen pixels: the frame's corner plus offsets converted from twips.
    // In file mode the left edge lies just inside the tree's right edge. In tune mode the top lies
    // above pic_clavier's top, read in global coordinates.
    const QRect frame = m_window.frameGeometry();
    if (fileMode)
        return {frame.left() + m_window.tr_ABC->width() - twipsToPixels(kFileModeLeftInset),
                frame.top() + twipsToPixels(kFileModeTop)};
    const int panelTop = m_window.pic_clavier->mapToGlobal(QPoint(0, 0)).y();
    return {frame.left() + twipsToPixels(kTuneModeLeft), panelTop - twipsToPixels(kTuneModeAbove)};
}

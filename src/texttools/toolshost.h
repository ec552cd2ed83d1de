#pragma once

#include <QPoint>
#include <QString>

class AbcEditor;
class Library;
class QAbstractItemModel;

// What the tools window needs of the main window: the library and the
// procedures that change it, the editor, and where to open.
class ToolsHost
{
public:
    virtual ~ToolsHost() = default;

    virtual Library &library() const = 0;
    // The tree's model, whose top rows follow files opened and closed.
    virtual QAbstractItemModel &libraryModel() const = 0;
    // Rebuilds file kFile from text; false (the user told) when it failed.
    virtual bool SwapStringFile(const QString &text, QString &kFile) = 0;
    virtual void SetFlagModifFile(const QString &kFile) = 0;
    virtual void SimulerNodeClick(const QString &key) = 0;
    // txt_ABC, holding the tune being edited in tune mode.
    virtual AbcEditor &editor() const = 0;
    // The window's top left corner on the screen: below the toolbar beside
    // the tree in file mode, above the editing panel in tune mode.
    virtual QPoint toolsWindowPosition(bool fileMode) const = 0;
};

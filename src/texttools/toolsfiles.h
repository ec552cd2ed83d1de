#pragma once

#include <QList>
#include <QString>

#include <optional>

class NodeStore;

// An open file as the tools window lists it. The key alone does not name
// it: a file opened after it was closed takes the first free key, so the
// node's order of making tells the two apart.
struct ToolsFile
{
    QString key;       // "_file<n>"
    QString path;      // "<new>" for a file never saved
    QString caption;   // the file node's text
    quint64 node = 0;  // the node's order of making

    // The same open file, whatever its caption now.
    bool isSameFile(const ToolsFile &other) const { return key == other.key && node == other.node; }
};

// The open files after the trash, in tree order.
QList<ToolsFile> openToolsFiles(const NodeStore &store);
// The file as it is now, or nothing when it is no longer open.
std::optional<ToolsFile> stillOpen(const NodeStore &store, const ToolsFile &file);

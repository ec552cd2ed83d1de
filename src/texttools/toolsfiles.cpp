/*
 * Turns file nodes of the store into ToolsFile values, and finds a remembered file again by its
 * key and its order of making.
 */
#include "texttools/toolsfiles.h"

#include "library/filenodes.h"
#include "library/nodestore.h"

namespace {

ToolsFile toolsFileOf(const LibraryNode &file)
{
    return {file.key, file.tag, file.text, file.order};
}

} // namespace

QList<ToolsFile> openToolsFiles(const NodeStore &store)
{
    QList<ToolsFile> files;
    for (const LibraryNode *file : openFileNodes(store))
        files.append(toolsFileOf(*file));
    return files;
}

std::optional<ToolsFile> stillOpen(const NodeStore &store, const ToolsFile &file)
{
    const LibraryNode *node = store.node(file.key);
    // A key taken by a later file has another order, so the remembered file counts as closed.
    if (!node || !store.isAttached(node) || node->order != file.node)
        return std::nullopt;
    return toolsFileOf(*node);
}

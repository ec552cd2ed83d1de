#include "texttools/toolsfiles.h"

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
    const LibraryNode *root = store.node(QStringLiteral("abc"));
    if (!root)
        return files;
    for (int row = 0; row < root->childCount(); ++row) {
        const LibraryNode *file = root->child(row);
        if (file->key != u"_file0")
            files.append(toolsFileOf(*file));
    }
    return files;
}

std::optional<ToolsFile> stillOpen(const NodeStore &store, const ToolsFile &file)
{
    const LibraryNode *node = store.node(file.key);
    if (!node || !store.isAttached(node) || node->order != file.node)
        return std::nullopt;
    return toolsFileOf(*node);
}

QList<const LibraryNode *> tuneNodesOf(const NodeStore &store, const QString &kFile)
{
    QList<const LibraryNode *> tunes;
    const LibraryNode *file = store.node(kFile);
    const LibraryNode *body = file ? file->child(1) : nullptr;
    for (int row = 0; body && row < body->childCount(); ++row)
        tunes.append(body->child(row));
    return tunes;
}

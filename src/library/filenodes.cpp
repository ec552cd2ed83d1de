/*
 * Reads the node tree by position: file nodes under the "abc" root, tunes under a file's second
 * child, header lines under a tune's first child.
 */
#include "library/filenodes.h"

#include "library/nodestore.h"

QList<LibraryNode *> openFileNodes(const NodeStore &store)
{
    QList<LibraryNode *> files;
    const LibraryNode *root = store.node(QStringLiteral("abc"));
    // With no "abc" root the loop never runs and the list is empty; the trash node "_file0" is
    // skipped.
    for (int row = 0; root && row < root->childCount(); ++row) {
        if (root->child(row)->key != u"_file0")
            files.append(root->child(row));
    }
    return files;
}

QList<const LibraryNode *> tuneNodesOf(const NodeStore &store, const QString &kFile)
{
    QList<const LibraryNode *> tunes;
    const LibraryNode *file = store.node(kFile);
    // Child 1 is the body group; a missing file or body yields an empty list.
    const LibraryNode *body = file ? file->child(1) : nullptr;
    for (int row = 0; body && row < body->childCount(); ++row)
        tunes.append(body->child(row));
    return tunes;
}

QStringList headerLinesOf(const LibraryNode &tune)
{
    QStringList lines;
    // A tune without children gives no lines.
    const LibraryNode *header = tune.firstChild();
    for (int row = 0; header && row < header->childCount(); ++row)
        lines.append(header->child(row)->text);
    return lines;
}

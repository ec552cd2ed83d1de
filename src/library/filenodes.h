#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class NodeStore;
struct LibraryNode;

// Every open file but the trash, in tree order.
QList<LibraryNode *> openFileNodes(const NodeStore &store);

// The tune nodes of a file, in file order: the children of its body group;
// none when no such file is open.
QList<const LibraryNode *> tuneNodesOf(const NodeStore &store, const QString &kFile);

// The texts of the tune's header lines, in order, lines read from an
// included file too.
QStringList headerLinesOf(const LibraryNode &tune);

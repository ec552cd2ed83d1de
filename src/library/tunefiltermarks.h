#pragma once

#include <QString>

class NodeStore;
struct LibraryNode;

// True when the tune is greyed out of the working set, by a search or by hand.
bool isFilteredOut(const LibraryNode &tune);

// Every tune of every open file but the trash in the normal colour again,
// with one repaint a file.
void clearTuneFilters(NodeStore &store);

// A Ctrl-click on node key: greys a tune out of the working set or back
// in; on a file node or its body group, all its tunes together (each on
// its own with Alt). Trash nodes, tune groups and lines, header groups
// and the root stay as they are.
void toggleTuneFilter(NodeStore &store, const QString &key, bool withAlt);

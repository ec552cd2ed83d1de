#pragma once

#include <QString>

class NodeStore;

// A Ctrl-click on node key: greys a tune out of the working set or back
// in; on a file node or its body group, all its tunes together (each on
// its own with Alt). Trash nodes, tune groups and lines, header groups
// and the root stay as they are.
void toggleTuneFilter(NodeStore &store, const QString &key, bool withAlt);

#pragma once

#include <QString>

class NodeStore;
struct LibraryNode;

// Shows the lines of the file that an include line names right after it in
// its group, in blue, or a line reporting the file missing; both are derived
// lines, never part of a stored text. A file that cannot be read is reported
// through the prompter ("Context: IncludeIn") and shown as missing.
void InclureDans(NodeStore &store, const QString &fichConteneur, LibraryNode *nodeInclude,
                 const QString &txtLg);

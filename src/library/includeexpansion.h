#pragma once

#include "library/includefile.h"

#include <QHash>
#include <QString>

#include <optional>
#include <utility>

class NodeStore;
struct LibraryNode;

// Expands the include lines of one build (a file read, a tune or a file
// header built again). The lines of the named file are shown right after
// the include line in its group, in blue, or a line reporting the file
// missing; both are derived lines, never part of a stored text. Each
// included file is read once a build, and the lines included into one file
// stay under a cap, so that a small file naming a big one many times cannot
// flood the tree.
class IncludeExpansion
{
public:
    static constexpr qsizetype kMaxIncludedLines = 200000;

    // file: the file node whose lines are being built, whose included lines
    // count towards the cap (null for a file built whole); replaced: its
    // group being built anew, whose included lines no longer count.
    explicit IncludeExpansion(NodeStore &store, const LibraryNode *file = nullptr,
                              const LibraryNode *replaced = nullptr);

    // A file that cannot be read is reported through the prompter ("Context:
    // IncludeIn") and shown as missing; one whose lines would pass the cap
    // is shown as a line saying so.
    void InclureDans(const QString &fichConteneur, LibraryNode *nodeInclude, const QString &txtLg);

    static qsizetype includedLinesIn(const LibraryNode *node);

private:
    const IncludeFile &includedFile(const QString &path);
    qsizetype &room();

    NodeStore &m_store;
    const LibraryNode *m_file;
    const LibraryNode *m_replaced;
    std::optional<qsizetype> m_room;   // counted at the first include line
    QHash<std::pair<QString, qint64>, IncludeFile> m_files;   // by path and modification time
};

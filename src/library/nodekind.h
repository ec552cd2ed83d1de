#pragma once

#include <QString>

// What a node of the library is, told from its key alone (file keys
// "_file<n>", groups "_hdrFile", "_bdyFile", tunes "_tune<i>" with their
// "_hdrTune" and "_bdyTune" groups, lines "_lg…" after their group's key).
enum class NodeKind {
    None,         // no key, or one that none of the tests below fits
    TrashTune,    // a tune of the trash, its groups and lines
    TrashOther,   // the trash node, its header group and lines, its body group
    TuneBody,     // a tune's body group and its lines
    TuneHeader,   // a tune's header group and its lines
    Tune,         // a tune node, also one added after its file was read
    FileHeader,   // a file's header group and its lines
    FileBody,     // a file's body group
    File,         // a file node
    Root,         // the root "abc"
};

// The tests run in a fixed order and the first that holds decides: every
// trash key begins with "_file0", and a tune added after reading extends its
// file's "_bdyFile" key, so it must be tested as a tune before as a body.
NodeKind nodeKindOf(const QString &key);

// The three kinds that show a tune's text.
inline bool isTuneKind(NodeKind kind)
{
    return kind == NodeKind::Tune || kind == NodeKind::TuneHeader || kind == NodeKind::TuneBody;
}

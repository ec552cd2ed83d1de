#pragma once

#include "platform/textcodec.h"

#include <QColor>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One node of the library tree: the root, a file, a group, a tune or a line.
// Nodes are owned by their parent; NodeStore keeps keys, rows and order.
struct LibraryNode
{
    // Where a line node's text comes from. Lines read from an included file
    // and the line reporting a missing one are derived: they show in the tree
    // but are never part of a stored text.
    enum class Source : quint8 { Text, IncludedFile, MissingInclude };

    QString key;
    QString text;
    QString tag;                       // file nodes: the path, or "<new>"
    QString image;                     // image key, read back as data
    QString xValue;                    // tune nodes: the X: value, written whole
    TextEncoding encoding = TextEncoding::Utf8;  // file nodes: how the file was read and is written
    std::optional<QRgb> foreColor;     // none: the view's default
    std::optional<QRgb> backColor;
    bool bold = false;
    bool expanded = false;
    bool isLine = false;               // a line node ("_lg" in its key): never has children
    bool followsTuneEnd = false;       // a tune's line: the first after the empty line that ends the tune
    Source source = Source::Text;

    LibraryNode *parent = nullptr;
    std::vector<std::unique_ptr<LibraryNode>> children;
    int row = 0;                       // place among the parent's children
    quint64 order = 0;                 // when it was made; gives Index

    int childCount() const { return int(children.size()); }
    LibraryNode *child(int at) const
    {
        return at >= 0 && at < childCount() ? children[size_t(at)].get() : nullptr;
    }
    LibraryNode *firstChild() const { return child(0); }
    LibraryNode *next() const { return parent ? parent->child(row + 1) : nullptr; }
    LibraryNode *previous() const { return parent ? parent->child(row - 1) : nullptr; }
    LibraryNode *firstSibling() const { return parent ? parent->firstChild() : nullptr; }

    // A file node's state, told by its image.
    bool isModifiedFile() const { return image == u"fileabcm" || image == u"filerom"; }
    bool isReadOnlyFile() const { return image == u"filero" || image == u"filerom"; }
};

#pragma once

#include "core/result.h"
#include "library/librarynode.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class NodeStore;

// Told of every change to nodes that are part of the tree, so a model can
// follow; changes to detached nodes are not reported.
class NodeStoreListener
{
public:
    virtual ~NodeStoreListener() = default;
    virtual void nodesAboutToBeInserted(LibraryNode *parent, int first, int last) = 0;
    virtual void nodesInserted() = 0;
    virtual void nodesAboutToBeRemoved(LibraryNode *parent, int first, int last) = 0;
    virtual void nodesRemoved() = 0;
    virtual void nodeChanged(LibraryNode *node) = 0;
    // Children first to last of parent show something else.
    virtual void nodesChanged(LibraryNode *parent, int first, int last) = 0;
    virtual void nodeExpandedChanged(LibraryNode *node) = 0;
};

// A node made but not yet in the tree, with its subtree. Its keys are taken
// already, so nothing else can claim them; dropping it frees them.
class DetachedNode
{
public:
    DetachedNode(NodeStore &store, std::unique_ptr<LibraryNode> node);
    DetachedNode(DetachedNode &&other) noexcept = default;
    DetachedNode &operator=(DetachedNode &&other) noexcept;
    ~DetachedNode();

    LibraryNode *get() const { return m_node.get(); }
    LibraryNode *operator->() const { return m_node.get(); }
    std::unique_ptr<LibraryNode> release() { return std::move(m_node); }

private:
    void discard();

    NodeStore *m_store;
    std::unique_ptr<LibraryNode> m_node;
};

// The library's tree: nodes with unique, case-sensitive keys, as the tree
// control of the design offers them. Rows are cached and keys of files,
// groups and tunes are hashed, so adding and removing never walk the tree.
// Line keys ("_lg" after their group's key) are not hashed: a file of
// thousands of tunes has ten times as many lines. A line is found in its
// group's children, and builders number the lines of a group uniquely.
class NodeStore
{
public:
    enum class Relationship { First, Last, Next, Previous, Child };

    NodeStore();
    ~NodeStore();
    NodeStore(const NodeStore &) = delete;
    NodeStore &operator=(const NodeStore &) = delete;

    void setListener(NodeStoreListener *listener) { m_listener = listener; }

    // The invisible parent of the top level (the root "abc").
    LibraryNode *top() { return &m_top; }
    const LibraryNode *top() const { return &m_top; }
    // Null when no node has the key: a file, group or tune in the tree or
    // detached, or a line in its group.
    LibraryNode *node(const QString &key) const;
    bool isAttached(const LibraryNode *node) const;

    // The design's Add: a node placed by its relationship to relative (null
    // for the top level). An empty key leaves the node without one; a key in
    // use fails and makes no node.
    Result<LibraryNode *> add(LibraryNode *relative, Relationship relationship,
                              const QString &key, const QString &text);
    // A node outside the tree, to build a subtree before inserting it whole.
    Result<DetachedNode> create(const QString &key, const QString &text);
    // A line node for a group being built, whose builder numbers its lines
    // uniquely: the key is not checked.
    DetachedNode createLine(const QString &key, const QString &text);
    // Inserts before child row of parent (row = childCount appends), with
    // one notification when parent is in the tree.
    void insert(LibraryNode *parent, int row, DetachedNode node);
    void insert(LibraryNode *parent, int row, std::vector<DetachedNode> nodes);
    // Moves every child of a detached node to the end of parent, with one
    // notification when parent is in the tree; their keys stay taken.
    void adoptChildren(LibraryNode *parent, LibraryNode *from);
    void remove(LibraryNode *node);
    // Takes every child out with one notification and frees their keys, so
    // a new subtree can take them; restoreChildren puts them back.
    std::vector<std::unique_ptr<LibraryNode>> takeChildren(LibraryNode *parent);
    void restoreChildren(LibraryNode *parent, std::vector<std::unique_ptr<LibraryNode>> children);
    // Frees the keys of parent's descendants while they stay in the tree, so
    // a replacement can be built aside under the same keys; reclaimChildKeys
    // takes them back when that build fails.
    void releaseChildKeys(const LibraryNode *parent);
    void reclaimChildKeys(LibraryNode *parent);

    // Fails and keeps the old key when another node has the new one.
    Status setKey(LibraryNode *node, const QString &key);
    void setText(LibraryNode *node, const QString &text);
    void setTag(LibraryNode *node, const QString &tag);
    void setImage(LibraryNode *node, const QString &image);
    void setForeColor(LibraryNode *node, std::optional<QRgb> color);
    void setBackColor(LibraryNode *node, std::optional<QRgb> color);
    void setBold(LibraryNode *node, bool bold);
    void setExpanded(LibraryNode *node, bool expanded);
    // Lets change alter the look (colours, image) of each child of parent,
    // returning true when it altered one; the listener then hears of the
    // altered rows once, so a search over thousands of tunes repaints
    // with one signal a file.
    void changeChildren(LibraryNode *parent, const std::function<bool(LibraryNode &child)> &change);

    // Number of nodes in the tree.
    int count() const { return m_count; }
    // The design's Index: 1-based place in the order of making among the
    // nodes in the tree, closing up on removal. Both walk the tree (O(n)):
    // they serve the saved tune list, not every-day work.
    int index(const LibraryNode *node) const;
    LibraryNode *nodeAt(int index) const;

    // Room for count hashed keys (files, groups, tunes), before a big build.
    void reserveKeys(qsizetype count) { m_keys.reserve(count); }
    qsizetype keyCount() const { return m_keys.size(); }

private:
    friend class DetachedNode;

    std::unique_ptr<LibraryNode> makeNode(const QString &key, const QString &text);
    void forgetKeys(const LibraryNode &node);
    void rememberKeys(LibraryNode &node);
    void linkChildren(LibraryNode *parent, int row, std::vector<std::unique_ptr<LibraryNode>> nodes);
    void changed(LibraryNode *node);

    LibraryNode m_top;
    QHash<QString, LibraryNode *> m_keys;
    NodeStoreListener *m_listener = nullptr;
    quint64 m_nextOrder = 1;
    int m_count = 0;
};

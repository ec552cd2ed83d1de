/*
 * Keeps the library tree: each node owns its children through unique_ptr and caches its row, while
 * keys of non-line nodes map to nodes in a hash and line keys are found by scanning their group's
 * children. Nodes are made outside the tree by create or createLine and held in a DetachedNode,
 * which frees their hashed keys if it is dropped; insert, linkChildren or adoptChildren then link
 * them in. Each structural change under m_top is bracketed by the listener's before and after
 * calls and adjusts m_count, while changes to detached nodes touch only keys. takeChildren with
 * restoreChildren, and releaseChildKeys with reclaimChildKeys, free keys for a while so a
 * replacement can be built under them.
 */
#include "library/nodestore.h"

#include <algorithm>
#include <iterator>

namespace {

// Any "_lg" anywhere marks a line; node() takes the text before the first "_lg" as the group's
// key.
bool isLineKey(const QString &key)
{
    return key.contains(QLatin1String("_lg"));
}

// The node plus all its descendants: a group with three lines gives 4. This keeps m_count in step
// with attached nodes.
int subtreeSize(const LibraryNode &node)
{
    int size = 1;
    for (const auto &child : node.children)
        size += subtreeSize(*child);
    return size;
}

// Only rows from `from` onward move after an insert or erase; earlier rows stay valid.
void renumberRows(LibraryNode *parent, int from)
{
    for (int row = from; row < parent->childCount(); ++row)
        parent->children[size_t(row)]->row = row;
}

template<typename Visit>
void visitSubtree(const LibraryNode &node, const Visit &visit)
{
    visit(node);
    for (const auto &child : node.children)
        visitSubtree(*child, visit);
}

} // namespace

DetachedNode::DetachedNode(NodeStore &store, std::unique_ptr<LibraryNode> node)
    : m_store(&store), m_node(std::move(node))
{
}

// The held subtree is discarded first, so its keys are freed before the other's are taken over; a
// self-move changes nothing.
DetachedNode &DetachedNode::operator=(DetachedNode &&other) noexcept
{
    if (this != &other) {
        discard();
        m_store = other.m_store;
        m_node = std::move(other.m_node);
    }
    return *this;
}

DetachedNode::~DetachedNode()
{
    discard();
}

// After release() m_node is null, so the keys stay with the node that was linked into the tree.
void DetachedNode::discard()
{
    if (m_node)
        m_store->forgetKeys(*m_node);
    m_node.reset();
}

NodeStore::NodeStore() = default;

NodeStore::~NodeStore()
{
    m_listener = nullptr;
}

// Walks parent links upward; a detached subtree's top has a null parent, so the walk ends on null.
// The cost is the node's depth.
bool NodeStore::isAttached(const LibraryNode *node) const
{
    while (node && node != &m_top)
        node = node->parent;
    return node == &m_top;
}

std::unique_ptr<LibraryNode> NodeStore::makeNode(const QString &key, const QString &text)
{
    auto node = std::make_unique<LibraryNode>();
    node->key = key;
    node->text = text;
    node->isLine = isLineKey(key);
    // Advances for every node made, including ones later discarded, so order gives the sequence of
    // making that index() and nodeAt() rank by.
    node->order = m_nextOrder++;
    return node;
}

LibraryNode *NodeStore::node(const QString &key) const
{
    // For "G_lg3" the group key is "G", and the line is sought only among G's direct children by
    // exact key.
    const qsizetype lineMark = key.indexOf(QLatin1String("_lg"));
    if (lineMark < 0)
        return m_keys.value(key);
    const LibraryNode *group = m_keys.value(key.left(lineMark));
    if (!group)
        return nullptr;
    const auto found = std::find_if(group->children.begin(), group->children.end(),
                                    [&key](const auto &line) { return line->key == key; });
    return found == group->children.end() ? nullptr : found->get();
}

DetachedNode NodeStore::createLine(const QString &key, const QString &text)
{
    return DetachedNode(*this, makeNode(key, text));
}

// One hash lookup both checks the key and takes it.
Result<DetachedNode> NodeStore::create(const QString &key, const QString &text)
{
    // A keyless node gets no hash entry, so any number of them can exist.
    if (key.isEmpty())
        return DetachedNode(*this, makeNode(key, text));
    if (isLineKey(key)) {
        if (node(key))
            return Failure{QStringLiteral("Key is not unique in the tree: %1").arg(key)};
        return createLine(key, text);
    }
    // operator[] adds a null entry when the key is absent; filling it through the reference takes
    // the key without a second lookup.
    LibraryNode *&holder = m_keys[key];
    if (holder)
        return Failure{QStringLiteral("Key is not unique in the tree: %1").arg(key)};
    std::unique_ptr<LibraryNode> node = makeNode(key, text);
    holder = node.get();
    return DetachedNode(*this, std::move(node));
}

Result<LibraryNode *> NodeStore::add(LibraryNode *relative, Relationship relationship,
                                     const QString &key, const QString &text)
{
    // With a null relative the node is always appended at the top level, whatever the
    // relationship.
    LibraryNode *parent = &m_top;
    int row = m_top.childCount();
    if (relative) {
        const bool asChild = relationship == Relationship::Child;
        // A top-level node's parent is m_top, so only the top of a detached subtree has no parent
        // here.
        parent = asChild ? relative : relative->parent;
        if (!parent)
            return Failure{QStringLiteral("Node has no parent: %1").arg(relative->key)};
        switch (relationship) {
        case Relationship::Child:
        case Relationship::Last:
            row = parent->childCount();
            break;
        case Relationship::First:
            row = 0;
            break;
        case Relationship::Next:
            // With relative at row 2, Next inserts at row 3, and Previous inserts at row 2,
            // pushing relative to row 3.
            row = relative->row + 1;
            break;
        case Relationship::Previous:
            row = relative->row;
            break;
        }
    }
    Result<DetachedNode> made = create(key, text);
    if (!made)
        return Failure{made.error()};
    // The pointer is taken before the move; the node lives on, owned by parent.
    LibraryNode *node = made->get();
    insert(parent, row, std::move(*made));
    return node;
}

void NodeStore::insert(LibraryNode *parent, int row, DetachedNode node)
{
    // Out-of-range rows clamp: -1 becomes 0, and anything past the end appends.
    row = std::clamp(row, 0, parent->childCount());
    const bool attached = isAttached(parent);
    if (attached && m_listener)
        m_listener->nodesAboutToBeInserted(parent, row, row);
    std::unique_ptr<LibraryNode> owned = node.release();
    owned->parent = parent;
    // Only attached subtrees are counted, so a subtree built aside is counted once, when it is
    // linked into the tree.
    m_count += attached ? subtreeSize(*owned) : 0;
    parent->children.insert(parent->children.begin() + row, std::move(owned));
    renumberRows(parent, row);
    if (attached && m_listener)
        m_listener->nodesInserted();
}

void NodeStore::insert(LibraryNode *parent, int row, std::vector<DetachedNode> nodes)
{
    std::vector<std::unique_ptr<LibraryNode>> owned;
    owned.reserve(nodes.size());
    for (DetachedNode &node : nodes)
        owned.push_back(node.release());
    linkChildren(parent, row, std::move(owned));
}

void NodeStore::linkChildren(LibraryNode *parent, int row,
                             std::vector<std::unique_ptr<LibraryNode>> nodes)
{
    if (nodes.empty())
        return;
    row = std::clamp(row, 0, parent->childCount());
    // Three nodes inserted at row 2 are announced as rows 2 to 4.
    const int last = row + int(nodes.size()) - 1;
    const bool attached = isAttached(parent);
    if (attached && m_listener)
        m_listener->nodesAboutToBeInserted(parent, row, last);
    int added = 0;
    for (auto &node : nodes) {
        node->parent = parent;
        added += attached ? subtreeSize(*node) : 0;
    }
    parent->children.insert(parent->children.begin() + row, std::make_move_iterator(nodes.begin()),
                            std::make_move_iterator(nodes.end()));
    renumberRows(parent, row);
    m_count += added;
    if (attached && m_listener)
        m_listener->nodesInserted();
}

void NodeStore::adoptChildren(LibraryNode *parent, LibraryNode *from)
{
    std::vector<std::unique_ptr<LibraryNode>> children;
    // from is left with no children; their parent links are reset in linkChildren, and their hash
    // entries stay as they were.
    children.swap(from->children);
    linkChildren(parent, parent->childCount(), std::move(children));
}

void NodeStore::remove(LibraryNode *node)
{
    LibraryNode *parent = node->parent;
    // A detached subtree's top is owned by its DetachedNode, which frees it.
    if (!parent)
        return;
    const int row = node->row;
    const bool attached = isAttached(parent);
    if (attached && m_listener)
        m_listener->nodesAboutToBeRemoved(parent, row, row);
    if (attached)
        m_count -= subtreeSize(*node);
    // The keys of the whole subtree leave the hash before erase frees the nodes, so the hash holds
    // no pointer to a freed node.
    forgetKeys(*node);
    parent->children.erase(parent->children.begin() + row);
    renumberRows(parent, row);
    if (attached && m_listener)
        m_listener->nodesRemoved();
}

std::vector<std::unique_ptr<LibraryNode>> NodeStore::takeChildren(LibraryNode *parent)
{
    std::vector<std::unique_ptr<LibraryNode>> taken;
    if (parent->children.empty())
        return taken;
    const bool attached = isAttached(parent);
    if (attached && m_listener)
        m_listener->nodesAboutToBeRemoved(parent, 0, parent->childCount() - 1);
    // The taken children keep their old row values until linkChildren renumbers them.
    taken.swap(parent->children);
    for (auto &child : taken) {
        forgetKeys(*child);
        if (attached)
            m_count -= subtreeSize(*child);
        // A null parent makes each one detached, so remove() on it returns without freeing it.
        child->parent = nullptr;
    }
    if (attached && m_listener)
        m_listener->nodesRemoved();
    return taken;
}

void NodeStore::restoreChildren(LibraryNode *parent,
                                std::vector<std::unique_ptr<LibraryNode>> children)
{
    // Keys are taken back before linking, overwriting any hash entry another node took in the
    // meantime.
    for (auto &child : children)
        rememberKeys(*child);
    linkChildren(parent, parent->childCount(), std::move(children));
}

void NodeStore::releaseChildKeys(const LibraryNode *parent)
{
    for (const auto &child : parent->children)
        forgetKeys(*child);
}

void NodeStore::reclaimChildKeys(LibraryNode *parent)
{
    for (auto &child : parent->children)
        rememberKeys(*child);
}

void NodeStore::forgetKeys(const LibraryNode &node)
{
    visitSubtree(node, [this](const LibraryNode &each) {
        // An entry goes only when it points at this very node, so freeing a subtree never drops a
        // key another node has taken since.
        if (!each.isLine && !each.key.isEmpty() && m_keys.value(each.key) == &each)
            m_keys.remove(each.key);
    });
}

void NodeStore::rememberKeys(LibraryNode &node)
{
    visitSubtree(node, [this](const LibraryNode &each) {
        if (!each.isLine && !each.key.isEmpty())
            m_keys.insert(each.key, const_cast<LibraryNode *>(&each));
    });
}

Status NodeStore::setKey(LibraryNode *node, const QString &key)
{
    // Setting the same key does nothing and notifies nothing.
    if (key == node->key)
        return {};
    // node() also scans a group for line keys, so a duplicate line key fails too.
    if (!key.isEmpty() && this->node(key))
        return Failure{QStringLiteral("Key is not unique in the tree: %1").arg(key)};
    if (!node->isLine && !node->key.isEmpty())
        m_keys.remove(node->key);
    node->key = key;
    node->isLine = isLineKey(key);
    if (!node->isLine && !key.isEmpty())
        m_keys.insert(key, node);
    changed(node);
    return {};
}

void NodeStore::changed(LibraryNode *node)
{
    if (m_listener && isAttached(node))
        m_listener->nodeChanged(node);
}

void NodeStore::setText(LibraryNode *node, const QString &text)
{
    node->text = text;
    changed(node);
}

void NodeStore::setTag(LibraryNode *node, const QString &tag)
{
    node->tag = tag;
}

void NodeStore::setImage(LibraryNode *node, const QString &image)
{
    node->image = image;
    changed(node);
}

void NodeStore::setForeColor(LibraryNode *node, std::optional<QRgb> color)
{
    node->foreColor = color;
    changed(node);
}

void NodeStore::setBackColor(LibraryNode *node, std::optional<QRgb> color)
{
    node->backColor = color;
    changed(node);
}

void NodeStore::changeChildren(LibraryNode *parent, const std::function<bool(LibraryNode &child)> &change)
{
    // The rows of the first and last altered children; unaltered rows between them are reported
    // within the same range.
    int first = -1;
    int last = -1;
    for (const auto &child : parent->children) {
        if (!change(*child))
            continue;
        if (first < 0)
            first = child->row;
        last = child->row;
    }
    if (first >= 0 && m_listener && isAttached(parent))
        m_listener->nodesChanged(parent, first, last);
}

void NodeStore::setBold(LibraryNode *node, bool bold)
{
    node->bold = bold;
    changed(node);
}

void NodeStore::setExpanded(LibraryNode *node, bool expanded)
{
    // An unchanged value sends no notification.
    if (node->expanded == expanded)
        return;
    node->expanded = expanded;
    if (m_listener && isAttached(node))
        m_listener->nodeExpandedChanged(node);
}

int NodeStore::index(const LibraryNode *node) const
{
    // Counts the attached nodes made earlier: with attached orders 3, 7 and 9, the node of order 7
    // gets 1 + 1 = 2. Removed or detached nodes are outside the walk, so indexes close up.
    int before = 0;
    for (const auto &child : m_top.children) {
        visitSubtree(*child, [&](const LibraryNode &each) {
            before += each.order < node->order ? 1 : 0;
        });
    }
    return before + 1;
}

LibraryNode *NodeStore::nodeAt(int index) const
{
    // m_count equals the number of attached nodes the walk below collects, so the index is in
    // range for it.
    if (index < 1 || index > m_count)
        return nullptr;
    std::vector<const LibraryNode *> nodes;
    nodes.reserve(size_t(m_count));
    for (const auto &child : m_top.children)
        visitSubtree(*child, [&](const LibraryNode &each) { nodes.push_back(&each); });
    const auto wanted = nodes.begin() + (index - 1);
    // nth_element puts the node of the index-th smallest order at wanted without sorting the rest
    // fully.
    std::nth_element(nodes.begin(), wanted, nodes.end(),
                     [](const LibraryNode *a, const LibraryNode *b) { return a->order < b->order; });
    return const_cast<LibraryNode *>(*wanted);
}

/*
 * Checks NodeStore through a small fixture tree: a root with three children. The tests cover where
 * add places a node for each relationship, and that keys stay unique and case-sensitive under both
 * add and setKey. They also cover removing a whole subtree along with its keys, and how the
 * numbering from index and nodeAt follows the order of addition. The last ones check when detached
 * nodes and taken children hold or release their keys, and how line keys are found through their
 * group. Each test builds its own Tree, so no test sees another's nodes.
 */
#include "library/nodestore.h"

#include <gtest/gtest.h>

namespace {

using Relationship = NodeStore::Relationship;

// A root with the children a, b, c.
struct Tree
{
    NodeStore store;
    // Members are initialised in declaration order, so store exists before root is added and root
    // exists before a, b and c name it as relative; dereferencing each Result relies on the four
    // distinct keys all being accepted.
    LibraryNode *root = *store.add(nullptr, Relationship::Child, "abc", "root");
    LibraryNode *a = *store.add(root, Relationship::Child, "a", "A");
    LibraryNode *b = *store.add(root, Relationship::Child, "b", "B");
    LibraryNode *c = *store.add(root, Relationship::Child, "c", "C");

    // Keys come out in the order of parent->children, so comparing the list checks sibling order,
    // not just membership.
    QStringList childKeys(const LibraryNode *parent) const
    {
        QStringList keys;
        for (const auto &child : parent->children)
            keys.append(child->key);
        return keys;
    }
};

} // namespace

TEST(NodeStore, AddPlacesNodesByRelationship)
{
    struct Case
    {
        const char *why;
        const char *relative;
        Relationship relationship;
        QStringList expected;
    };
    // Next after a and Previous before b both give a, n, b, c; First and Last work on the
    // relative's own level, so with relative c (a child of the root) First gives n, a, b, c.
    const Case cases[] = {
        {"child goes last under relative", "abc", Relationship::Child, {"a", "b", "c", "n"}},
        {"next goes right after relative", "a", Relationship::Next, {"a", "n", "b", "c"}},
        {"previous goes right before relative", "b", Relationship::Previous, {"a", "n", "b", "c"}},
        {"first goes first of relative's level", "c", Relationship::First, {"n", "a", "b", "c"}},
        {"last goes last of relative's level", "a", Relationship::Last, {"a", "b", "c", "n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh tree per case, so an earlier insertion cannot shift a later case's expected
        // order.
        Tree tree;
        ASSERT_TRUE(tree.store.add(tree.store.node(c.relative), c.relationship, "n", "N"));
        EXPECT_EQ(tree.childKeys(tree.root), c.expected);
        // Every sibling's row must match its position after the insertion, so nodes after n have
        // had their rows moved up by one.
        for (int row = 0; row < tree.root->childCount(); ++row)
            EXPECT_EQ(tree.root->child(row)->row, row);
    }
}

TEST(NodeStore, KeysAreUniqueAndCaseSensitive)
{
    Tree tree;
    const Result<LibraryNode *> duplicate = tree.store.add(tree.root, Relationship::Child, "a", "again");
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(tree.root->childCount(), 3) << "a refused key makes no node";
    // Four is the root plus a, b and c: the refused add changes neither the parent nor the store's
    // total.
    EXPECT_EQ(tree.store.count(), 4);

    // A differs from a only in letter case and is accepted, so key comparison is case-sensitive.
    EXPECT_TRUE(tree.store.add(tree.root, Relationship::Child, "A", "other case"));

    EXPECT_FALSE(tree.store.setKey(tree.b, "a"));
    EXPECT_EQ(tree.b->key, "b") << "a refused key keeps the old one";
    EXPECT_EQ(tree.store.node("a"), tree.a);

    ASSERT_TRUE(tree.store.setKey(tree.b, "renamed"));
    EXPECT_EQ(tree.store.node("renamed"), tree.b);
    // After a rename the old key no longer finds the node.
    EXPECT_EQ(tree.store.node("b"), nullptr);
}

TEST(NodeStore, RemoveTakesTheSubtreeAndFreesItsKeys)
{
    Tree tree;
    ASSERT_TRUE(tree.store.add(tree.b, Relationship::Child, "b1", "B1"));
    ASSERT_TRUE(tree.store.add(tree.store.node("b1"), Relationship::Child, "b11", "B11"));
    // b carries b1, which carries b11, so three nodes go at once.
    tree.store.remove(tree.b);
    EXPECT_EQ(tree.childKeys(tree.root), QStringList({"a", "c"}));
    EXPECT_EQ(tree.c->row, 1);
    // Three is the root, a and c; c's row closed up from 2 to 1 just above.
    EXPECT_EQ(tree.store.count(), 3);
    EXPECT_EQ(tree.store.node("b11"), nullptr);
    EXPECT_TRUE(tree.store.add(tree.root, Relationship::Child, "b11", "free again"));
}

TEST(NodeStore, IndexIsOrderOfAdditionClosingUpOnRemoval)
{
    Tree tree;
    // Added to the front, yet numbered after the others.
    LibraryNode *first = *tree.store.add(tree.a, Relationship::First, "first", "F");
    // Numbering starts at 1 in order of addition: root 1, a 2, b 3, c 4; first, though placed at
    // the front of the root's children, gets 5.
    EXPECT_EQ(tree.store.index(tree.root), 1);
    EXPECT_EQ(tree.store.index(tree.c), 4);
    EXPECT_EQ(tree.store.index(first), 5);

    // Removing b (no descendants) moves c from 4 to 3 and first from 5 to 4; nodeAt past the last
    // number gives nullptr.
    tree.store.remove(tree.b);
    EXPECT_EQ(tree.store.index(tree.c), 3);
    EXPECT_EQ(tree.store.index(first), 4);
    EXPECT_EQ(tree.store.nodeAt(3), tree.c);
    EXPECT_EQ(tree.store.nodeAt(4), first);
    EXPECT_EQ(tree.store.nodeAt(5), nullptr);
}

TEST(NodeStore, DetachedNodesHoldTheirKeysUntilDropped)
{
    Tree tree;
    {
        // The detached node is neither attached nor counted, yet its key is reserved while the
        // DetachedNode lives.
        Result<DetachedNode> detached = tree.store.create("d", "D");
        ASSERT_TRUE(detached);
        EXPECT_FALSE(tree.store.create("d", "again")) << "a detached node's key is taken";
        EXPECT_FALSE(tree.store.isAttached(detached->get()));
        EXPECT_EQ(tree.store.count(), 4);
    }
    // Leaving the block destroys the DetachedNode, which releases d.
    EXPECT_EQ(tree.store.node("d"), nullptr) << "dropping a detached node frees its key";

    Result<DetachedNode> kept = tree.store.create("d", "D");
    ASSERT_TRUE(kept);
    // A child can be added under a node that is still detached, and it is attached together with
    // its parent.
    ASSERT_TRUE(tree.store.add(kept->get(), Relationship::Child, "d1", "D1"));
    // Row 1 puts d between a and b; the count goes from 4 to 6, counting d and d1.
    tree.store.insert(tree.root, 1, std::move(*kept));
    EXPECT_EQ(tree.childKeys(tree.root), QStringList({"a", "d", "b", "c"}));
    EXPECT_EQ(tree.store.count(), 6);
    EXPECT_TRUE(tree.store.isAttached(tree.store.node("d1")));
}

TEST(NodeStore, TakenChildrenFreeTheirKeysAndComeBackWhole)
{
    Tree tree;
    ASSERT_TRUE(tree.store.add(tree.b, Relationship::Child, "b1", "B1"));
    // Taking the root's children takes their descendants too: only the root is left counted, and
    // b1's key is freed.
    auto taken = tree.store.takeChildren(tree.root);
    EXPECT_EQ(tree.store.count(), 1);
    EXPECT_EQ(tree.store.node("b1"), nullptr);
    tree.store.restoreChildren(tree.root, std::move(taken));
    EXPECT_EQ(tree.childKeys(tree.root), QStringList({"a", "b", "c"}));
    // The restored nodes come back with their parent links intact, and all five are counted again.
    EXPECT_EQ(tree.store.node("b1")->parent, tree.b);
    EXPECT_EQ(tree.store.count(), 5);
}

TEST(NodeStore, LineKeysAreFoundInTheirGroupAndStayUnique)
{
    Tree tree;
    // Line keys are the group key followed by a suffix; the lookups below go through the group.
    LibraryNode *group = *tree.store.add(tree.a, Relationship::Child, "a_hdrTune", "group");
    LibraryNode *line = *tree.store.add(group, Relationship::Child, "a_hdrTune_lg1", "K:G");
    // createLine's result goes straight to insert at row 1, after the line already under the
    // group.
    tree.store.insert(group, 1, tree.store.createLine("a_hdrTune_lg2", "abc"));
    EXPECT_EQ(tree.store.node("a_hdrTune_lg1"), line);
    EXPECT_EQ(tree.store.node("a_hdrTune_lg2")->text, "abc");
    EXPECT_EQ(tree.store.node("a_hdrTune_lg3"), nullptr);
    // A line key whose group key matches no node finds nothing.
    EXPECT_EQ(tree.store.node("b_hdrTune_lg1"), nullptr) << "a line of a group that does not exist";
    // Line keys are unique like any other, for both add and setKey.
    EXPECT_FALSE(tree.store.add(group, Relationship::Child, "a_hdrTune_lg2", "again"));
    EXPECT_FALSE(tree.store.setKey(line, "a_hdrTune_lg2"));
    EXPECT_EQ(line->key, "a_hdrTune_lg1");
    // Removing the group frees its lines' keys.
    tree.store.remove(group);
    EXPECT_EQ(tree.store.node("a_hdrTune_lg1"), nullptr);
}

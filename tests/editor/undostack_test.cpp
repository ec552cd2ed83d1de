/*
 * Tests UndoStack, which records texts only between startEditing and stopEditing and hands back
 * the previous text on each undo. The stack keeps a fixed number of slots and drops the oldest
 * text when full. It also skips empty or unchanged texts.
 */
#include "editor/undostack.h"

#include <gtest/gtest.h>

TEST(UndoStack, ViewModeRecordsNothing)
{
    UndoStack stack;
    EXPECT_FALSE(stack.record("X:1"));
    EXPECT_EQ(stack.entries(), QStringList{QString()});
    EXPECT_EQ(stack.undo(), QString());
    EXPECT_EQ(stack.entries(), QStringList{QString()});
}

// With "start" and ten changes, the oldest text is pushed out. Undo goes from change 9 down to
// change 1, then returns an empty string.
TEST(UndoStack, TenChangesDropTheTextOfEntering)
{
    UndoStack stack;
    stack.startEditing("start");
    for (int n = 1; n <= 10; ++n)
        ASSERT_TRUE(stack.record(QString("change %1").arg(n)));
    for (int n = 9; n >= 1; --n)
        EXPECT_EQ(stack.undo(), QString("change %1").arg(n));
    EXPECT_EQ(stack.undo(), QString());
}

TEST(UndoStack, UndoingToTheBottomLeavesNothingAndALaterChangeCannotBeUndone)
{
    UndoStack stack;
    stack.startEditing("start");
    stack.record("typed");
    EXPECT_EQ(stack.undo(), "start");
    EXPECT_EQ(stack.undo(), QString());
    // After undoing past the bottom, every slot is empty, so a new record has nothing beneath it
    // to undo to.
    EXPECT_EQ(stack.entries(), QStringList(UndoStack::kEditSlots, QString()));
    EXPECT_TRUE(stack.record("typed again"));
    EXPECT_EQ(stack.undo(), QString());
}

TEST(UndoStack, EmptyTextAndUnchangedTextAreNotRecorded)
{
    UndoStack stack;
    stack.startEditing("a");
    stack.record("ab");
    EXPECT_FALSE(stack.record(QString()));
    EXPECT_FALSE(stack.record("ab"));
    EXPECT_EQ(stack.undo(), "a");
}

TEST(UndoStack, LeavingEditModeEmptiesTheStack)
{
    UndoStack stack;
    stack.startEditing("a");
    stack.record("ab");
    stack.stopEditing();
    EXPECT_EQ(stack.entries(), QStringList{QString()});
    EXPECT_FALSE(stack.record("abc"));
}

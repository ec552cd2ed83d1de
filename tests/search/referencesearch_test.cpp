/*
 * Tests the reference-pane search through a fixture that runs findInReferencePane on a two-line
 * pane and reports where the resulting selection starts. The tests check that repeated searches
 * step through every match and then wrap to the top, that matching ignores case, that text only
 * before the caret is found from the top, and that a missing text shows a message.
 */
#include "searchfixture.h"

#include "search/referencesearch.h"

#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

class ReferenceFindTest : public SearchTest
{
protected:
    int find(const QString &text)
    {
        findInReferencePane(pane, text);
        // -1 means no selection, which is what a failed search leaves behind.
        return pane.textCursor().hasSelection() ? pane.textCursor().selectionStart() : -1;
    }

    // Offsets used below: the ABC matches are at 4 and 18, line two starts at 40, abcm2ps is at 44
    // and the last ABC is at 56.
    QPlainTextEdit pane{QStringLiteral("The ABC notation: abc files hold tunes.\nSee abcm2ps for ABC.")};
};

} // namespace

TEST_F(ReferenceFindTest, FindsEachOccurrenceInTurnThenStartsAgain)
{
    EXPECT_EQ(find("abc"), 4) << "case does not count";
    EXPECT_EQ(find("abc"), 18);
    EXPECT_EQ(find("abc"), 44) << "inside a longer word";
    EXPECT_EQ(find("abc"), 56);
    EXPECT_EQ(find("abc"), 4) << "from the top after the last";
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(ReferenceFindTest, ATextOnlyBeforeTheCaretIsFoundFromTheTop)
{
    QTextCursor caret = pane.textCursor();
    // 30 falls inside "hold", after the only "notation" at 8, so finding it needs the wrap to the
    // top.
    caret.setPosition(30);
    pane.setTextCursor(caret);
    EXPECT_EQ(find("notation"), 8);
}

TEST_F(ReferenceFindTest, AMissingTextIsToldAndTheSelectionGoes)
{
    // Selects something first so the test can see that the failed search clears it.
    find("tunes");
    EXPECT_EQ(find("fiddle"), -1);
    EXPECT_EQ(shownTexts(), QStringList({"This text is not in the reference pane."}));
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::None);
}

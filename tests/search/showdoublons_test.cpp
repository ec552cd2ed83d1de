/*
 * Checks DuplicateNumbers::ShowDoublonsX, which gives the marked back colour to each tune of one
 * file whose X: number another tune in the same file shares, and returns how many tunes it marked.
 * Files are built from minimal tunes, and marks are read back as the bracketed number at the start
 * of each marked tune's caption.
 */
#include "searchfixture.h"

#include "app/langtexts.h"
#include "library/nodecolours.h"
#include "search/duplicatescommand.h"
#include "search/showdoublons.h"

namespace {

class DuplicatesTest : public SearchTest
{
protected:
    // A caption starts with the number in brackets, so the text up to and including the first ']'
    // identifies the tune's number.
    QStringList markedNumbers(const QString &file) const
    {
        QStringList numbers;
        for (const auto &tune : library.store().node(file)->child(1)->children) {
            if (tune->backColor == NodeColour::marked)
                numbers.append(tune->text.left(tune->text.indexOf(u']') + 1));
        }
        return numbers;
    }

    static QStringList tunes(const QStringList &numbers)
    {
        QStringList lines;
        for (const QString &number : numbers)
            lines << "X:" + number << "T:t" << "K:C" << "abc|" << "";
        return lines;
    }

    DuplicateNumbers duplicates{library};
};

} // namespace

TEST_F(DuplicatesTest, MarksEveryTuneOfASharedNumberInOneFile)
{
    const QString file = addFile(tunes({"1", "2", "1", "01", "3"}));
    const QString other = addFile(tunes({"2", "5"}), "other.abc");
    // Numbers compare as text, so 01 and 1 differ. A number repeated only across two files is not
    // counted.
    EXPECT_EQ(duplicates.ShowDoublonsX(file, true), 2);
    EXPECT_EQ(markedNumbers(file), QStringList({"[1]", "[1]"})) << "[01] is no duplicate of [1]";
    EXPECT_EQ(duplicates.ShowDoublonsX(other, true), 0) << "[2] in two files is no duplicate";
}

TEST_F(DuplicatesTest, TheOptionDecidesUnlessImposed)
{
    const QString file = addFile(tunes({"4", "4"}));
    set("General", "showDoublons", "0");
    // With false, the showDoublons option decides whether anything is marked; with true, marking
    // happens whatever the option says.
    EXPECT_EQ(duplicates.ShowDoublonsX(file, false), 0);
    EXPECT_TRUE(markedNumbers(file).isEmpty());
    set("General", "showDoublons", "1");
    EXPECT_EQ(duplicates.ShowDoublonsX(file, false), 2);
    // An empty key and a key that names no file both give 0.
    EXPECT_EQ(duplicates.ShowDoublonsX(QString(), true), 0);
    EXPECT_EQ(duplicates.ShowDoublonsX(QStringLiteral("_file77"), true), 0);
}

TEST_F(DuplicatesTest, ARenumberedTuneLosesItsStaleMark)
{
    const QString file = addFile(tunes({"5", "5", "6"}));
    ASSERT_EQ(duplicates.ShowDoublonsX(file, true), 2);
    const QString second = library.store().node(file)->child(1)->child(1)->key;
    // Marks are worked out again on each call, so once tune 2 is renumbered both former 5s lose
    // their mark.
    ASSERT_TRUE(library.setTuneNumber(second, QStringLiteral("7")));
    EXPECT_EQ(duplicates.ShowDoublonsX(file, true), 0);
    EXPECT_TRUE(markedNumbers(file).isEmpty());
}

TEST_F(DuplicatesTest, ShowingDuplicatesWithoutACurrentFileAsksForOne)
{
    // With no current file, the menu handler asks the user to pick one instead of marking.
    gKFileCur.clear();
    mnu_showDoublons_Click();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<selectFile>"));
}

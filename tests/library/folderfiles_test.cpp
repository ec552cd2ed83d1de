/*
 * Tests the folder-opening path. folderPatterns turns the ticked kinds into name patterns,
 * filesMatching lists the regular files a pattern matches, openFolderFiles opens each match
 * through the opener, and the f_openDir window drives these from its boxes and button. The fixture
 * makes a tunes folder holding three .abc files with mixed-case extensions, a text file, a hidden
 * file, a subfolder and a folder named folder.abc.
 */
#include "library/folderfiles.h"

#include "library/f_openDir.h"
#include "openingfakes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <sys/stat.h>

namespace {

struct PatternCase
{
    const char *why;
    FileKinds kinds;
    QStringList patterns;
};

// FileKinds reads as all files, abc, txt, other, then the other extension, and a default FileKinds
// asks for ABC files only. The extension is trimmed, a leading star or dot is dropped before *. is
// put back, and letter case is kept. A blank extension gives the empty pattern.
const PatternCase kPatternCases[] = {
    {"as the window opens", {}, {"*.abc"}},
    {"all files ignores the other boxes", {true, true, true, true, "mid"}, {"*"}},
    {"in the window's order", {false, true, true, true, "mid"}, {"*.abc", "*.txt", "*.mid"}},
    {"other with blanks and star-dot", {false, false, false, true, " *.abc "}, {"*.abc"}},
    {"other with a dot", {false, false, false, true, ".abc"}, {"*.abc"}},
    {"other bare", {false, false, false, true, "abc"}, {"*.abc"}},
    {"other in capitals", {false, false, false, true, "*.ABC"}, {"*.ABC"}},
    {"empty other names the folder itself", {false, false, false, true, "  "}, {""}},
    {"no box ticked", {false, false, false, false, "abc"}, {}},
};

class FolderFilesTest : public OpeningTest
{
protected:
    void SetUp() override
    {
        OpeningTest::SetUp();
        for (const char *name : {"a.abc", "B.ABC", "c.Abc", "d.txt", ".hidden.abc", "sub/e.abc"})
            writeFile(QStringLiteral("tunes/") + name);
        // A folder whose name matches *.abc must not count as a file.
        QDir().mkpath(path("tunes/folder.abc"));
    }

    QString tunes() const { return path("tunes"); }

    // Ticks the boxes as a user would, so that the handlers run.
    void tick(f_openDir &window, const FileKinds &kinds)
    {
        const QList<std::pair<QCheckBox *, bool>> boxes = {
            {window.chk_Abc, kinds.abc}, {window.chk_Txt, kinds.txt}, {window.chk_Autre, kinds.other}};
        // A click toggles, so only boxes whose state differs from the wanted one are clicked.
        for (const auto &[box, wanted] : boxes) {
            if (box->isChecked() != wanted)
                box->click();
        }
        window.txt_Autre->setText(kinds.otherExtension);
    }
};

} // namespace

TEST(FolderPatterns, FollowTheTickedKinds)
{
    for (const PatternCase &c : kPatternCases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(folderPatterns(c.kinds), c.patterns);
    }
}

TEST_F(FolderFilesTest, MatchNormalFilesWithoutRegardToLetterCase)
{
    const QStringList abcFiles = {"B.ABC", "a.abc", "c.Abc"};
    // The three plain .abc files match in any letter case, listed with B.ABC first.
    EXPECT_EQ(filesMatching(tunes(), "*.abc"), abcFiles);
    EXPECT_EQ(filesMatching(tunes(), "*.ABC"), abcFiles);
    // Four: the three .abc files and d.txt. The hidden file, the subfolder and folder.abc are left
    // out.
    EXPECT_EQ(filesMatching(tunes(), "*").size(), 4);
    EXPECT_TRUE(filesMatching(tunes(), "").isEmpty());
}

// Opening a folder would read a device or a FIFO for ever.
TEST_F(FolderFilesTest, ALinkCountsAsWhatItLeadsToAndOnlyRegularFilesCount)
{
    // A link to a device, a FIFO and a link to that FIFO are all dropped, while a link to a.abc
    // counts as a regular file.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("tunes/zero.abc")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("tunes/fifo.abc")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path("tunes/fifo.abc"), path("tunes/fifo-link.abc")));
    ASSERT_TRUE(QFile::link(path("tunes/a.abc"), path("tunes/link.abc")));
    EXPECT_EQ(filesMatching(tunes(), "*.abc"), QStringList({"B.ABC", "a.abc", "c.Abc", "link.abc"}));
}

TEST_F(FolderFilesTest, OpensEveryMatchingFileOnceWithoutAliasQuestion)
{
    // The ABC box and the other extension ABC both give *.abc, so each file appears twice in
    // fileKeys. Only three files are added, because the second match reuses the first node.
    const FolderOpening opening = openFolderFiles(tunes(), {false, true, false, true, "ABC"}, m_opener);
    EXPECT_EQ(opening.fileKeys, QStringList({"_file1", "_file2", "_file3", "_file1", "_file2", "_file3"}));
    EXPECT_FALSE(opening.somePatternFoundNothing);
    ASSERT_EQ(m_target.added.size(), 3);
    for (const PreparedFile &file : m_target.added) {
        EXPECT_TRUE(file.skipAliasQuestion);
        EXPECT_FALSE(file.readOnly);
    }
}

TEST_F(FolderFilesTest, WindowGathersFailedBackupsAndTellsOfKindsNotFound)
{
    // Folders at the backup names of a.abc and c.Abc make those backups fail, and both failures
    // are listed together in one message.
    QDir().mkpath(path("tunes/a.abc.BAK"));
    QDir().mkpath(path("tunes/c.Abc.BAK"));
    f_openDir window(m_opener, m_hooks);
    window.setChosenFolder(tunes());
    ASSERT_EQ(window.chosenFolder(), tunes());
    // Three .abc files and d.txt open, four in all. *.mid finds nothing, which gives the second
    // message.
    tick(window, {false, true, true, true, "mid"});

    window.bt_open->click();

    EXPECT_EQ(m_target.open.size(), 4);
    // Every opened file is checked for duplicates, in key order.
    EXPECT_EQ(m_hooks.duplicatesAsked, QStringList({"_file1", "_file2", "_file3", "_file4"}));
    EXPECT_TRUE(m_hooks.selected.isEmpty()) << "the selection stays where it was";
    const QStringList shown = shownTexts();
    ASSERT_EQ(shown.size(), 2) << shown.join("\n---\n").toStdString();
    EXPECT_TRUE(shown[0].contains("a.abc.BAK") && shown[0].contains("c.Abc.BAK")) << shown[0].toStdString();
    EXPECT_EQ(shown[1], "No file of one of the chosen kinds was found in this folder.");
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(FolderFilesTest, WindowWithNoKindTickedOpensNothingAndSaysNothing)
{
    f_openDir window(m_opener, m_hooks);
    window.setChosenFolder(tunes());
    tick(window, {false, false, false, false, {}});
    window.bt_open->click();
    EXPECT_TRUE(m_target.added.isEmpty());
    EXPECT_TRUE(m_prompter->shown.isEmpty());
}

TEST_F(FolderFilesTest, AllFilesUntickAndLockTheOtherKinds)
{
    f_openDir window(m_opener, m_hooks);
    tick(window, {false, true, true, true, "mid"});
    ASSERT_TRUE(window.txt_Autre->isEnabled());

    // Ticking All Files unticks and disables the three kinds and the extension box.
    window.chk_Tous->click();
    for (QCheckBox *kind : {window.chk_Abc, window.chk_Txt, window.chk_Autre}) {
        EXPECT_FALSE(kind->isChecked());
        EXPECT_FALSE(kind->isEnabled());
    }
    EXPECT_FALSE(window.txt_Autre->isEnabled());

    // Unticking All Files enables the kinds again but leaves them unticked. The extension box
    // stays disabled because Other is unticked.
    window.chk_Tous->click();
    for (QCheckBox *kind : {window.chk_Abc, window.chk_Txt, window.chk_Autre}) {
        EXPECT_FALSE(kind->isChecked());
        EXPECT_TRUE(kind->isEnabled());
    }
    EXPECT_FALSE(window.txt_Autre->isEnabled());
}

TEST_F(FolderFilesTest, WindowStartsInTheDefaultFolder)
{
    // The window reads dirDef as it is built, so the setting is written first.
    m_ini->writeValue("General", "dirDef", tunes());
    const f_openDir window(m_opener, m_hooks);
    EXPECT_EQ(window.chosenFolder(), tunes());
    EXPECT_TRUE(window.chk_Abc->isChecked());
    EXPECT_FALSE(window.txt_Autre->isEnabled());
}

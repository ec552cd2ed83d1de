#include "mainwindowfixture.h"

#include "library/library.h"
#include "library/librarytreeview.h"
#include "testpaths.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

QString addFile(Library &library, const QString &path, const QString &text)
{
    return *library.AddStringFile(path, text, false, true, false);
}

const LibraryNode *body(const Library &library, const QString &fileKey)
{
    return library.store().node(fileKey + "_bdyFile");
}

} // namespace

class TreeCommandsTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        gTuneClipboard.clear();
        gKTuneCur.clear();
        gKFileCur.clear();
        MainWindowTest::TearDown();
    }
};

TEST_F(TreeCommandsTest, TheTuneMenuAndToolbarRunTheTuneCommands)
{
    std::unique_ptr<f_main> window = build();
    Library &library = window->library();
    const QString file =
        addFile(library, userPath("set.abc"), "X:1\r\nT:A\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:B\r\nK:D\r\ncde");
    window->SimulerNodeClick(body(library, file)->child(0)->key);
    window->mainButton("tunecopy")->trigger();
    EXPECT_TRUE(gTuneClipboard.startsWith(gKTuneCur + "\r\nX:1\r\n"));
    EXPECT_TRUE(window->findChild<QAction *>("mnu_pasteTune")->isEnabled());

    window->SimulerNodeClick(body(library, file)->child(1)->key);
    prompter->answers = {Prompter::Answer::Yes};
    window->findChild<QAction *>("mnu_delTune(1)")->trigger();
    EXPECT_EQ(body(library, file)->childCount(), 1);
    EXPECT_EQ(library.store().node("_file0_bdyFile")->childCount(), 0);
    EXPECT_EQ(window->tr_ABC->selectedKey(), file);
}

TEST_F(TreeCommandsTest, TheTrashPanelRestoresIntoTheChosenFileOfTwoWithOneName)
{
    std::unique_ptr<f_main> window = build();
    Library &library = window->library();
    const QString first = addFile(library, userPath("a/set.abc"), "X:1\r\nT:A\r\nK:D\r\nabc");
    const QString second = addFile(library, userPath("b/set.abc"), "X:2\r\nT:B\r\nK:D\r\ncde");
    window->SimulerNodeClick(body(library, first)->child(0)->key);
    prompter->answers = {Prompter::Answer::Yes};
    window->mainButton("tunedel")->trigger();
    const QString trashed = body(library, "_file0")->child(0)->key;

    window->SimulerNodeClick(trashed);
    QComboBox *files = window->lst_fichOuverts;
    ASSERT_EQ(files->count(), 3);
    EXPECT_EQ(files->itemText(1), files->itemText(2));
    files->setCurrentIndex(2);
    window->lst_fichOuverts_Click();
    window->opt_Rest[1]->click();
    EXPECT_TRUE(window->bt_Rest->isEnabled());
    window->bt_Rest->click();
    EXPECT_EQ(body(library, second)->childCount(), 2);
    EXPECT_EQ(body(library, first)->childCount(), 0);
    EXPECT_EQ(body(library, "_file0")->childCount(), 0);
    EXPECT_FALSE(window->bt_Rest->isEnabled());
}

TEST_F(TreeCommandsTest, TheTrashPanelDeletesForGoodEmptiesAndCloses)
{
    std::unique_ptr<f_main> window = build();
    Library &library = window->library();
    const QString file =
        addFile(library, userPath("set.abc"), "X:1\r\nT:A\r\nK:D\r\nabc\r\n\r\nX:2\r\nT:B\r\nK:D\r\ncde");
    for (int i = 0; i < 2; ++i) {
        window->SimulerNodeClick(body(library, file)->child(0)->key);
        prompter->answers = {Prompter::Answer::Yes};
        window->mainButton("tunedel")->trigger();
    }
    ASSERT_EQ(body(library, "_file0")->childCount(), 2);

    window->SimulerNodeClick(body(library, "_file0")->child(0)->key);
    EXPECT_FALSE(window->pic_trash->isHidden());
    QTest::mouseClick(window->lab_Close, Qt::LeftButton);
    EXPECT_TRUE(window->pic_trash->isHidden());

    window->SimulerNodeClick(body(library, "_file0")->child(0)->key);
    window->bt_supprTunePoubelle->click();
    EXPECT_EQ(body(library, "_file0")->childCount(), 1);
    EXPECT_TRUE(window->pic_trash->isHidden());

    window->SimulerNodeClick(body(library, "_file0")->child(0)->key);
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_emptyTrash->click();
    EXPECT_EQ(body(library, "_file0")->childCount(), 0);
    EXPECT_TRUE(window->pic_trash->isHidden());
    EXPECT_FALSE(QString::fromUtf8(readBytes(userPath("trash"))).contains("X:"));
}

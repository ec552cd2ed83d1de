#include "../mainwindow/mainwindowfixture.h"

#include "library/library.h"
#include "platform/textfile.h"
#include "search/tunelistcontroller.h"
#include "search/tunelistitems.h"
#include "testpaths.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

namespace {

// The main window shown and active, with the search fixture file open.
class SearchWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        set(QStringLiteral("General"), QStringLiteral("showTips"), QStringLiteral("0"));
        gNewTuneTmpl = QStringLiteral("X:0\r\nT:(Title)\r\nM:4/4\r\nL:1/8\r\nK:C\r\n");
        window = build();
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const QString path = m_tunes.filePath(QStringLiteral("tunes.abc"));
        writeBytes(path, readBytes(testDataPath("search/tunes.abc")));
        file = window->FichierOuvrir(path, false, true, false);
        ASSERT_FALSE(file.isEmpty());
        for (const auto &tune : node(file)->child(1)->children)
            tunes.append(tune->key);
    }

    void TearDown() override
    {
        window.reset();
        MainWindowTest::TearDown();
    }

    LibraryNode *node(const QString &key) const { return window->library().store().node(key); }

    QStringList listed() const
    {
        QStringList numbers;
        for (const QString &key : tuneListKeys(*window->lst_set))
            numbers.append(node(key)->xValue);
        return numbers;
    }

    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }

    std::unique_ptr<f_main> window;
    QString file;
    QStringList tunes;
    QTemporaryDir m_tunes;
};

} // namespace

TEST_F(SearchWindowTest, TheListFollowsTheTreeAndItsCommands)
{
    window->SimulerNodeClick(tunes[2]);
    action("mnu_addTuneToLst")->trigger();
    window->SimulerNodeClick(tunes[0]);
    action("mnu_addTuneToLst")->trigger();
    EXPECT_EQ(listed(), QStringList({"3", "1"}));
    EXPECT_EQ(window->tb_lstSet->text(), "Tune list (2) ");

    window->tuneList().lst_set_ItemClick(window->lst_set->topLevelItem(0));
    EXPECT_EQ(gKTuneCur, tunes[2]) << "a click shows the entry's tune";
    EXPECT_TRUE(window->mnu_lst->menuAction()->isEnabled());

    window->SimulerNodeClick(file);
    action("mnu_closeFile")->trigger();
    EXPECT_TRUE(listed().isEmpty()) << "closing the file prunes the list";
    EXPECT_EQ(window->tb_lstSet->text(), "Tune list (0) ");
}

TEST_F(SearchWindowTest, TheNewSetItemMakesAnEmptySet)
{
    window->SimulerNodeClick(tunes[0]);
    action("mnu_doNew(1)")->trigger();
    const QString set = node(file)->child(1)->children.back()->key;
    EXPECT_EQ(node(set)->text, "[6] Set of tunes");
    EXPECT_EQ(gKTuneCur, set);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Your new set is ready."));
}

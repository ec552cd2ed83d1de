/*
 * Tests the recent-files list: adding a path puts it first and keeps at most four, bound menu
 * actions mirror the entries, and choosing a file that no longer exists reports it and drops it.
 * Each test gets a fresh temporary folder as the user folder and a scripted prompter that records
 * every message for later checks. Expected lists give bare names, which the fixture turns into
 * full paths inside that folder.
 */
#include "app/general.h"
#include "app/langtexts.h"
#include "library/recentfiles.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class RecentFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // English is set so that the prompter's recorded text can be compared with
        // GetLangString("Msg", ...) in the same language.
        gLangue = "English";
        gDirUser = folder.path();
        prompter = ScriptedPrompter::install();
    }

    // The temporary folder is deleted with the fixture, so gDirUser is cleared to leave no later
    // test pointing into a removed folder.
    void TearDown() override { gDirUser.clear(); }

    QString path(const QString &name) const { return folder.filePath(name); }

    // An empty name stays an empty QString, standing for a free entry, so {"a.abc", ""} becomes
    // {folder/a.abc, ""}.
    QStringList paths(const QStringList &names) const
    {
        QStringList full;
        for (const QString &name : names)
            full.append(name.isEmpty() ? QString() : path(name));
        return full;
    }

    // Paths are added in list order, so the last name ends up first in the entries.
    void add(const QStringList &names)
    {
        for (const QString &name : names)
            recents.RecentAjouter(path(name));
    }

    QTemporaryDir folder;
    RecentFiles recents;
    ScriptedPrompter *prompter = nullptr;
};

TEST_F(RecentFilesTest, AddingPutsThePathFirstOnce)
{
    struct Case
    {
        const char *why;
        QStringList added;
        QStringList expected;
    };
    // Trace of the second case: 4,3,2,1 gives 1,2,3,4 newest first; adding 3 again moves it to the
    // front, giving 3,1,2,4. The third and fourth cases expect matching on the exact string, with
    // no case folding and no path normalisation.
    const Case cases[] = {
        {"five files keep the last four", {"1", "2", "3", "4", "5"}, {"5", "4", "3", "2"}},
        {"the third moves up, the fourth stays", {"4", "3", "2", "1", "3"}, {"3", "1", "2", "4"}},
        {"other letters are another file", {"a.abc", "A.abc"}, {"A.abc", "a.abc", "", ""}},
        {"the same file spelt another way", {"a.abc", "b.abc", "sub/../a.abc"}, {"sub/../a.abc", "b.abc", "", ""}},
        {"the cache folder is never recorded", {"a.abc", "user/cache/dl.abc"}, {"a.abc", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Emptied before each case so that no entries carry over from the previous one.
        recents.setEntries({});
        add(c.added);
        EXPECT_EQ(recents.entries(), paths(c.expected));
    }
}

TEST_F(RecentFilesTest, ActionsShowTheEntries)
{
    std::vector<std::unique_ptr<QAction>> owned;
    QList<QAction *> actions;
    // Each action is owned by a unique_ptr so it outlives the raw pointers handed to bindActions.
    for (int i = 0; i < RecentFiles::kCount; ++i) {
        owned.push_back(std::make_unique<QAction>());
        actions.append(owned.back().get());
    }
    recents.bindActions(actions);
    add({"Reels & Jigs.abc", "b.abc", "c.abc"});

    EXPECT_EQ(actions[2]->text(), path("Reels && Jigs.abc")) << "a single & would be a mnemonic";
    EXPECT_EQ(actions[2]->data().toString(), path("Reels & Jigs.abc"));
    EXPECT_TRUE(actions[2]->isVisible());
    EXPECT_FALSE(actions[3]->isVisible());

    // Before the removal the entries are c, b, Reels & Jigs; removing index 1 drops b and shifts
    // the later entries up, so the third action hides.
    recents.RecentSupprimer(1);
    EXPECT_EQ(recents.entries(), paths({"c.abc", "Reels & Jigs.abc", "", ""}));
    EXPECT_EQ(actions[1]->data().toString(), path("Reels & Jigs.abc"));
    EXPECT_FALSE(actions[2]->isVisible());
}

TEST_F(RecentFilesTest, ChoosingAGoneFileTellsAndRemovesIt)
{
    writeBytes(path("kept.abc"), "X:1");
    // The empty third entry is closed up, so later.abc moves to index 2 and the free slot goes to
    // the end.
    recents.setEntries(paths({"gone.abc", "kept.abc", "", "later.abc"}));
    EXPECT_EQ(recents.entries(), paths({"gone.abc", "kept.abc", "later.abc", ""})) << "gaps close up";

    EXPECT_FALSE(recents.mnu_Recents_Click(0));
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<fileNotFound>"));
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Information);
    EXPECT_EQ(recents.entries(), paths({"kept.abc", "later.abc", "", ""}));

    // A file that exists yields a Choice with its path and leaves the order unchanged.
    const std::optional<RecentFiles::Choice> kept = recents.mnu_Recents_Click(0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->path, path("kept.abc"));
    EXPECT_EQ(recents.entries(), paths({"kept.abc", "later.abc", "", ""})) << "choosing changes nothing: the open records it";
    EXPECT_FALSE(recents.mnu_Recents_Click(3)) << "a free entry";
}

/*
 * Checks CommandDispatcher without any window. Tables pair each toolbar key and button-menu key
 * with the handler name and index it must call, and RecordingDispatch installs a recorder for
 * every listed handler over a chosen set of enabled menus. The tests compare each returned
 * MenuCall with the calls recorded, then check the print and PDF choice by enabled menus, the
 * left-pane rules, the help topic each button opens and the index taken from menu item names.
 */
#include "mainwindow/commanddispatch.h"

#include "app/helptopics.h"
#include "platform/urlopener.h"

#include <QSet>

#include <span>

#include <gtest/gtest.h>

namespace {
struct ButtonCase
{
    const char *key;
    MenuCall call;
};

// 17 toolbar keys; print and topdf are absent because their call depends on which menus are
// enabled.
const ButtonCase kToolbar[] = {
    {"open", {"mnu_openFile_Click", -1}},        {"grpopen", {"mnu_openGrp_Click", -1}},
    {"save", {"mnu_save_Click", 0}},             {"saveall", {"mnu_SaveAll_Click", -1}},
    {"scanrep", {"mnu_toExtras_Click", 0}},      {"toolsf", {"mnu_fileTools_Click", 0}},
    {"extract", {"mnu_extract_Click", -1}},      {"newabc", {"mnu_doNew_Click", 2}},
    {"closeabc", {"mnu_closeFile_Click", -1}},   {"closeallabc", {"mnu_closeAll_Click", -1}},
    {"newtune", {"mnu_doNew_Click", 0}},         {"tunedel", {"mnu_delTune_Click", 0}},
    {"tomidi", {"mnu_exportTuneVersMidi_Click", -1}}, {"tunecut", {"mnu_cutTune_Click", -1}},
    {"tunecopy", {"mnu_copyTune_Click", -1}},    {"tunepaste", {"mnu_pasteTune_Click", -1}},
    {"playfile", {"mnu_PlayFile_Click", 0}},
};

// 9 button-menu entries; playall, playselect and quickscan share one handler and differ only by
// index, 0, 1 and 2.
const ButtonCase kButtonMenus[] = {
    {"printtune", {"mnu_printTune_Click", -1}},      {"printfile", {"mnu_printFile_Click", -1}},
    {"printlst", {"mnu_printLst_Click", -1}},        {"topdftune", {"mnu_ExportTuneViaGS_Click", 0}},
    {"topdffile", {"mnu_ExportFileViaGS_Click", 0}}, {"topdflst", {"mnu_exportLstViaGs_Click", 0}},
    {"playall", {"mnu_PlayFile_Click", 0}},          {"playselect", {"mnu_PlayFile_Click", 1}},
    {"quickscan", {"mnu_PlayFile_Click", 2}},
};

// A dispatcher whose every handler records its call, over a given set of
// enabled menus.
struct RecordingDispatch
{
    // The enabled set is captured by value, so the predicate holds its own copy.
    explicit RecordingDispatch(QSet<QString> enabled)
        : dispatcher([enabled](const QString &menu) { return enabled.contains(menu); })
    {
        for (const auto &table : {std::span<const ButtonCase>(kToolbar), std::span<const ButtonCase>(kButtonMenus)}) {
            for (const ButtonCase &row : table)
                dispatcher.setHandler(row.call.handler, [this, name = row.call.handler](int index) {
                    calls.append({name, index});
                });
        }
    }

    CommandDispatcher dispatcher;
    QList<MenuCall> calls;
};
} // namespace

TEST(CommandDispatch, EveryToolbarButtonAndButtonMenuCallsItsMenuHandler)
{
    // No menus are enabled, and the tables need none, since print and topdf are not among them.
    RecordingDispatch recording({});
    QList<MenuCall> expected;
    for (const ButtonCase &row : kToolbar) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(recording.dispatcher.tb_main_ButtonClick(row.key), row.call);
        expected.append(row.call);
    }
    for (const ButtonCase &row : kButtonMenus) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(recording.dispatcher.tb_main_ButtonMenuClick(row.key), row.call);
        expected.append(row.call);
    }
    EXPECT_EQ(recording.calls, expected) << "each handler runs once, with its index";
    // An unknown key, or a toolbar key asked as a button-menu key, gives nullopt and runs nothing,
    // as the unchanged count shows.
    EXPECT_EQ(recording.dispatcher.tb_main_ButtonClick("nosuchkey"), std::nullopt);
    EXPECT_EQ(recording.dispatcher.tb_main_ButtonMenuClick("open"), std::nullopt);
    EXPECT_EQ(recording.calls.size(), expected.size());
}

TEST(CommandDispatch, PrintAndPdfTakeTheTuneElseTheFileElseNothing)
{
    struct Case
    {
        const char *why;
        QSet<QString> enabled;
        const char *key;
        std::optional<MenuCall> call;
    };
    // print with only mnu_printFile falls back to the file, but topdf with only that menu gives
    // nothing, since the file PDF follows mnu_ExportFileViaGS.
    const Case cases[] = {
        {"tune selected", {"mnu_Morceau", "mnu_printFile"}, "print", MenuCall{"mnu_printTune_Click", -1}},
        {"file only", {"mnu_printFile"}, "print", MenuCall{"mnu_printFile_Click", -1}},
        {"nothing printable", {}, "print", std::nullopt},
        {"tune as PDF", {"mnu_Morceau"}, "topdf", MenuCall{"mnu_ExportTuneViaGS_Click", 0}},
        {"file as PDF", {"mnu_ExportFileViaGS"}, "topdf", MenuCall{"mnu_ExportFileViaGS_Click", 0}},
        {"print's menu does not make a PDF", {"mnu_printFile"}, "topdf", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        RecordingDispatch recording(c.enabled);
        EXPECT_EQ(recording.dispatcher.tb_main_ButtonClick(c.key), c.call);
        EXPECT_EQ(recording.calls.size(), c.call ? 1 : 0);
    }
}

TEST(CommandDispatch, AHandlerNotYetBuiltDoesNothing)
{
    // No handler is set at all, yet the call is still returned.
    CommandDispatcher dispatcher([](const QString &) { return true; });
    EXPECT_EQ(dispatcher.tb_main_ButtonClick("open"), (MenuCall{"mnu_openFile_Click", -1}));
}

TEST(CommandDispatch, TabsShowTheirPaneAndSearchWaitsForTheEdit)
{
    using Pane = LeftPaneChange::Pane;
    struct Case
    {
        const char *why;
        const char *tab;
        bool editing;
        Pane shown;
        bool enabled, focus, root, refused;
    };
    // While editing, the library is shown disabled and takes no focus; search is refused and the
    // library is shown in its place.
    const Case cases[] = {
        {"library", "files", false, Pane::Library, true, true, false, false},
        {"library while editing: shown, disabled", "files", true, Pane::Library, false, false, false, false},
        {"search selects the root", "search", false, Pane::Search, true, true, true, false},
        {"search refused while editing", "search", true, Pane::Library, false, false, false, true},
        {"reference", "ref", false, Pane::Reference, true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<LeftPaneChange> change = leftPaneChange(c.tab, c.editing);
        ASSERT_TRUE(change);
        EXPECT_EQ(change->shown, c.shown);
        EXPECT_EQ(change->enabled, c.enabled);
        EXPECT_EQ(change->takesFocus, c.focus);
        EXPECT_EQ(change->selectsRoot, c.root);
        EXPECT_EQ(change->refusedSearch, c.refused);
    }
    // An unknown tab gives no change.
    EXPECT_EQ(leftPaneChange("other", false), std::nullopt);
}

TEST(CommandDispatch, HelpButtonsOpenTheirPanesTopic)
{
    setHelpLanguage(QStringLiteral("English"));
    QList<QUrl> opened;
    setUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // Indexes 0 to 5 open pane anchors, 6 opens a URL with no fragment, and -1 opens index.html;
    // eight clicks must give eight URLs in order.
    const std::pair<int, const char *> cases[] = {{0, "drone"}, {1, "search"}, {2, "player"}, {3, "trash"},
                                                  {4, "editor"}, {5, "reference"}, {6, ""}, {-1, ""}};
    for (const auto &[index, anchor] : cases)
        CommandDispatcher::bt_hlp_Click(index);
    setUrlOpener({});
    ASSERT_EQ(opened.size(), 8);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(opened[i].fragment(), QString::fromLatin1(cases[i].second));
    }
    EXPECT_TRUE(opened[7].toLocalFile().endsWith("/index.html")) << "context 0: the contents page";
}

TEST(CommandDispatch, MenuItemsCallTheirHandlerWithTheirIndex)
{
    const struct
    {
        const char *item;
        MenuCall call;
    } cases[] = {
        {"mnu_SaveAll", {"mnu_SaveAll_Click", -1}},
        {"mnu_save(1)", {"mnu_save_Click", 1}},
        {"mnu_hlp_item(11)", {"mnu_hlp_item_Click", 11}},
        {"mnu_ExportFileViaGS(3)", {"mnu_ExportFileViaGS_Click", 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        // A fresh recorder for each case; the case's own handler is set over the one installed
        // from the tables.
        RecordingDispatch recording({});
        recording.dispatcher.setHandler(c.call.handler,
                                        [&](int index) { recording.calls.append({c.call.handler, index}); });
        // The number in brackets becomes the index, and an item with no brackets gets -1.
        EXPECT_EQ(recording.dispatcher.mnu_Click(QString::fromLatin1(c.item)), c.call);
        EXPECT_EQ(recording.calls, QList<MenuCall>{c.call});
    }
}

/*
 * Checks which toolbar and menu commands the main window turns on, turns off or leaves as they are
 * for each kind of library node. `statesOf` takes the list of settings from `commandStates` and
 * sorts each command name into one of three sets by its state. `expectStates` compares those sets
 * with a table row and demands that every other name of `kAll` is off. A full list of names is
 * therefore pinned for every node kind, and the last tests single out which of the three condition
 * flags governs which command.
 */
#include "mainwindow/commandstates.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using Names = QSet<QString>;

// The two plain save commands are the ones the tests tie to a condition flag: `mnu_save(0)`
// follows the third flag on a trash node and `tb_main:save` follows the second on a file header.
const Names kSave{"mnu_save(0)", "tb_main:save"};
// The four entries of the print and PDF drop-downs, which are all left as they are on trash and
// root nodes instead of being set.
const Names kDropDownItems{"tb_main:print:printtune", "tb_main:print:printfile", "tb_main:topdf:topdffile",
                           "tb_main:topdf:topdftune"};
const Names kFileCommands{"mnu_doNew(0)", "mnu_doNew(1)", "tb_main:newtune", "mnu_Outils", "tb_main:toolsf",
                          "mnu_closeFile", "tb_main:closeabc", "tb_main:print", "tb_main:print:printfile",
                          "mnu_save(1)", "tb_main:topdf", "tb_main:topdf:topdffile", "mnu_ExportFile",
                          "mnu_playTunes", "tb_main:playfile", "mnu_saveSelTunes(0)"};
// `tb_main:tunepaste` is the paste command: on a tune node it follows the first condition flag,
// and it is left as it is rather than turned off when the flags are unmet.
const Names kTuneOnly{"mnu_Morceau", "tb_main:tunecut", "tb_main:tunecopy", "tb_main:tunepaste", "tb_main:tunedel",
                      "tb_main:print:printtune", "tb_main:tomidi", "tb_main:topdf:topdftune", "bt_Midi(1)"};
const Names kEdit{"tb_edit:abcedit"};
// The four sets share no name, so `kAll` holds 2 + 16 + 9 + 1 = 28 commands, the whole universe
// the expected off sets are taken from.
const Names kAll = kSave + kFileCommands + kTuneOnly + kEdit;

struct States
{
    // A command listed twice with different states lands in two sets, so the exact equality checks
    // in `expectStates` also catch duplicates.
    Names on, off, kept;
};

States statesOf(NodeKind kind, const CommandConditions &conditions)
{
    States states;
    for (const CommandSetting &setting : commandStates(kind, conditions)) {
        // Any state other than `On` or `Off` counts as kept, so a third state value needs no
        // branch of its own here.
        Names &names = setting.state == CommandState::On    ? states.on
                       : setting.state == CommandState::Off ? states.off
                                                            : states.kept;
        names.insert(setting.command);
    }
    return states;
}

struct KindCase
{
    const char *why;
    NodeKind kind;
    // Lists only the on and kept names; the off set is derived. For example, a trash tune has 3 on
    // and 4 kept, leaving 28 − 3 − 4 = 21 off.
    Names on;     // the others are off, but for kept
    Names kept;
};

void expectStates(const KindCase &c, const CommandConditions &conditions)
{
    SCOPED_TRACE(c.why);
    const States states = statesOf(c.kind, conditions);
    EXPECT_EQ(states.on, c.on);
    EXPECT_EQ(states.kept, c.kept);
    // The off set is the exact complement, so a command that `commandStates` omits entirely fails
    // this line rather than passing silently.
    EXPECT_EQ(states.off, kAll - c.on - c.kept);
}

} // namespace

TEST(CommandStates, EveryKindWithTheConditionsMet)
{
    // All three flags set, the case in which every command a node kind allows is turned on.
    const CommandConditions met{true, true, true};
    const KindCase cases[] = {
        {"trash tune: only saving", NodeKind::TrashTune, kSave + Names{"mnu_save(1)"}, kDropDownItems},
        {"other trash node: only saving", NodeKind::TrashOther, kSave + Names{"mnu_save(1)"}, kDropDownItems},
        {"tune: everything", NodeKind::Tune, kAll, {}},
        {"tune header line: as the tune", NodeKind::TuneHeader, kAll, {}},
        {"tune body line: as the tune", NodeKind::TuneBody, kAll, {}},
        {"file header: file commands and editing", NodeKind::FileHeader, kFileCommands + kSave + kEdit, {}},
        {"file body: file commands", NodeKind::FileBody, kFileCommands + kSave, {}},
        {"file: file commands", NodeKind::File, kFileCommands + kSave, {}},
        {"root: nothing, Save As included", NodeKind::Root, {}, kDropDownItems},
    };
    for (const KindCase &c : cases)
        expectStates(c, met);
}

TEST(CommandStates, ConditionsUnmetTurnSaveOffAndKeepPaste)
{
    // With all flags unmet, the save commands go off and a tune's paste is kept rather than turned
    // off.
    const CommandConditions unmet{false, false, false};
    const KindCase cases[] = {
        {"empty trash: Save As only", NodeKind::TrashOther, {"mnu_save(1)"}, kDropDownItems},
        {"tune of an unmodified file, clipboard empty: Paste as it was", NodeKind::Tune,
         kAll - kSave - Names{"tb_main:tunepaste"}, {"tb_main:tunepaste"}},
        {"unmodified file", NodeKind::File, kFileCommands, {}},
        {"root", NodeKind::Root, {}, kDropDownItems},
    };
    for (const KindCase &c : cases)
        expectStates(c, unmet);
}

TEST(CommandStates, EachConditionGovernsItsOwnCommands)
{
    // Each pair flips only the flag under test: the third flag alone decides `mnu_save(0)` on a
    // trash tune.
    EXPECT_TRUE(statesOf(NodeKind::TrashTune, {false, false, true}).on.contains("mnu_save(0)"));
    EXPECT_TRUE(statesOf(NodeKind::TrashTune, {true, true, false}).off.contains("mnu_save(0)"));
    // On a file header only the second flag decides `tb_main:save`.
    EXPECT_TRUE(statesOf(NodeKind::FileHeader, {false, true, false}).on.contains("tb_main:save"));
    EXPECT_TRUE(statesOf(NodeKind::FileHeader, {true, false, true}).off.contains("tb_main:save"));
    // On a tune body only the first flag decides paste, yet on a file node paste is off even with
    // every flag set.
    EXPECT_TRUE(statesOf(NodeKind::TuneBody, {true, false, false}).on.contains("tb_main:tunepaste"));
    EXPECT_TRUE(statesOf(NodeKind::File, {true, true, true}).off.contains("tb_main:tunepaste"));
}

TEST(CommandStates, AKeyOfNoKindSetsNothing)
{
    // `NodeKind::None` yields an empty list, so no command is touched for a key that matches no
    // node.
    EXPECT_TRUE(commandStates(NodeKind::None, {true, true, true}).isEmpty());
}

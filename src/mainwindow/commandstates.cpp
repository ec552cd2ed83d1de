#include "mainwindow/commandstates.h"

namespace {

// One column per kind: trash tune, other trash node, tune (its header and
// body alike), file header, file body, file, root.
//   + on   - off   . unchanged
//   P on when the tune clipboard holds a tune, else unchanged
//   T on when the trash holds a tune, else off
//   M on when the current file is modified, else off
struct Row
{
    const char *command;
    const char columns[8];
};

constexpr Row kTable[] = {
    {"tb_edit:abcedit", "--++---"},
    {"mnu_Morceau", "--+----"},
    {"tb_main:tunecut", "--+----"},
    {"tb_main:tunecopy", "--+----"},
    {"tb_main:tunepaste", "--P----"},
    {"tb_main:tunedel", "--+----"},
    {"mnu_doNew(0)", "--++++-"},
    {"mnu_doNew(1)", "--++++-"},
    {"tb_main:newtune", "--++++-"},
    {"mnu_Outils", "--++++-"},
    {"tb_main:toolsf", "--++++-"},
    {"mnu_closeFile", "--++++-"},
    {"tb_main:closeabc", "--++++-"},
    {"tb_main:print", "--++++-"},
    {"tb_main:print:printtune", "..+---."},
    {"tb_main:print:printfile", "..++++."},
    {"tb_main:tomidi", "--+----"},
    {"mnu_save(0)", "TTMMMM-"},
    {"tb_main:save", "TTMMMM-"},
    {"mnu_save(1)", "++++++-"},
    {"tb_main:topdf", "--++++-"},
    {"tb_main:topdf:topdffile", "..++++."},
    {"tb_main:topdf:topdftune", "..+---."},
    {"mnu_ExportFile", "--++++-"},
    {"mnu_playTunes", "--++++-"},
    {"tb_main:playfile", "--++++-"},
    {"mnu_saveSelTunes(0)", "--++++-"},
    {"bt_Midi(1)", "--+----"},
};

int columnOf(NodeKind kind)
{
    switch (kind) {
    case NodeKind::TrashTune:
        return 0;
    case NodeKind::TrashOther:
        return 1;
    case NodeKind::Tune:
    case NodeKind::TuneHeader:
    case NodeKind::TuneBody:
        return 2;
    case NodeKind::FileHeader:
        return 3;
    case NodeKind::FileBody:
        return 4;
    case NodeKind::File:
        return 5;
    case NodeKind::Root:
        return 6;
    case NodeKind::None:
        break;
    }
    return -1;
}

CommandState onWhen(bool condition, CommandState otherwise)
{
    return condition ? CommandState::On : otherwise;
}

CommandState stateOf(char cell, const CommandConditions &conditions)
{
    switch (cell) {
    case '+':
        return CommandState::On;
    case '-':
        return CommandState::Off;
    case 'P':
        return onWhen(conditions.clipboardHoldsTune, CommandState::Keep);
    case 'T':
        return onWhen(conditions.trashHoldsTunes, CommandState::Off);
    case 'M':
        return onWhen(conditions.currentFileModified, CommandState::Off);
    default:
        return CommandState::Keep;
    }
}

} // namespace

QList<CommandSetting> commandStates(NodeKind kind, const CommandConditions &conditions)
{
    const int column = columnOf(kind);
    if (column < 0)
        return {};
    QList<CommandSetting> settings;
    for (const Row &row : kTable)
        settings.append({QLatin1String(row.command), stateOf(row.columns[column], conditions)});
    return settings;
}

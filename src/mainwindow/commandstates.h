#pragma once

#include "library/nodekind.h"

#include <QList>
#include <QString>

// What selecting a node does to one command.
enum class CommandState { Keep, On, Off };

// The facts the conditional states of the table depend on.
struct CommandConditions
{
    bool clipboardHoldsTune = false;   // gTuneClipboard is not empty
    bool currentFileModified = false;  // the current file's node shows it modified
    bool trashHoldsTunes = false;      // the trash's body group has a tune
};

struct CommandSetting
{
    QString command;   // object name: "mnu_save(0)", "tb_main:save", "tb_main:print:printtune"
    CommandState state = CommandState::Keep;
};

// The enabled state of the tune and file commands after a node of the kind
// is shown, one setting per command of the table. A kind that names no node
// sets nothing.
QList<CommandSetting> commandStates(NodeKind kind, const CommandConditions &conditions);

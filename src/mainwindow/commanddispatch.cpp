/*
 * Turns the main window's toolbar buttons, toolbar button menus and menu bar items into calls of
 * handlers registered by name, each with an index. The toolbar and its button menus look keys up
 * in fixed tables, menu items build the handler name from their own name, and print and topdf pick
 * the tune or file command from the enabled state the window reports. A call whose handler is
 * unregistered is still returned. Free helpers also map help buttons to help context ids and tabs
 * to left-pane changes.
 */
#include "mainwindow/commanddispatch.h"

#include "app/helptopics.h"

#include <QRegularExpression>

#include <array>
#include <utility>

namespace {
struct KeyedCall
{
    const char *key;
    const char *handler;
    int index;
};

// One handler may serve several keys with different indexes, as mnu_doNew_Click does for newabc
// (2) and newtune (0).
constexpr std::array kToolbarCalls = {
    KeyedCall{"open", "mnu_openFile_Click", -1},
    KeyedCall{"grpopen", "mnu_openGrp_Click", -1},
    KeyedCall{"save", "mnu_save_Click", 0},
    KeyedCall{"saveall", "mnu_SaveAll_Click", -1},
    KeyedCall{"scanrep", "mnu_toExtras_Click", 0},
    KeyedCall{"toolsf", "mnu_fileTools_Click", 0},
    KeyedCall{"extract", "mnu_extract_Click", -1},
    KeyedCall{"newabc", "mnu_doNew_Click", 2},
    KeyedCall{"closeabc", "mnu_closeFile_Click", -1},
    KeyedCall{"closeallabc", "mnu_closeAll_Click", -1},
    KeyedCall{"newtune", "mnu_doNew_Click", 0},
    KeyedCall{"tunedel", "mnu_delTune_Click", 0},
    KeyedCall{"tomidi", "mnu_exportTuneVersMidi_Click", -1},
    KeyedCall{"tunecut", "mnu_cutTune_Click", -1},
    KeyedCall{"tunecopy", "mnu_copyTune_Click", -1},
    KeyedCall{"tunepaste", "mnu_pasteTune_Click", -1},
    KeyedCall{"playfile", "mnu_PlayFile_Click", 0},
};

constexpr std::array kButtonMenuCalls = {
    KeyedCall{"printtune", "mnu_printTune_Click", -1},
    KeyedCall{"printfile", "mnu_printFile_Click", -1},
    KeyedCall{"printlst", "mnu_printLst_Click", -1},
    KeyedCall{"topdftune", "mnu_ExportTuneViaGS_Click", 0},
    KeyedCall{"topdffile", "mnu_ExportFileViaGS_Click", 0},
    KeyedCall{"topdflst", "mnu_exportLstViaGs_Click", 0},
    KeyedCall{"playall", "mnu_PlayFile_Click", 0},
    KeyedCall{"playselect", "mnu_PlayFile_Click", 1},
    KeyedCall{"quickscan", "mnu_PlayFile_Click", 2},
};

template<size_t N>
std::optional<MenuCall> lookUp(const std::array<KeyedCall, N> &table, const QString &key)
{
    // Keys match exactly and case-sensitively; the first matching row wins.
    for (const KeyedCall &row : table) {
        if (key == QLatin1String(row.key))
            return MenuCall{QString::fromLatin1(row.handler), row.index};
    }
    return std::nullopt;
}

// Indexed by the help button's index.
constexpr std::array<int, 6> kHelpContexts = {91, 14, 11, 17, 12, 16};
} // namespace

std::optional<MenuCall> toolbarCall(const QString &buttonKey)
{
    return lookUp(kToolbarCalls, buttonKey);
}

std::optional<MenuCall> buttonMenuCall(const QString &menuKey)
{
    return lookUp(kButtonMenuCalls, menuKey);
}

MenuCall menuItemCall(const QString &itemName)
{
    static const QRegularExpression indexed(QStringLiteral(R"(^(\w+)\((\d+)\)$)"));
    const QRegularExpressionMatch match = indexed.match(itemName);
    // A name without a trailing decimal index in parentheses, such as "a(x)", gets _Click on its
    // whole name and index -1.
    if (!match.hasMatch())
        return {itemName + QStringLiteral("_Click")};
    // Digits too large for an int convert to 0, as QString::toInt fails on them.
    return {match.captured(1) + QStringLiteral("_Click"), match.captured(2).toInt()};
}

int helpContextOfButton(int index)
{
    // Example: index 2 gives 11; -1 or 6 give 0.
    return index >= 0 && index < int(kHelpContexts.size()) ? kHelpContexts[size_t(index)] : 0;
}

std::optional<LeftPaneChange> leftPaneChange(const QString &tabKey, bool editing)
{
    using Pane = LeftPaneChange::Pane;
    if (tabKey == u"files")
        return LeftPaneChange{Pane::Library, !editing, !editing, false, false};
    if (tabKey == u"search") {
        // A search while editing is refused: the library stays shown, disabled and without focus.
        if (editing)
            return LeftPaneChange{Pane::Library, false, false, false, true};
        return LeftPaneChange{Pane::Search, true, true, true, false};
    }
    if (tabKey == u"ref")
        return LeftPaneChange{Pane::Reference, true, true, false, false};
    return std::nullopt;
}

CommandDispatcher::CommandDispatcher(EnabledQuery isEnabled) : m_isEnabled(std::move(isEnabled)) {}

void CommandDispatcher::setHandler(const QString &name, Handler handler)
{
    // A second handler of the same name replaces the first.
    m_handlers.insert(name, std::move(handler));
}

std::optional<MenuCall> CommandDispatcher::tb_main_ButtonClick(const QString &buttonKey)
{
    // Neither print nor topdf is in the toolbar table.
    if (buttonKey == u"print" || buttonKey == u"topdf")
        return call(printOrExportCall(buttonKey));
    return call(toolbarCall(buttonKey));
}

std::optional<MenuCall> CommandDispatcher::tb_main_ButtonMenuClick(const QString &menuKey)
{
    return call(buttonMenuCall(menuKey));
}

MenuCall CommandDispatcher::mnu_Click(const QString &itemName)
{
    // menuItemCall always gives a call and call returns it, so the dereference always has a value.
    return *call(menuItemCall(itemName));
}

void CommandDispatcher::bt_hlp_Click(int index)
{
    openHelpTopic(helpContextOfButton(index));
}

// The tune when one is selected (the Tune menu is on), else the file when
// its command is on, else nothing.
std::optional<MenuCall> CommandDispatcher::printOrExportCall(const QString &buttonKey) const
{
    const bool print = buttonKey == u"print";
    if (m_isEnabled(QStringLiteral("mnu_Morceau")))
        return print ? MenuCall{QStringLiteral("mnu_printTune_Click")}
                     : MenuCall{QStringLiteral("mnu_ExportTuneViaGS_Click"), 0};
    const QString fileMenu = print ? QStringLiteral("mnu_printFile") : QStringLiteral("mnu_ExportFileViaGS");
    if (!m_isEnabled(fileMenu))
        return std::nullopt;
    return MenuCall{fileMenu + QStringLiteral("_Click"), print ? -1 : 0};
}

std::optional<MenuCall> CommandDispatcher::call(std::optional<MenuCall> menuCall)
{
    if (!menuCall)
        return std::nullopt;
    // An unregistered name yields an empty function, which is skipped.
    const Handler handler = m_handlers.value(menuCall->handler);
    if (handler)
        handler(menuCall->index);
    return menuCall;
}

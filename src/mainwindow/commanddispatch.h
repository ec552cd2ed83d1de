#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// A call of a menu handler: its name and the menu index it is given
// (-1 for a handler of a single menu item).
struct MenuCall
{
    QString handler;
    int index = -1;

    bool operator==(const MenuCall &other) const = default;
};

// The menu handler a toolbar button of tb_main calls; nothing for an
// unknown key. "print" and "topdf" choose theirs by what is selected.
std::optional<MenuCall> toolbarCall(const QString &buttonKey);
// The menu handler a button menu of tb_main calls; nothing for an unknown key.
std::optional<MenuCall> buttonMenuCall(const QString &menuKey);
// The handler a menu item calls, by its name: "mnu_save(1)" calls
// mnu_save_Click with 1, "mnu_SaveAll" mnu_SaveAll_Click with -1.
MenuCall menuItemCall(const QString &itemName);
// The help context id of a pane's help button bt_hlp(index); 0 for any other index.
int helpContextOfButton(int index);

// What choosing a tab of ongl_G does to the left pane, which holds the
// library tree, the search panel and the reference pane in one place.
struct LeftPaneChange
{
    enum class Pane { Library, Search, Reference };

    Pane shown = Pane::Library;
    bool enabled = true;          // false: shown but disabled (a tune is edited)
    bool takesFocus = true;       // tr_ABC, pic_search or txt_Ref takes the focus
    bool selectsRoot = false;     // the library root is selected first (search)
    bool refusedSearch = false;   // Msg <closeEdBeforeSearch>, the "files" tab selected again
};

// The change for a tab key ("files", "search", "ref"); nothing for another
// key. editing: a tune or file header is being edited.
std::optional<LeftPaneChange> leftPaneChange(const QString &tabKey, bool editing);

// The toolbar and its button menus turned into calls of the main window's
// menu handlers, which the window registers by name. A handler not
// registered (its subsystem not built yet) is one place that does nothing.
class CommandDispatcher
{
public:
    using Handler = std::function<void(int index)>;
    // Whether a menu item is enabled: "mnu_Morceau", "mnu_printFile",
    // "mnu_ExportFileViaGS".
    using EnabledQuery = std::function<bool(const QString &menuName)>;

    explicit CommandDispatcher(EnabledQuery isEnabled);

    void setHandler(const QString &name, Handler handler);

    // The call made, or nothing for an unknown key or nothing printable.
    std::optional<MenuCall> tb_main_ButtonClick(const QString &buttonKey);
    std::optional<MenuCall> tb_main_ButtonMenuClick(const QString &menuKey);
    // A menu item of the menu bar, by its name.
    MenuCall mnu_Click(const QString &itemName);
    // Opens the help topic of a pane's help button.
    static void bt_hlp_Click(int index);

private:
    std::optional<MenuCall> printOrExportCall(const QString &buttonKey) const;
    std::optional<MenuCall> call(std::optional<MenuCall> menuCall);

    EnabledQuery m_isEnabled;
    QHash<QString, Handler> m_handlers;
};

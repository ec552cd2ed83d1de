#pragma once

#include <functional>

// The help menu mnu_hlp_item (items 0 to 11, separators at 1, 4, 6, 10).
// Windows and checks it opens are the main window's: it gives them as actions.
class HelpMenu
{
public:
    struct Actions
    {
        std::function<void()> showAbout;      // item 0
        std::function<void()> showAbcHelp;    // item 3, SeeABCcontextHlp
        std::function<void()> checkVersion;   // item 9, the interactive check
        std::function<void()> showTips;       // item 11
    };

    explicit HelpMenu(Actions actions);

    // Runs the command of a menu index; separators and other indexes do nothing.
    void mnu_hlp_item_Click(int index) const;

    // False for the translation tool (language files are plain text) and for
    // the contact and web page items while their address is not set.
    static bool isItemEnabled(int index);

private:
    static void writeToMaker();
    static void openMakerWebPage();

    Actions m_actions;
};

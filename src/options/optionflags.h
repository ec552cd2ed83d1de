#pragma once

#include <QString>

#include <array>

// A check box of the options window and the setting it edits, stored "0" or "1".
struct OptionFlag
{
    const char *control;
    const char *section;
    const char *key;
    const char *defaultValue;
};

// In the order in which the window loads them.
inline constexpr std::array<OptionFlag, 17> kOptionFlags = {{
    {"chk_showTips", "General", "showTips", "1"},
    {"chk_noSaveHdrFile", "General", "noSaveHdrFile", "0"},
    {"chk_Alias", "General", "Ask4alias", "1"},
    {"chk_lastDir", "General", "keepLastExportDir", "1"},
    {"chk_fileExpand", "General", "fileExpand", "1"},
    {"chk_ShowDoublons", "General", "showDoublons", "0"},
    {"chk_newVersion", "General", "checkNewVersion", "1"},
    {"chk_Bak", "General", "FichBak", "1"},
    {"chk_abcStr", "General", "ABCstr", "0"},
    {"chk_openFiles", "OpenFiles", "Rouvrir", "1"},
    {"chk_Zoom", "Editeur", "SaveZoom", "1"},
    {"chk_closeBrck", "Editeur", "CloseBrackets", "1"},
    {"chk_seeScore", "Editeur", "seeScore", "1"},
    {"chk_useHdr", "Editeur", "useHdr", "1"},
    {"chk_saveWindow", "Window", "UseRecordedData", "1"},
    {"chk_compactSet", "General", "compactSet", "1"},
    {"chk_selFirstTune", "General", "selFirstTune", "0"},
}};

// A stored flag ticks its box when its value, to the nearest whole number, is not 0.
bool isFlagTicked(const QString &stored);

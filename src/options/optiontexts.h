/*
 * Links each control of the options window to the language-file entry that holds its text. A
 * control is found by its object name, and its text is looked up by section and key. The check
 * boxes use the same control names as kOptionFlags. Almost every entry comes from the Options
 * section; only the OK button uses Common, and only the help button uses TTText.
 */
#pragma once

#include <QString>

#include <array>

// A text of the options window from the language file.
struct OptionText
{
    // Object name of the widget, as in the window's form.
    const char *control;
    // Section of the language file that holds the text.
    const char *section;
    // Key within that section, written in angle brackets.
    const char *key;
    // Set only for the help button; every other entry keeps the default false.
    bool isToolTip = false;
};

// The size must equal the number of entries, 61. Fewer entries would leave trailing entries with
// null pointers, and more would fail to compile.
inline constexpr std::array<OptionText, 61> kOptionTexts = {{
    {"bt_cancel", "Options", "<cancel>"},
    {"bt_Appliquer", "Options", "<apply>"},
    {"bt_ok", "Common", "<ok>"},
    {"bt_hlp", "TTText", "<hlp>", true},
    {"fr_defDir", "Options", "<ttrDir>"},
    {"lab_dirInfo", "Options", "<dirInfo>"},
    {"chk_Bak", "Options", "<saveBak>"},
    {"chk_openFiles", "Options", "<openFiles>"},
    {"bt_reinitOp", "Options", "<reinitOp>"},
    {"chk_abcStr", "Options", "<abcStr>"},
    {"chk_noSaveHdrFile", "Options", "<noSaveHdrFile>"},
    {"chk_Alias", "Options", "<askAlias>"},
    {"chk_lastDir", "Options", "<lastExportDir>"},
    {"lab_infoExt", "Options", "<infoExt>"},
    {"bt_extAbc", "Options", "<associate>"},
    {"lab_apDatFolder", "Options", "<apDatFolder>"},
    {"bt_seeApDat", "Options", "<seeApDat>"},
    {"fr_progKeys", "Options", "<progKeys>"},
    {"fr_Font", "Options", "<ttrFont>"},
    {"lab_fontSize", "Options", "<size>"},
    {"chk_Zoom", "Options", "<saveZoom>"},
    {"chk_seeScore", "Options", "<seeScore>"},
    {"chk_useHdr", "Options", "<useHdr>"},
    {"lab_editInfo", "Options", "<editInfo>"},
    {"chk_closeBrck", "Options", "<closeBrck>"},
    {"bt_newTmpl", "Options", "<newTmpl>"},
    {"bt_delTmpl", "Options", "<delTmpl>"},
    {"lab_lstTmpl", "Options", "<templates>"},
    {"lab_defTmpl", "Options", "<defaultTmpl>"},
    {"lab_tmplFilename", "Options", "<tmplFileName>"},
    {"lab_txtTmpl", "Options", "<txtTmpl>"},
    {"lab_tmplInfo", "Options", "<tmplInfo>"},
    {"bt_saveMdl", "Options", "<saveModifTmpl>"},
    {"bt_toolsDefault", "Options", "<toolsDefault>"},
    {"lab_visuBitmap", "Options", "<visuBitmap>"},
    {"lab_visuPdf", "Options", "<visuPdf>"},
    {"lab_cautionTools", "Options", "<cautionTools>"},
    {"lab_infoTools", "Options", "<infoTools>"},
    {"lab_Tool2ps", "Options", "<tool2ps>"},
    {"lab_Tool2midi", "Options", "<tool2midi>"},
    {"lab_tool2abc", "Options", "<tool2abc>"},
    {"lab_toolMidi2abc", "Options", "<toolMidi2abc>"},
    {"lab_optCmd", "Options", "<optCmd>"},
    {"lab_fmtFile", "Options", "<fmtFile>"},
    {"lab_gs", "Options", "<gs>"},
    {"bt_gsFonts", "Options", "<gsFonts>"},
    {"lab_GM", "Options", "<defGM>"},
    {"lab_nbRepeat", "Options", "<nbRepeat>"},
    {"lab_audioInfo", "Options", "<audioInfo>"},
    {"lab_TempoDef", "Options", "<tempoDef>"},
    {"chk_showTips", "Options", "<showTips>"},
    {"chk_ShowDoublons", "Options", "<showDoublons>"},
    {"chk_saveWindow", "Options", "<saveSize>"},
    {"lab_dblClick", "Options", "<dblClick>"},
    {"lab_Lang", "Options", "<lang>"},
    {"lab_miscInfo", "Options", "<miscInfo>"},
    {"chk_fileExpand", "Options", "<fileExpanded>"},
    {"chk_compactSet", "Options", "<compactSet>"},
    {"chk_newVersion", "Options", "<newVersion>"},
    {"lab_trashMax", "Options", "<trashMax>"},
    {"chk_selFirstTune", "Options", "<selFirstTune>"},
}};

// The text of a key of section Options.
QString optionText(const char *key);

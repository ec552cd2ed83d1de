/*
 * Builds the table that ties each language-file entry, a section and a key, to a control of the
 * main window by its object name, with the kind of text it sets and any fixed prefix or suffix.
 * TargetList gathers the rows, and each add function fills one area of the window. mainLangTargets
 * calls them in a fixed order and hands the whole list over. Targets are written as plain names,
 * array members "name(i)", toolbar items "tb_main:button:item" or tabs "ongl_G:tab". One key may
 * feed several targets, and one control may get both a text and a tooltip.
 */
#include "mainwindow/mainlangtargets.h"

namespace {

using Kind = LangTarget::Kind;

class TargetList
{
public:
    void text(const char *section, const char *key, const QString &target,
              const char *prefix = "", const char *suffix = "")
    {
        add(section, key, target, Kind::Text, prefix, suffix);
    }
    void tip(const char *section, const char *key, const QString &target)
    {
        add(section, key, target, Kind::ToolTip);
    }
    void add(const char *section, const char *key, const QString &target, Kind kind,
             const char *prefix = "", const char *suffix = "")
    {
        // Section and key are taken as Latin-1, prefix and suffix as UTF-8.
        m_targets.append({QLatin1String(section), QLatin1String(key), target, kind,
                          QString::fromUtf8(prefix), QString::fromUtf8(suffix)});
    }
    // The same key for a run of array members "name(first)" … "name(last)".
    void indexed(const char *section, const char *key, const char *name, int first, int last,
                 Kind kind)
    {
        // Both ends count: first 0 and last 3 give four rows on one key, and a last below first
        // gives none.
        for (int i = first; i <= last; ++i)
            add(section, key, member(name, i), kind);
    }
    // Keys "<key0>", "<key1>", … for the members of one array.
    void numbered(const char *section, const char *keyBase, const char *name, int count)
    {
        // Keys and members count from 0: keyBase "chp" with count 33 gives "<chp0>" on
        // lab_ChpDescr(0) up to "<chp32>" on lab_ChpDescr(32).
        for (int i = 0; i < count; ++i)
            m_targets.append({QLatin1String(section),
                              QStringLiteral("<%1%2>").arg(QLatin1String(keyBase)).arg(i),
                              member(name, i), Kind::Text, {}, {}});
    }
    static QString member(const char *name, int index)
    {
        // member("mnu_save", 1) gives "mnu_save(1)".
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
    }
    // Moves the rows out rather than copying them.
    QList<LangTarget> take() { return std::move(m_targets); }

private:
    QList<LangTarget> m_targets;
};

void addMenus(TargetList &t)
{
    // m writes a text row in the Menus section; at names an array member.
    const auto m = [&t](const char *key, const QString &target) { t.text("Menus", key, target); };
    const auto at = [](const char *name, int index) { return TargetList::member(name, index); };
    m("<file>", "mnu_Fichier"); m("<openFile>", "mnu_openFile"); m("<openUrl>", "mnu_openUrl");
    // Save and save-as are members 0 and 1 of one array, each with its own key.
    m("<openDir>", "mnu_openDir"); m("<openGrp>", "mnu_openGrp"); m("<save>", at("mnu_save", 0));
    m("<saveAs>", at("mnu_save", 1)); m("<saveAll>", "mnu_SaveAll");
    m("<saveTunesFltr>", "mnu_saveTunesFltr"); m("<saveFichSelTunes>", at("mnu_saveSelTunes", 0));
    m("<saveAllSelTunes>", at("mnu_saveSelTunes", 1)); m("<closeFile>", "mnu_closeFile");
    m("<closeAll>", "mnu_closeAll"); m("<playTunes>", "mnu_playTunes");
    m("<playAllFile>", at("mnu_PlayFile", 0)); m("<playFltrFile>", at("mnu_PlayFile", 1));
    m("<quickScan>", at("mnu_PlayFile", 2)); m("<exportFile>", "mnu_ExportFile");
    // The key <exportWeb> serves the file, tune and list menus alike, so one translation labels
    // all three items.
    m("<sendFileByMail>", at("mnu_fileExportNet", 0)); m("<exportWeb>", at("mnu_fileExportNet", 2));
    m("<printFile>", "mnu_printFile"); m("<printAbc>", "mnu_printAbcFile");
    m("<exportMidi>", "mnu_exportFichVersMIDI");
    m("<exportPdf>", at("mnu_ExportFileViaGS", 0)); m("<exportPng>", at("mnu_ExportFileViaGS", 1));
    m("<exportBmp>", at("mnu_ExportFileViaGS", 2)); m("<exportJpeg>", at("mnu_ExportFileViaGS", 3));
    m("<quit>", "mnu_Quitter");

    // The member order of mnu_doNew differs from the menu's reading order: the new file item is
    // member 2, the new tune item member 0.
    m("<new>", "mnu_New"); m("<newFile>", at("mnu_doNew", 2)); m("<newTune>", at("mnu_doNew", 0));
    m("<newSet>", at("mnu_doNew", 1)); m("<newGrp>", at("mnu_doNew", 3));

    m("<tune>", "mnu_Morceau"); m("<cutTune>", "mnu_cutTune"); m("<copyTune>", "mnu_copyTune");
    m("<pasteTune>", "mnu_pasteTune"); m("<addTuneToLst>", "mnu_addTuneToLst");
    m("<removeTune>", at("mnu_delTune", 0)); m("<delTune>", at("mnu_delTune", 1));
    m("<playTune>", "mnu_playTune"); m("<exportTune>", "mnu_exportTune");
    m("<sendTuneByMail>", at("mnu_tuneExportNet", 0)); m("<exportWeb>", at("mnu_tuneExportNet", 2));
    m("<printTune>", "mnu_printTune"); m("<printAbc>", "mnu_printAbcTune");
    m("<exportMidi>", "mnu_exportTuneVersMidi");
    m("<exportPdf>", at("mnu_ExportTuneViaGS", 0)); m("<exportPng>", at("mnu_ExportTuneViaGS", 1));
    m("<exportBmp>", at("mnu_ExportTuneViaGS", 2)); m("<exportJpeg>", at("mnu_ExportTuneViaGS", 3));

    m("<choiceLst>", "mnu_lst"); m("<lstSupTune>", "mnu_lstSupTune"); m("<emptyLst>", "mnu_emptyLst");
    m("<lstPlayTune>", "mnu_lstPlayTune"); m("<defineRepTune>", "mnu_defineRepTune");
    m("<lstPlayLst>", "mnu_playLst"); m("<lstToSet>", "mnu_lstToSet"); m("<lstToAbc>", "mnu_lstToAbc");
    m("<lstExport>", "mnu_lstExport"); m("<sendLstByMail>", at("mnu_lstExportNet", 0));
    m("<exportWeb>", at("mnu_lstExportNet", 2)); m("<printLst>", "mnu_printLst");
    m("<printAbc>", "mnu_printAbcLst"); m("<lstToLst>", "mnu_lstToLst");
    m("<exportMidi>", "mnu_ExportLstToMidi");
    m("<exportPdf>", at("mnu_exportLstViaGs", 0)); m("<exportPng>", at("mnu_exportLstViaGs", 1));
    m("<exportBmp>", at("mnu_exportLstViaGs", 2)); m("<exportJpeg>", at("mnu_exportLstViaGs", 3));

    m("<import>", "mnu_Import"); m("<playClipboard>", at("mnu_impClipboard", 0));
    m("<impClipboard>", at("mnu_impClipboard", 1)); m("<impMidi>", "mnu_impMidi");
    m("<midiExt>", "mnu_midiExt");

    m("<tools>", "mnu_Outils"); m("<fileTools>", at("mnu_fileTools", 0));
    m("<tuneTools>", at("mnu_fileTools", 1)); m("<extract>", "mnu_extract");
    m("<showDoublons>", "mnu_showDoublons"); m("<inserAuto>", "mnu_inserAuto");

    m("<extras>", "mnu_extras"); m("<scanRep>", at("mnu_toExtras", 0)); m("<tempo>", at("mnu_toExtras", 2));
    m("<tabEdit>", at("mnu_toExtras", 3)); m("<metro>", at("mnu_toExtras", 4));
    m("<shellAbc2midi>", at("mnu_shellConsole", 0)); m("<shellAbc2ps>", at("mnu_shellConsole", 1));
    m("<shellAbc2abc>", at("mnu_shellConsole", 2)); m("<shellMidi2abc>", at("mnu_shellConsole", 3));

    m("<options>", "mnu_Options");

    m("<hlp>", "mnu_hlp"); m("<about>", at("mnu_hlp_item", 0)); m("<openHlp>", at("mnu_hlp_item", 2));
    m("<abcHlp>", at("mnu_hlp_item", 3)); m("<translate>", at("mnu_hlp_item", 5));
    m("<contact>", at("mnu_hlp_item", 7)); m("<webSite>", at("mnu_hlp_item", 8));
    m("<chkVersion>", at("mnu_hlp_item", 9));
    // The tip of the day item takes its text from the Tips section, so it bypasses m.
    t.text("Tips", "<dayTip>", at("mnu_hlp_item", 11));

    // The editor's context menu pop_ABC reuses keys of the Menus section, such as <abcHlp> and
    // <tuneTools>.
    m("<cut>", at("pop_ABC_item", 0)); m("<copy>", at("pop_ABC_item", 1)); m("<paste>", at("pop_ABC_item", 2));
    m("<abcHlp>", at("pop_ABC_item", 4)); m("<tuneTools>", at("pop_ABC_item", 6));
}

void addToolbars(TargetList &t)
{
    // Each row gives button, item and key: {"topdf", "topdftune", "<exportTunePdf>"} becomes
    // target "tb_main:topdf:topdftune" in section MainForm.
    const char *const kEntries[][3] = {
        {"topdf", "topdftune", "<exportTunePdf>"}, {"topdf", "topdffile", "<exportFilePdf>"},
        {"topdf", "topdflst", "<exportLstPdf>"}, {"print", "printtune", "<printTune>"},
        {"print", "printfile", "<printFile>"}, {"print", "printlst", "<printLst>"},
        {"playfile", "playall", "<playAllTunes>"}, {"playfile", "playselect", "<playSelectTunes>"},
        {"playfile", "quickscan", "<quickScan>"},
    };
    for (const auto &entry : kEntries)
        t.text("MainForm", entry[2], QStringLiteral("tb_main:%1:%2").arg(QLatin1String(entry[0]), QLatin1String(entry[1])));

    // Each tooltip row gives button and key: {"open", "<openFile>"} becomes a tooltip on target
    // "tb_main:open" in section TTText.
    const char *const kTips[][2] = {
        {"open", "<openFile>"}, {"grpopen", "<openGrp>"}, {"save", "<saveFile>"},
        {"saveall", "<saveAllFile>"}, {"scanrep", "<scanRep>"}, {"newabc", "<newAbcFile>"},
        {"closeabc", "<closeAbcFile>"}, {"closeallabc", "<closeAllAbc>"}, {"toolsf", "<fileTools>"},
        {"extract", "<extract>"}, {"newtune", "<createNewTune>"}, {"tunedel", "<delTune>"},
        {"tunecut", "<tuneCut>"}, {"tunecopy", "<tuneCopy>"}, {"tunepaste", "<tunePaste>"},
        {"tomidi", "<exportTuneMidi>"}, {"topdf", "<exportPdf>"}, {"print", "<print>"},
        {"playfile", "<playTunes>"},
    };
    for (const auto &tip : kTips)
        t.tip("TTText", tip[1], QStringLiteral("tb_main:") + QLatin1String(tip[0]));

    // The list box and play button beside the toolbar take their tooltips the same way, but by
    // plain name.
    t.tip("TTText", "<choiceLst>", "lst_set");
    t.tip("TTText", "<playLst>", "bt_playLst");
}

void addEditor(TargetList &t)
{
    // Two trailing blanks follow the tools caption, and the edit button's caption gets three
    // leading blanks.
    t.text("MainForm", "<abcEditor>", "tb_editTools", "", "  ");
    t.text("MainForm", "<edit>", "tb_edit:abcedit", "   ");
    t.text("MainForm", "<validate>", "tb_edit:ok");
    t.text("MainForm", "<cancel>", "tb_edit:cancel");
    t.text("MainForm", "<toTemplate>", "tb_edit:domodel");
    // Items of a button's drop-down menu take a third part, here tb_edit:ok:validsave.
    t.text("MainForm", "<validSave>", "tb_edit:ok:validsave");
    t.text("MainForm", "<validSaveQuit>", "tb_edit:ok:validsavequit");
    t.text("MainForm", "<lineWrapping>", "chk_wrap");
    t.text("MainForm", "<updateScore>", "bt_seeScore");
    // The zoom caption comes from the Common section with one leading blank.
    t.text("Common", "<zoom>", "lab_MusTools", " ");
    t.text("MainForm", "<useCyril>", "chk_cyril");
    // The templates list row wraps its text in brackets, so a text T becomes "(T)"; the tabs list
    // row has none.
    t.add("MainForm", "<templates>", "lst_Mdl", Kind::FirstEntry, "(", ")");
    t.add("MainForm", "<noTabs>", "lst_Tabs", Kind::FirstEntry);

    t.tip("TTText", "<editTune>", "tb_edit:abcedit");
    t.tip("TTText", "<doTemplate>", "tb_edit:domodel");
    t.tip("TTText", "<useTemplate>", "lst_Mdl");
    t.tip("TTText", "<writeNote>", "chk_writeNote");
    // The four program buttons bt_editProgr(0) to bt_editProgr(3) share the tooltip <programKey>.
    t.indexed("TTText", "<programKey>", "bt_editProgr", 0, 3, Kind::ToolTip);
    // The page spinner and the page box carry the same tooltip.
    t.tip("TTText", "<page>", "upd_page");
    t.tip("TTText", "<page>", "txt_page");
    t.tip("TTText", "<viewTabs>", "chk_tabs");
    t.tip("TTText", "<armKeyb>", "chk_armure");
    t.indexed("TTText", "<seeWinVol>", "bt_winVol", 0, 1, Kind::ToolTip);
    t.tip("TTText", "<undo>", "bt_undo");
    t.tip("TTText", "<tuneTools>", "bt_tuneTools");
    // Members written out by hand have the same "name(i)" form that member builds.
    t.tip("TTText", "<roll>", "bt_edit(6)");
    t.tip("TTText", "<contGrace>", "bt_edit(7)");
    t.tip("TTText", "<contChord>", "bt_edit(8)");
    t.tip("TTText", "<seeKbd>", "chk_seeClav");
    t.tip("TTText", "<comment>", "bt_comment(0)");
    t.tip("TTText", "<uncoment>", "bt_comment(1)");
    t.tip("TTText", "<displOneLine>", "chk_OneLine(0)");
    t.tip("TTText", "<playOneLine>", "chk_OneLine(1)");
    t.tip("TTText", "<pauseScore>", "chk_pauseScore");
    t.tip("TTText", "<useCyril>", "chk_cyril");
}

void addPlayer(TargetList &t)
{
    t.text("MainForm", "<tempo>", "lab_player(0)");
    t.text("MainForm", "<volume>", "lab_player(1)");
    // Seven leading blanks go on the drone caption; the delay caption gets one.
    t.text("MainForm", "<droneGen>", "lab_drone(0)", "       ");
    t.text("MainForm", "<delay>", "lab_player(3)", " ");
    // The drone switch's caption is the shared Common text <on>.
    t.text("Common", "<on>", "chk_Bourdon");
    t.text("MainForm", "<memDrone>", "bt_memDrone");
    t.text("MainForm", "<linkDrone>", "chk_linkDrone");
    t.text("MainForm", "<voiceMixer>", "lab_voiceMixer");

    t.tip("TTText", "<rewind>", "bt_Midi(0)");
    t.tip("TTText", "<play>", "bt_Midi(1)");
    t.tip("TTText", "<stop>", "bt_Midi(2)");
    t.tip("TTText", "<pause>", "bt_Midi(3)");
    // The previous and next tune tooltips are read from MainForm, not TTText.
    t.tip("MainForm", "<prevTune>", "bt_playNextPrev(0)");
    t.tip("MainForm", "<nextTune>", "bt_playNextPrev(1)");
    t.tip("TTText", "<loopPlaying>", "chk_Loop");
    // bt_memDrone also got a caption above, so one control takes two rows of different kinds.
    t.tip("TTText", "<memMskDrone>", "bt_memDrone");
    t.tip("TTText", "<delMsk>", "bt_delDrone");
    t.tip("TTText", "<lstMskDrone>", "lst_droneNames");
    t.tip("TTText", "<seeDrone>", "chk_seeDrone");
    t.tip("TTText", "<noChords>", "chk_noChords");
    t.tip("TTText", "<noGrace>", "chk_noGrace");
    t.tip("TTText", "<noRepeats>", "chk_noRepeats");
    t.tip("TTText", "<gmDef>", "bt_gmDef");
    // One tooltip key serves both pitch boxes, as <pitchCaption> below serves two labels.
    t.tip("TTText", "<pitch>", "txt_pitchMain");
    t.tip("TTText", "<pitch>", "txt_pitchDrone");
    // <droneGen> labels both lab_drone(0) and the drone check box, whose tooltip comes from
    // <seeDrone>.
    t.text("MainForm", "<droneGen>", "chk_seeDrone");
    t.text("MainForm", "<mix>", "chk_seeMix");
    t.text("MainForm", "<pitchCaption>", "lab_player(2)");
    t.text("MainForm", "<pitchCaption>", "Label1");
    t.text("MainForm", "<pitchLower>", "chk_pitch");
    t.tip("TTText", "<gmInstruments>", "lst_GMplayer");
    // Three drone instrument lists, members 0 to 2, share <gmInstruments> with the player's list.
    t.indexed("TTText", "<gmInstruments>", "lst_GMdrone", 0, 2, Kind::ToolTip);
    t.tip("TTText", "<delay>", "lab_delay");
    t.tip("TTText", "<keepDelay>", "chk_keepDelay");
}

void addLeftPane(TargetList &t)
{
    // Tab rows name a tab of ongl_G by the word after the colon: files, search and ref.
    t.add("MainForm", "<explorer>", "ongl_G:files", Kind::Tab);
    t.text("MainForm", "<modeEdition>", "lab_warningEdit(0)");
    t.text("MainForm", "<modeEdition2>", "lab_warningEdit(1)");
    t.tip("TTText", "<hideTrash>", "lab_Close");

    t.add("MainForm", "<find>", "ongl_G:search", Kind::Tab);
    t.text("MainForm", "<tunefiltering>", "lab_ttrFilter");
    t.text("MainForm", "<fields>", "lab_fields");
    t.text("MainForm", "<applyfiltering>", "bt_Search");
    t.text("MainForm", "<delfiltering>", "bt_SupprFltr");
    t.text("MainForm", "<memMask>", "bt_memMask");
    t.text("MainForm", "<mskClear>", "bt_mskClear");
    t.text("MainForm", "<melodyFragment>", "lab_melodyFragment");
    t.text("MainForm", "<anywhere>", "lab_anywhere");
    t.text("MainForm", "<invSearch>", "chk_invSearch");
    t.text("MainForm", "<noCaseSens>", "chk_noCaseSens");
    t.text("MainForm", "<startOnly>", "chk_startOnly");
    // The 33 field description labels, keys <chp0> to <chp32>.
    t.numbered("MainForm", "chp", "lab_ChpDescr", 33);
    t.tip("TTText", "<memMskFind>", "bt_memMask");
    t.tip("TTText", "<delMsk>", "bt_delMask");
    t.tip("TTText", "<lstMskFind>", "lst_Msk");

    // This tooltip alone in the pane is read from MainForm.
    t.tip("MainForm", "<findInRefs>", "bt_findInRefs");
    t.add("MainForm", "<reference>", "ongl_G:ref", Kind::Tab);
    t.text("MainForm", "<persoNotes>", "opt_abc(3)");
    t.tip("TTText", "<localAbcHlp>", "bt_ABChlp");

    // The trash panel's texts have a section of their own.
    t.text("TrashPanel", "<tuneInTrashBox>", "lab_tuneInTrash");
    t.text("TrashPanel", "<restore>", "bt_Rest");
    t.text("TrashPanel", "<delpermanent>", "bt_supprTunePoubelle");
    t.text("TrashPanel", "<emptyTrash>", "bt_emptyTrash");
    t.text("TrashPanel", "<restoreOrigin>", "opt_Rest(0)");
    t.text("TrashPanel", "<restoreElsewhere>", "opt_Rest(1)");
}

} // namespace

QList<LangTarget> mainLangTargets(int helpButtonCount)
{
    TargetList targets;
    // One tooltip row per help button, bt_hlp(0) up to bt_hlp(helpButtonCount - 1), all on <hlp>;
    // a count of 0 adds none.
    targets.indexed("TTText", "<hlp>", "bt_hlp", 0, helpButtonCount - 1, Kind::ToolTip);
    addMenus(targets);
    addToolbars(targets);
    addEditor(targets);
    addPlayer(targets);
    addLeftPane(targets);
    // The list holds the help buttons first, then the menus, toolbars, editor, player and left
    // pane, in that order.
    return targets.take();
}

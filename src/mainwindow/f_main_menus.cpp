// Menus, toolbars and status bar: their design, pictures and first state.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/resourcefolder.h"
#include "controls/controlfactory.h"
#include "controls/elidedlabel.h"
#include "mainwindow/initialstate.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

QString imageFolder()
{
    return resourcePath(QStringLiteral("img"));
}

QMenu *addSubmenu(QMenu *parent, const QString &name, const QString &designText)
{
    // The QMenu and its menu action share one object name. A lookup for either type by that name
    // then finds it: langTarget looks for the action, and setMenuPictures finds "mnu_ExportFile"
    // this way.
    auto *menu = parent->addMenu(designText);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

QMenu *addBarMenu(QMenuBar *bar, const QString &name, const QString &designText)
{
    // Each call appends, so bar menus appear left to right in creation order.
    auto *menu = bar->addMenu(designText);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

// The tb_main buttons in design order, with their picture keys and the
// entries of their drop-down menus.
struct MainButton
{
    // The key is the button's key in m_mainButtons and the last part of its object name
    // "tb_main:<key>".
    const char *key;
    // The picture is looked up in the 16-pixel picture list. For "newabc" and "newtune" it differs
    // from the key.
    const char *picture;
    // Each menu key becomes a drop-down entry named "tb_main:<key>:<menuKey>". An empty list gives
    // a plain button.
    QStringList menuKeys;
};

const QList<MainButton> &mainButtons()
{
    // This static list is built once on first use and shared by createToolbars and
    // setFramePictures. Of its nineteen buttons, only print, topdf and playfile carry drop-down
    // entries.
    static const QList<MainButton> buttons = {
        {"open", "open", {}}, {"grpopen", "grpopen", {}}, {"save", "save", {}},
        {"saveall", "saveall", {}}, {"scanrep", "scanrep", {}}, {"newabc", "fileabc", {}},
        {"closeabc", "closeabc", {}}, {"closeallabc", "closeallabc", {}}, {"toolsf", "toolsf", {}},
        {"extract", "extract", {}}, {"newtune", "tune", {}}, {"tunedel", "tunedel", {}},
        {"tunecut", "tunecut", {}}, {"tunecopy", "tunecopy", {}}, {"tunepaste", "tunepaste", {}},
        {"print", "print", {"printtune", "printfile", "printlst"}},
        {"tomidi", "tomidi", {}},
        {"topdf", "topdf", {"topdftune", "topdffile", "topdflst"}},
        {"playfile", "playfile", {"playall", "playselect", "quickscan"}},
    };
    return buttons;
}

} // namespace

QAction *f_main::addMenuItem(QMenu *menu, const QString &name, const QString &designText)
{
    // The object name is how langTarget, setMenuPictures and setInitialStates later find the item.
    // The design text shows until a language text replaces it.
    QAction *item = menu->addAction(designText);
    item->setObjectName(name);
    return item;
}

// Items name(0), name(1)… of the design's texts; a "-" is a separator,
// which carries no text (styles would draw it beside the line).
void f_main::addItemArray(QMenu *menu, const QString &name, const QStringList &designTexts)
{
    for (int i = 0; i < designTexts.size(); ++i) {
        // A separator still takes an index. In helpTexts, "<contact>" stays at index 7, and
        // setMenuPictures gives "mnu_hlp_item(7)" the contact picture.
        const bool separator = designTexts.at(i) == u"-";
        QAction *item = addMenuItem(menu, memberName(name, i), separator ? QString() : designTexts.at(i));
        item->setSeparator(separator);
    }
}

// The calls run in this order so that the bar's menus appear in this order.
void f_main::createMenus()
{
    createFileMenu();
    createTuneMenus();
    createOtherMenus();
}

void f_main::createFileMenu()
{
    mnu_Fichier = addBarMenu(menuBar(), QStringLiteral("mnu_Fichier"), QStringLiteral("<file>"));
    QMenu *m = mnu_Fichier;
    addMenuItem(m, QStringLiteral("mnu_openFile"), QStringLiteral("<openFile>"));
    addMenuItem(m, QStringLiteral("mnu_openUrl"), QStringLiteral("<openUrl>"));
    addMenuItem(m, QStringLiteral("mnu_openDir"), QStringLiteral("<openDir>"));
    addMenuItem(m, QStringLiteral("mnu_openGrp"), QStringLiteral("<openGrp>"));
    m->addSeparator();
    // Save and Save As sit at indexes 0 and 1. wireFileCommands reads them there, so createMenus
    // must run before createLibraryCommands.
    mnu_save = {addMenuItem(m, QStringLiteral("mnu_save(0)"), QStringLiteral("<save>")),
                addMenuItem(m, QStringLiteral("mnu_save(1)"), QStringLiteral("<saveAs>"))};
    addMenuItem(m, QStringLiteral("mnu_SaveAll"), QStringLiteral("<saveAll>"));
    m->addSeparator();
    mnu_saveTunesFltr = addSubmenu(m, QStringLiteral("mnu_saveTunesFltr"), QStringLiteral("<saveTunesFltr>"));
    addMenuItem(mnu_saveTunesFltr, QStringLiteral("mnu_saveSelTunes(0)"), QStringLiteral("<saveFichSelTunes>"));
    addMenuItem(mnu_saveTunesFltr, QStringLiteral("mnu_saveSelTunes(1)"), QStringLiteral("<saveAllSelTunes>"));
    m->addSeparator();
    addMenuItem(m, QStringLiteral("mnu_closeFile"), QStringLiteral("<closefile>"));
    addMenuItem(m, QStringLiteral("mnu_closeAll"), QStringLiteral("<closeAll>"));
    m->addSeparator();
    mnu_playTunes = addSubmenu(m, QStringLiteral("mnu_playTunes"), QStringLiteral("<playTunes>"));
    addMenuItem(mnu_playTunes, QStringLiteral("mnu_PlayFile(0)"), QStringLiteral("<playAllFile>"));
    addMenuItem(mnu_playTunes, QStringLiteral("mnu_PlayFile(1)"), QStringLiteral("<playFltrFile>"));
    addMenuItem(mnu_playTunes, QStringLiteral("mnu_PlayFile(2)"), QStringLiteral("<quickScan>"));
    m->addSeparator();
    mnu_ExportFile = addSubmenu(m, QStringLiteral("mnu_ExportFile"), QStringLiteral("<exportFile>"));
    QMenu *e = mnu_ExportFile;
    // The names skip index 1, where the separator stands, so no "mnu_fileExportNet(1)" item
    // exists. The tune and list export submenus skip it the same way.
    addMenuItem(e, QStringLiteral("mnu_fileExportNet(0)"), QStringLiteral("<sendFileByMail>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_fileExportNet(2)"), QStringLiteral("<exportWeb>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_printFile"), QStringLiteral("<printFile>"));
    addMenuItem(e, QStringLiteral("mnu_printAbcFile"), QStringLiteral("<printAbc>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_exportFichVersMIDI"), QStringLiteral("<exportMidi>"));
    e->addSeparator();
    // The four items keep the format order pdf, png, bmp, jpeg, giving names
    // mnu_ExportFileViaGS(0) to (3).
    for (int i = 0; i < 4; ++i)
        addMenuItem(e, memberName(QStringLiteral("mnu_ExportFileViaGS"), i),
                    QStringList{"<exportPdf>", "<exportPng>", "<exportBmp>", "<exportJpeg>"}.at(i));
    m->addSeparator();
    // Four recent-file slots are made with no text and start hidden. mnu_Recents keeps them in
    // this order, and wireFileCommands hands that list on to the file commands.
    for (int i = 0; i < 4; ++i) {
        QAction *recent = addMenuItem(m, memberName(QStringLiteral("mnu_Recents"), i), QString());
        recent->setVisible(false);
        mnu_Recents.append(recent);
    }
    m->addSeparator();
    addMenuItem(m, QStringLiteral("mnu_Quitter"), QStringLiteral("<quit>"));

    mnu_New = addBarMenu(menuBar(), QStringLiteral("mnu_New"), QStringLiteral("<new>"));
    // Indexes 0 to 3 are tune, set, file and group. setMenuPictures relies on this order for its
    // mnu_doNew pictures.
    const QStringList newTexts{"<newTune>", "<newSet>", "<newFile>", "<newGrp>"};
    for (int i = 0; i < 4; ++i)
        mnu_doNew.append(addMenuItem(mnu_New, memberName(QStringLiteral("mnu_doNew"), i), newTexts.at(i)));
}

void f_main::createTuneMenus()
{
    mnu_Morceau = addBarMenu(menuBar(), QStringLiteral("mnu_Morceau"), QStringLiteral("<tune>"));
    QMenu *m = mnu_Morceau;
    addMenuItem(m, QStringLiteral("mnu_cutTune"), QStringLiteral("<cutTune>"));
    addMenuItem(m, QStringLiteral("mnu_copyTune"), QStringLiteral("<copyTune>"));
    addMenuItem(m, QStringLiteral("mnu_pasteTune"), QStringLiteral("<pasteTune>"));
    m->addSeparator();
    addMenuItem(m, QStringLiteral("mnu_addTuneToLst"), QStringLiteral("<addTuneToLst>"));
    m->addSeparator();
    // Index 0 is the remove entry and index 1 the delete entry. Both are in the same array of
    // names.
    addMenuItem(m, QStringLiteral("mnu_delTune(0)"), QStringLiteral("<removeTune>"));
    addMenuItem(m, QStringLiteral("mnu_delTune(1)"), QStringLiteral("<delTune>"));
    m->addSeparator();
    addMenuItem(m, QStringLiteral("mnu_playTune"), QStringLiteral("<playTune>"));
    m->addSeparator();
    mnu_exportTune = addSubmenu(m, QStringLiteral("mnu_exportTune"), QStringLiteral("<exportTune>"));
    QMenu *e = mnu_exportTune;
    addMenuItem(e, QStringLiteral("mnu_tuneExportNet(0)"), QStringLiteral("<sendTuneByMail>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_tuneExportNet(2)"), QStringLiteral("<exportWeb>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_printTune"), QStringLiteral("<printTune>"));
    addMenuItem(e, QStringLiteral("mnu_printAbcTune"), QStringLiteral("<printAbc>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_exportTuneVersMidi"), QStringLiteral("<exportMidi>"));
    e->addSeparator();
    // This one list serves both the tune export items here and the list export items further down.
    const QStringList formats{"<exportPdf>", "<exportPng>", "<exportBmp>", "<exportJpeg>"};
    for (int i = 0; i < 4; ++i)
        addMenuItem(e, memberName(QStringLiteral("mnu_ExportTuneViaGS"), i), formats.at(i));

    mnu_lst = addBarMenu(menuBar(), QStringLiteral("mnu_lst"), QStringLiteral("<choiceLst>"));
    // m and e are reused for the list menu, so items from here on go into mnu_lst and its submenu.
    m = mnu_lst;
    addMenuItem(m, QStringLiteral("mnu_lstSupTune"), QStringLiteral("<lstSupTune>"));
    addMenuItem(m, QStringLiteral("mnu_emptyLst"), QStringLiteral("<emptyLst>"));
    m->addSeparator();
    addMenuItem(m, QStringLiteral("mnu_lstPlayTune"), QStringLiteral("<lstPlayTune>"));
    addMenuItem(m, QStringLiteral("mnu_defineRepTune"), QStringLiteral("<defineRepTune>"));
    addMenuItem(m, QStringLiteral("mnu_playLst"), QStringLiteral("<lstPlayLst>"));
    m->addSeparator();
    addMenuItem(m, QStringLiteral("mnu_lstToSet"), QStringLiteral("<lstToSet>"));
    addMenuItem(m, QStringLiteral("mnu_lstToAbc"), QStringLiteral("<lstToAbc>"));
    m->addSeparator();
    mnu_lstExport = addSubmenu(m, QStringLiteral("mnu_lstExport"), QStringLiteral("<lstExport>"));
    e = mnu_lstExport;
    addMenuItem(e, QStringLiteral("mnu_lstExportNet(0)"), QStringLiteral("<sendLstByMail>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_lstExportNet(2)"), QStringLiteral("<exportWeb>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_printLst"), QStringLiteral("<printLst>"));
    addMenuItem(e, QStringLiteral("mnu_printAbcLst"), QStringLiteral("<printAbc>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_lstToLst"), QStringLiteral("<lstToLst>"));
    e->addSeparator();
    addMenuItem(e, QStringLiteral("mnu_ExportLstToMidi"), QStringLiteral("<exportMidi>"));
    e->addSeparator();
    // This array is named with "Gs", not the "GS" of the file and tune arrays. Any lookup by name
    // must use this exact case.
    for (int i = 0; i < 4; ++i)
        addMenuItem(e, memberName(QStringLiteral("mnu_exportLstViaGs"), i), formats.at(i));
}

void f_main::createOtherMenus()
{
    mnu_Import = addBarMenu(menuBar(), QStringLiteral("mnu_Import"), QStringLiteral("<import>"));
    // Index 0 plays the clipboard and index 1 imports it. setMenuPictures gives a picture only to
    // index 1.
    addMenuItem(mnu_Import, QStringLiteral("mnu_impClipboard(0)"), QStringLiteral("<playClipboard>"));
    addMenuItem(mnu_Import, QStringLiteral("mnu_impClipboard(1)"), QStringLiteral("<impClipboard>"));
    mnu_Import->addSeparator();
    addMenuItem(mnu_Import, QStringLiteral("mnu_impMidi"), QStringLiteral("<impMidi>"));
    addMenuItem(mnu_Import, QStringLiteral("mnu_midiExt"), QStringLiteral("<midiExt>"));

    mnu_Outils = addBarMenu(menuBar(), QStringLiteral("mnu_Outils"), QStringLiteral("<tools>"));
    // Both items are kept in mnu_fileTools, with file tools at index 0 and tune tools at index 1.
    mnu_fileTools = {addMenuItem(mnu_Outils, QStringLiteral("mnu_fileTools(0)"), QStringLiteral("<fileTools>")),
                     addMenuItem(mnu_Outils, QStringLiteral("mnu_fileTools(1)"), QStringLiteral("<tuneTools>"))};
    addMenuItem(mnu_Outils, QStringLiteral("mnu_showDoublons"), QStringLiteral("<showDoublons>"));
    addMenuItem(mnu_Outils, QStringLiteral("mnu_extract"), QStringLiteral("<extract>"));
    mnu_Outils->addSeparator();
    addMenuItem(mnu_Outils, QStringLiteral("mnu_inserAuto"), QStringLiteral("<inserAuto>"));

    mnu_extras = addBarMenu(menuBar(), QStringLiteral("mnu_extras"), QStringLiteral("<extras>"));
    // The extras names skip index 1 at the separator, so they run 0, 2, 3, 4.
    addMenuItem(mnu_extras, QStringLiteral("mnu_toExtras(0)"), QStringLiteral("<scanRep>"));
    mnu_extras->addSeparator();
    addMenuItem(mnu_extras, QStringLiteral("mnu_toExtras(2)"), QStringLiteral("<tempo>"));
    addMenuItem(mnu_extras, QStringLiteral("mnu_toExtras(3)"), QStringLiteral("<tabEdit>"));
    addMenuItem(mnu_extras, QStringLiteral("mnu_toExtras(4)"), QStringLiteral("<metro>"));
    mnu_extras->addSeparator();
    const QStringList consoles{"<shellAbc2midi>", "<shellAbc2ps>", "<shellAbc2abc>", "<shellMidi2abc>"};
    for (int i = 0; i < 4; ++i)
        addMenuItem(mnu_extras, memberName(QStringLiteral("mnu_shellConsole"), i), consoles.at(i));

    // Options is a plain action in the bar with no menu, so langTarget finds it only as a QAction.
    mnu_Options = menuBar()->addAction(QStringLiteral("<options>"));
    mnu_Options->setObjectName(QStringLiteral("mnu_Options"));

    mnu_hlp = addBarMenu(menuBar(), QStringLiteral("mnu_hlp"), QStringLiteral("<hlp>"));
    const QStringList helpTexts{"<about>", "-", "<openHlp>", "<abcHlp>", "-", "<translate>", "-",
                                "<contact>", "<webSite>", "<checkNewVersion>", "-", "<showTips>"};
    // The help items are named mnu_hlp_item(0) to (11), and the separators take indexes 1, 4, 6
    // and 10.
    addItemArray(mnu_hlp, QStringLiteral("mnu_hlp_item"), helpTexts);

    // The editor's context menu: never in the bar.
    pop_ABC = makeControl<QMenu>(this, QStringLiteral("pop_ABC"));
    // The context menu's items follow the same scheme, pop_ABC_item(0) to (6), with separators at
    // 3 and 5.
    const QStringList popTexts{"<cut>", "<copy>", "<paste>", "-", "<abcHlp>", "-", "<tuneTools>"};
    addItemArray(pop_ABC, QStringLiteral("pop_ABC_item"), popTexts);
}

QAction *f_main::addToolButton(QToolBar *bar, QHash<QString, QAction *> &buttons, const QString &toolbarName,
                               const QString &key, const QStringList &menuKeys)
{
    // The button starts with no text. Its texts and picture come later, through its object name
    // and its key.
    QAction *button = bar->addAction(QString());
    // For example, key "print" on tb_main gives "tb_main:print". langTarget sees more than one
    // part and looks the action up by this full name.
    button->setObjectName(toolbarName + u':' + key);
    // The buttons map keeps the bare key, which setFramePictures and mainButton use.
    buttons.insert(key, button);
    if (menuKeys.isEmpty())
        return button;
    // The drop-down menu is owned by the main window, not by the toolbar.
    auto *menu = new QMenu(this);
    for (const QString &menuKey : menuKeys)
        addMenuItem(menu, button->objectName() + u':' + menuKey, QString());
    button->setMenu(menu);
    // If the toolbar gives a tool button for the action, a click on its body triggers the action
    // and its arrow opens the menu. Without a tool button, the popup mode is left unchanged.
    if (auto *toolButton = qobject_cast<QToolButton *>(bar->widgetForAction(button)))
        toolButton->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

void f_main::createToolbars()
{
    tb_main = new QToolBar(this);
    tb_main->setObjectName(QStringLiteral("tb_main"));
    // The main toolbar can be neither moved nor floated, so it stays in the top area.
    tb_main->setMovable(false);
    tb_main->setFloatable(false);
    addToolBar(Qt::TopToolBarArea, tb_main);
    for (const MainButton &button : mainButtons())
        addToolButton(tb_main, m_mainButtons, QStringLiteral("tb_main"), QLatin1String(button.key), button.menuKeys);
}

void f_main::createStatusBar()
{
    // stBarFile gets stretch 1 and takes the free width. The version label is permanent and stays
    // at the right end.
    stBar = statusBar();
    stBar->setObjectName(QStringLiteral("stBar"));
    stBarFile = makeControl<ElidedLabel>(stBar, QStringLiteral("kfich"));
    stBarVersion = makeControl<QLabel>(stBar, QStringLiteral("kversion"));
    stBar->addWidget(stBarFile, 1);
    stBar->addPermanentWidget(stBarVersion);
}

void f_main::loadPictureLists()
{
    // The picture lists must be loaded before setFramePictures reads imglst_16 and imglst_13.
    m_pictures.load(imageFolder());
}

// A key absent from the lists leaves its button, tab or item without a
// picture; nothing stops.
void f_main::setFramePictures()
{
    for (const MainButton &button : mainButtons())
        m_mainButtons.value(QLatin1String(button.key))->setIcon(m_pictures.imglst_16().value(QLatin1String(button.picture)));
    for (const char *key : {"abcedit", "ok", "cancel"})
        m_editButtons.value(QLatin1String(key))->setIcon(m_pictures.imglst_16().value(QLatin1String(key)));

    const QIcon help = folderPicture(imageFolder(), QStringLiteral("hlpxp"));
    for (QToolButton *button : std::as_const(bt_hlp))
        button->setIcon(help);
    // The status bar's file label shows the folder picture at 13 by 13 pixels.
    stBarFile->setPixmap(folderPicture(imageFolder(), QStringLiteral("file13")).pixmap(13, 13));
    lst_set->setIconSize(QSize(16, 16));
    ongl_G->setTabIcon(tabIndex(QStringLiteral("search")), m_pictures.imglst_16().value(QStringLiteral("filter0")));
    // The score picture starts as gBlankScore, and adjustSize fits the label to that picture.
    img_Mus->setPixmap(QPixmap::fromImage(gBlankScore));
    img_Mus->adjustSize();
    img_midiExt->setPixmap(folderPicture(imageFolder(), QStringLiteral("tomidi")).pixmap(16, 16));
    setPlayerPictures();
    const QIcon fullScreen = folderPicture(imageFolder(), QStringLiteral("fullscr"));
    bt_editMax->setIcon(fullScreen);
    img_fullScrn->setPixmap(fullScreen.pixmap(16, 14));
    setMenuPictures();
}

void f_main::setPlayerPictures()
{
    // Each row pairs a theme icon name with a folder picture. The folder picture is used when the
    // desktop theme has no icon of that name.
    const char *const kMidiPictures[][2] = {{"media-skip-backward", "midirewind"},
                                            {"media-playback-start", "midiplay"},
                                            {"media-playback-stop", "midistop"},
                                            {"media-playback-pause", "midipause"}};
    // The loop indexes the four-row table, so bt_Midi may hold at most four buttons.
    for (int i = 0; i < bt_Midi.size(); ++i)
        bt_Midi[i]->setIcon(QIcon::fromTheme(QLatin1String(kMidiPictures[i][0]),
                                             folderPicture(imageFolder(), QLatin1String(kMidiPictures[i][1]))));
    // The list player reuses the icon of bt_Midi[1], the play button.
    bt_playLst->setIcon(bt_Midi[1]->icon());
    chk_Loop->setIcon(folderPicture(imageFolder(), QStringLiteral("loop")));
}

void f_main::setMenuPictures()
{
    // The keys are object names from createMenus, and the pictures come from the 13-pixel list.
    // Several console items share one picture.
    const char *const kPictures[][2] = {
        {"mnu_openFile", "open13"}, {"mnu_openGrp", "grpop13"}, {"mnu_save(0)", "save13"},
        {"mnu_SaveAll", "saveal13"}, {"mnu_ExportFile", "export13"}, {"mnu_doNew(0)", "tune13"},
        {"mnu_doNew(1)", "tunest13"}, {"mnu_doNew(2)", "file13"}, {"mnu_doNew(3)", "grp13"},
        {"mnu_exportTune", "tunexp13"}, {"mnu_impClipboard(1)", "import13"}, {"mnu_fileTools(0)", "file13"},
        {"mnu_fileTools(1)", "tune13"}, {"mnu_toExtras(0)", "scanrp13"}, {"mnu_toExtras(3)", "tab13"},
        {"mnu_shellConsole(0)", "cons13"}, {"mnu_shellConsole(1)", "cons13"}, {"mnu_shellConsole(2)", "cons13"},
        {"mnu_shellConsole(3)", "cons13"}, {"mnu_hlp_item(2)", "chm13"}, {"mnu_hlp_item(7)", "contact13"},
    };
    for (const auto &row : kPictures) {
        // A name with no action is skipped without a message, unlike in setInitialStates.
        if (auto *item = findChild<QAction *>(QLatin1String(row[0])))
            item->setIcon(m_pictures.imglst_13().value(QLatin1String(row[1])));
    }
}

void f_main::setInitialStates()
{
    for (const QString &name : initiallyDisabledCommands()) {
        QAction *command = findChild<QAction *>(name);
        // Each name must belong to an action already created. Debug builds stop on a name that has
        // none.
        Q_ASSERT_X(command, "setInitialStates", qPrintable(name));
        command->setEnabled(false);
    }
}

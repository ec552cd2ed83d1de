// The main window's behaviour: shortcuts, the dispatch of its commands, the
// tabs and help buttons, the enlarged panes and the shut-down.

#include "mainwindow/f_main.h"

#include "app/f_about.h"
#include "app/general.h"
#include "app/helpmenu.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/tipoftheday.h"
#include "app/versioncheck.h"
#include "editor/abceditor.h"
#include "library/librarytreeview.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/fullscreenzoom.h"
#include "mainwindow/mainfilecommands.h"
#include "mainwindow/mainoptionshost.h"
#include "mainwindow/mainshortcuts.h"
#include "mainwindow/mainshutdownhost.h"
#include "mainwindow/maintoolshost.h"
#include "mainwindow/maintreecommands.h"
#include "mainwindow/picturelists.h"
#include "mainwindow/shutdownsequence.h"
#include "mainwindow/twipsgeometry.h"
#include "options/editoroptions.h"
#include "options/f_Options.h"
#include "player/fileplayer.h"
#include "player/playercontroller.h"
#include "score/exportcommands.h"
#include "search/duplicatescommand.h"
#include "tablature/tablaturemaker.h"
#include "texttools/toolsconsole.h"
#include "texttools/toolscontroller.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace {

constexpr int kRightButtonInset = 330;   // img_fullScrn and bt_editMax from the right end
// Measured in twips and converted with twipsToPixels where used. Both enlarged layouts put their
// toggle this far from the right edge: img_fullScrn on the score, bt_editMax on the editor
// toolbar.
constexpr int kPlayerImageGap = 300;     // img_playerMax left of img_fullScrn
// Twips left between the score's scroll bars and the client area's right and bottom edges in full
// screen.
constexpr int kScrollMargin = 60;

// A label has no click of its own.
class ClickFilter : public QObject
{
public:
    // The filter is a child of the label, so it is deleted with the label and the bare new at each
    // call site needs no matching delete.
    ClickFilter(QWidget *label, std::function<void()> click) : QObject(label), m_click(std::move(click))
    {
        label->installEventFilter(this);
    }

    // The release of any mouse button counts as a click, wherever the pointer is by then. The
    // event is not consumed: the base filter returns false, so the label still receives it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            m_click();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_click;
};

// Keys are object names, and a name with an index in parentheses is one item of a menu array, so
// "mnu_doNew(0)" gets Ctrl+N and "mnu_doNew(2)" gets Ctrl+F. A name with no matching action is
// skipped without error.
void setMenuAccelerators(const QObject &window)
{
    const std::pair<const char *, QKeySequence> kAccelerators[] = {
        {"mnu_openFile", Qt::CTRL | Qt::Key_O},      {"mnu_save(0)", Qt::CTRL | Qt::Key_S},
        {"mnu_doNew(0)", Qt::CTRL | Qt::Key_N},      {"mnu_doNew(2)", Qt::CTRL | Qt::Key_F},
        {"mnu_PlayFile(2)", Qt::CTRL | Qt::Key_Q},   {"mnu_addTuneToLst", Qt::CTRL | Qt::Key_L},
        {"mnu_playTune", Qt::CTRL | Qt::Key_P},      {"mnu_lstToSet", Qt::Key_F12},
        {"mnu_impClipboard(1)", Qt::Key_F9},         {"mnu_impClipboard(0)", Qt::CTRL | Qt::Key_F9},
        {"mnu_inserAuto", Qt::Key_F2},               {"mnu_hlp_item(3)", Qt::Key_F8},
    };
    for (const auto &[name, keys] : kAccelerators) {
        if (auto *item = window.findChild<QAction *>(QLatin1String(name)))
            item->setShortcut(keys);
    }
}

// Icons come from the img folder under the resource path.
QIcon picture(const QString &name)
{
    return folderPicture(resourcePath(QStringLiteral("img")), name);
}

// True for the pane itself or for anything nested inside it; a null pane contains nothing.
bool isInside(const QWidget *widget, const QWidget *pane)
{
    return pane && (widget == pane || pane->isAncestorOf(widget));
}

// Built afresh on each toggle, from the settings and the current ranges of the slider and the
// scroll bar.
FullScreenZoom fullScreenZoom(const QSlider *zoom, const QScrollBar *scroll)
{
    return FullScreenZoom(*gIni, {zoom->minimum(), zoom->maximum()}, {scroll->minimum(), scroll->maximum()});
}

} // namespace

// The order matters. m_commands must exist before the handler registration and the connect steps,
// whose lambdas call it. Each host is built before the object that takes it by reference.
void f_main::connectBehaviour()
{
    m_shortcutHandlers = std::make_unique<MainShortcuts>(*this);
    new ShortcutDispatcher(this, *m_shortcutHandlers);
    // The dispatcher asks through this callback whether a menu item is enabled; isMenuEnabled
    // resolves an array name to its first item.
    m_commands = std::make_unique<CommandDispatcher>([this](const QString &menu) { return isMenuEnabled(menu); });
    // The four callbacks fill HelpMenu::Actions in the order of its fields.
    m_helpMenu = std::make_unique<HelpMenu>(HelpMenu::Actions{
        [this] {
            // The About box runs modally from the stack and is given a way into help item 7
            // through the same method the Help menu uses.
            f_about about([this] { mnu_hlp_item_Click(7); }, this);
            about.exec();
        },
        [this] { SeeABCcontextHlp(); },
        [] { CheckNewVersion(false); },
        [] { ShowTipOfTheDay(); },
    });
    m_toolsHost = std::make_unique<MainToolsHost>(*this);
    m_tools = std::make_unique<ToolsController>(*m_toolsHost, this);
    m_optionsHost = std::make_unique<MainOptionsHost>(*this);
    registerCommandHandlers();
    connectToolbarAndMenus();
    connectTabsAndHelp();
    connectEnlargers();
}

// The handlers of the subsystems built so far; a command whose subsystem
// is not built yet has no handler here and does nothing. This is the one
// place a menu item or a main toolbar button reaches its handler.
void f_main::registerCommandHandlers()
{
    // Registration dereferences m_exportCommands and m_tree at once, so both must be built before
    // connectBehaviour runs.
    registerFileHandlers();
    registerTuneHandlers();
    CommandDispatcher &c = *m_commands;
    // The int is the index of an item in a menu array or a toolbar dropdown; handlers for single
    // items ignore it.
    c.setHandler(QStringLiteral("mnu_playTune_Click"), [this](int) { m_player->mnu_playTune_Click(); });
    c.setHandler(QStringLiteral("mnu_PlayFile_Click"), [this](int index) { m_filePlayer->mnu_PlayFile_Click(index); });
    c.setHandler(QStringLiteral("mnu_midiExt_Click"), [this](int) { mnu_midiExt_Click(); });
    c.setHandler(QStringLiteral("mnu_exportTuneVersMidi_Click"), [this](int) { mnu_exportTuneVersMidi_Click(); });
    c.setHandler(QStringLiteral("mnu_exportFichVersMIDI_Click"), [this](int) { mnu_exportFichVersMIDI_Click(); });
    c.setHandler(QStringLiteral("mnu_inserAuto_Click"), [this](int) { mnu_inserAuto_Click(); });
    c.setHandler(QStringLiteral("mnu_fileTools_Click"), [this](int index) { mnu_fileTools_Click(index); });
    c.setHandler(QStringLiteral("mnu_toExtras_Click"), [this](int index) { mnu_toExtras_Click(index); });
    c.setHandler(QStringLiteral("mnu_extract_Click"), [this](int) { mnu_extract_Click(); });
    c.setHandler(QStringLiteral("mnu_shellConsole_Click"), [this](int index) { mnu_shellConsole_Click(index); });
    c.setHandler(QStringLiteral("mnu_hlp_item_Click"), [this](int index) { mnu_hlp_item_Click(index); });
    c.setHandler(QStringLiteral("mnu_Options_Click"), [this](int page) { mnu_Options_Click(page); });
    // Other code opens the options through the dispatcher with the item's full name, page 2
    // becoming "mnu_Options(2)", so it takes the same route as the menu item.
    setOptionsCommand([this](int page) { m_commands->mnu_Click(QStringLiteral("mnu_Options(%1)").arg(page)); });
    // Quitting goes through close(), so closeEvent's shutdown sequence runs and may still keep the
    // window open.
    c.setHandler(QStringLiteral("mnu_Quitter_Click"), [this](int) { close(); });
}

void f_main::registerFileHandlers()
{
    CommandDispatcher &c = *m_commands;
    c.setHandler(QStringLiteral("mnu_openFile_Click"), [this](int) { mnu_openFile_Click(); });
    c.setHandler(QStringLiteral("mnu_openDir_Click"), [this](int) { mnu_openDir_Click(); });
    c.setHandler(QStringLiteral("mnu_openGrp_Click"), [this](int) { mnu_openGrp_Click(); });
    c.setHandler(QStringLiteral("mnu_Recents_Click"), [this](int index) { mnu_Recents_Click(index); });
    c.setHandler(QStringLiteral("mnu_save_Click"), [this](int index) { m_files->saver.mnu_save_Click(index); });
    c.setHandler(QStringLiteral("mnu_SaveAll_Click"), [this](int) { m_files->saver.mnu_SaveAll_Click(); });
    c.setHandler(QStringLiteral("mnu_closeFile_Click"), [this](int) { m_files->closer.mnu_closeFile_Click(); });
    c.setHandler(QStringLiteral("mnu_closeAll_Click"), [this](int) { m_files->closer.mnu_closeAll_Click(); });
    c.setHandler(QStringLiteral("mnu_doNew_Click"), [this](int index) { mnu_doNew_Click(index); });
    c.setHandler(QStringLiteral("mnu_fileExportNet_Click"), [this](int index) { mnu_fileExportNet_Click(index); });
    c.setHandler(QStringLiteral("mnu_tuneExportNet_Click"), [this](int index) { mnu_tuneExportNet_Click(index); });
    c.setHandler(QStringLiteral("mnu_lstExportNet_Click"), [this](int index) { mnu_lstExportNet_Click(index); });
    c.setHandler(QStringLiteral("mnu_openUrl_Click"), [this](int) { mnu_openUrl_Click(); });
    c.setHandler(QStringLiteral("mnu_impClipboard_Click"), [this](int index) { mnu_impClipboard_Click(index); });
    c.setHandler(QStringLiteral("mnu_impMidi_Click"), [this](int) { mnu_impMidi_Click(); });
    ExportCommands &e = *m_exportCommands;
    // These handlers are bound to the ExportCommands object itself rather than to f_main.
    c.setHandler(QStringLiteral("mnu_ExportFileViaGS_Click"), [&e](int index) { e.mnu_ExportFileViaGS_Click(index); });
    c.setHandler(QStringLiteral("mnu_ExportTuneViaGS_Click"), [&e](int index) { e.mnu_ExportTuneViaGS_Click(index); });
    c.setHandler(QStringLiteral("mnu_printFile_Click"), [&e](int) { e.mnu_printFile_Click(); });
    c.setHandler(QStringLiteral("mnu_printTune_Click"), [&e](int) { e.mnu_printTune_Click(); });
    c.setHandler(QStringLiteral("mnu_printAbcFile_Click"), [&e](int) { e.mnu_printAbcFile_Click(); });
    c.setHandler(QStringLiteral("mnu_printAbcTune_Click"), [&e](int) { e.mnu_printAbcTune_Click(); });
    registerSearchHandlers();
}

void f_main::registerTuneHandlers()
{
    CommandDispatcher &c = *m_commands;
    // The tune handlers are split across the tree's clipboard, trash and chosen-tunes command
    // groups.
    TreeCommands &tree = m_tree->commands;
    c.setHandler(QStringLiteral("mnu_copyTune_Click"), [&tree](int) { tree.clipboard.mnu_copyTune_Click(); });
    c.setHandler(QStringLiteral("mnu_cutTune_Click"), [&tree](int) { tree.clipboard.mnu_cutTune_Click(); });
    c.setHandler(QStringLiteral("mnu_pasteTune_Click"), [&tree](int) { tree.clipboard.mnu_pasteTune_Click(); });
    c.setHandler(QStringLiteral("mnu_delTune_Click"), [&tree](int index) { tree.trash.mnu_delTune_Click(index); });
    c.setHandler(QStringLiteral("mnu_saveSelTunes_Click"),
                 [&tree](int index) { tree.chosen.mnu_saveSelTunes_Click(index); });
    // This is a free function, so the handler captures nothing.
    c.setHandler(QStringLiteral("mnu_showDoublons_Click"), [](int) { mnu_showDoublons_Click(); });
}

void f_main::mnu_fileTools_Click(int index)
{
    m_tools->mnu_fileTools_Click(index);
}

// A negative page leaves the dialog on the page it opens with. Any other value is cast to
// f_Options::Page and selected before the modal exec.
void f_main::mnu_Options_Click(int page)
{
    f_Options options(*m_optionsHost, this);
    if (page >= 0)
        options.selectPage(f_Options::Page(page));
    options.exec();
}

void f_main::mnu_toExtras_Click(int index)
{
    // Index 1, and any value outside 0 to 4, does nothing. Indices 2 and 4 open the same window,
    // which is told which index asked for it.
    switch (index) {
    case 0:
        showFolderScan();
        break;
    case 2:
    case 4:
        showLiveMidiWindow(index);
        break;
    case 3:
        showTablatureMaker(m_tablatureMaker, *this);
        break;
    default:
        break;
    }
}

void f_main::mnu_shellConsole_Click(int index)
{
    // The global function of the same name is called with :: because the unqualified name would
    // find this member and call itself. On failure, the status's error follows the localised
    // message after a blank line.
    if (const Status started = ::mnu_shellConsole_Click(index); !started)
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<consoleFail>"))
                                         + QStringLiteral("\r\n\r\n") + started.error(),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

void f_main::connectToolbarAndMenus()
{
    // m_mainButtons maps a key to its toolbar action, and the key, not the action, is what reaches
    // the dispatcher.
    for (auto button = m_mainButtons.cbegin(); button != m_mainButtons.cend(); ++button) {
        connect(button.value(), &QAction::triggered, this,
                [this, key = button.key()] { m_commands->tb_main_ButtonClick(key); });
        if (!button.value()->menu())
            continue;
        // A dropdown entry's key is the last colon-separated part of its object name; for example,
        // "tb_edit:ok:validsave" gives "validsave".
        for (QAction *entry : button.value()->menu()->actions())
            connect(entry, &QAction::triggered, this,
                    [this, key = entry->objectName().section(u':', -1)] { m_commands->tb_main_ButtonMenuClick(key); });
    }
    // findChildren searches the whole tree, so items of every submenu are found, while submenu
    // holders and separators are skipped. The full name, including any "(n)" suffix, goes to
    // mnu_Click, and that suffix is how array items carry their index.
    for (QAction *item : menuBar()->findChildren<QAction *>()) {
        const QString name = item->objectName();
        if (name.startsWith(u"mnu_") && !item->menu() && !item->isSeparator())
            connect(item, &QAction::triggered, this, [this, name] { m_commands->mnu_Click(name); });
    }
    // Runs after the actions are built, since it finds them by name.
    setMenuAccelerators(*this);
    // The enabled states are recomputed each time the menu opens, by position in its action list.
    // The order of that list, separators included, must therefore match what
    // HelpMenu::isItemEnabled counts.
    connect(mnu_hlp, &QMenu::aboutToShow, this, [this] {
        for (int index = 0; index < mnu_hlp->actions().size(); ++index)
            mnu_hlp->actions().at(index)->setEnabled(HelpMenu::isItemEnabled(index));
    });
}

void f_main::connectTabsAndHelp()
{
    // currentChanged carries the new index, which ongl_G_Click drops; it reads the index back from
    // the tab widget instead.
    connect(ongl_G, &QTabWidget::currentChanged, this, &f_main::ongl_G_Click);
    for (int index = 0; index < bt_hlp.size(); ++index)
        connect(bt_hlp[index], &QToolButton::clicked, this, [this, index] { bt_hlp_Click(index); });
}

void f_main::connectEnlargers()
{
    // Enlarged, they lie over the other panes, which must not show through.
    for (QWidget *pane : {pic_Mus, static_cast<QWidget *>(tb_edit), pic_Lignes, pic_clavier})
        pane->setAutoFillBackground(true);
    // Replaces the "F11" tooltip given when the button was made.
    bt_editMax->setToolTip(QString::fromLatin1(kEditorMaxKeyText));
    connect(bt_editMax, &QToolButton::clicked, this, &f_main::bt_editMax_Click);
    img_fullScrn->setToolTip(QStringLiteral("F10"));
    // img_fullScrn and img_playerMax are labels, so ClickFilter supplies their click.
    new ClickFilter(img_fullScrn, [this] { img_fullScrn_Click(); });
    img_playerMax->setPixmap(picture(QStringLiteral("midiplay")).pixmap(16, 14));
    // Shown only while the score is full screen: enterFullScreen shows it and leaveFullScreen
    // hides it.
    img_playerMax->hide();
    new ClickFilter(img_playerMax, [this] { img_playerMax_Click(); });
}

// "mnu_ExportFileViaGS" is an array: its PDF item stands for it.
bool f_main::isMenuEnabled(const QString &menuName) const
{
    // Tries the exact name first, then item 0 of an array, so "mnu_ExportFileViaGS" finds
    // "mnu_ExportFileViaGS(0)". A name matching neither counts as disabled.
    const QAction *item = findChild<QAction *>(menuName);
    if (!item)
        item = findChild<QAction *>(menuName + QStringLiteral("(0)"));
    return item && item->isEnabled();
}

void f_main::ongl_G_Click()
{
    // Tabs are told apart by the string stored as their data, not by their position.
    const QString key = ongl_G->tabBar()->tabData(ongl_G->currentIndex()).toString();
    // leftPaneChange decides from the tab key and from whether the editor is unlocked. No result
    // means nothing changes.
    const std::optional<LeftPaneChange> change = leftPaneChange(key, !txt_ABC->isLocked());
    if (!change)
        return;
    if (change->refusedSearch) {
        Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<closeEdBeforeSearch>")),
                                     Prompter::Buttons::Ok, Prompter::Icon::Information);
        // Switching back to the files tab emits currentChanged again, so this method runs once
        // more for that tab.
        ongl_G->setCurrentIndex(tabIndex(QStringLiteral("files")));
        return;
    }
    if (change->selectsRoot)
        SimulerNodeClick(QStringLiteral("abc"));
    using Pane = LeftPaneChange::Pane;
    // Only the shown pane can be enabled, and only when the change allows it; the other two are
    // always disabled.
    QWidget *shown = change->shown == Pane::Search ? pic_search : change->shown == Pane::Reference ? pic_Ref : pic_explor;
    for (QWidget *pane : {pic_explor, pic_search, pic_Ref})
        pane->setEnabled(pane == shown && change->enabled);
    if (!change->takesFocus)
        return;
    if (shown == pic_explor)
        tr_ABC->setFocus();
    else if (shown == pic_Ref)
        txt_Ref->setFocus();
    else
        pic_search->setFocus();
}

void f_main::mnu_hlp_item_Click(int index)
{
    m_helpMenu->mnu_hlp_item_Click(index);
}

// The buttons are made pane by pane in this window's own order: the pane
// that holds one names its topic.
QIcon f_main::helpIcon() const
{
    return bt_hlp.isEmpty() ? QIcon() : bt_hlp.first()->icon();
}

void f_main::bt_hlp_Click(int index)
{
    // value returns null for an index out of range, and a null button matches no pane.
    const QWidget *button = bt_hlp.value(index);
    // A pane's position in this list is the topic number. A button inside pic_Player gives 2, and
    // one outside all six panes gives -1.
    const QList<const QWidget *> panes{pic_drone, pic_search, pic_Player, pic_trash, pic_clavier, pic_Ref};
    const auto pane = std::find_if(panes.cbegin(), panes.cend(),
                                   [button](const QWidget *candidate) { return button && isInside(button, candidate); });
    CommandDispatcher::bt_hlp_Click(pane == panes.cend() ? -1 : int(pane - panes.cbegin()));
}

// In the normal layout the score lies below the editor, never at the top.
bool f_main::isScoreFullScreen() const
{
    // The test reads only the position, so any layout that puts the score at y 0 would be taken
    // for full screen.
    return pic_Mus->y() == 0;
}

// In the normal layout the editor toolbar lies below the player panel.
bool f_main::isEditorMaximised() const
{
    return tb_edit->y() == 0;
}

void f_main::img_fullScrn_Click()
{
    if (isScoreFullScreen())
        leaveFullScreen();
    else
        enterFullScreen();
    // Focus goes back to the score after either change.
    pic_Mus->setFocus();
}

void f_main::enterFullScreen()
{
    const QSize client = centralWidget()->size();
    // pic_Mus covers the whole client area. The scroll bars are then pinned to its bottom and
    // right edges, each keeping its other coordinate.
    pic_Mus->setGeometry(0, 0, client.width(), client.height());
    const int margin = twipsToPixels(kScrollMargin);
    // With a margin of m pixels, a 1000 by 700 client and 16-pixel bars put scr_musH at y 684 - m
    // with a width of 984 - m. scr_musV goes to x 984 - m, with a height of 700 - (tool strip
    // height + 16 + m).
    scr_musH->setGeometry(scr_musH->x(), client.height() - (scr_musH->height() + margin),
                          client.width() - (scr_musV->width() + margin), scr_musH->height());
    scr_musV->setGeometry(client.width() - (scr_musV->width() + margin), scr_musV->y(), scr_musV->width(),
                          client.height() - (lab_MusTools->height() + scr_musH->height() + margin));
    img_fullScrn->move(client.width() - twipsToPixels(kRightButtonInset), img_fullScrn->y());
    img_fullScrn->setPixmap(picture(QStringLiteral("volets")).pixmap(16, 14));
    img_playerMax->show();
    // Raised after the resize so it lies over every other pane; connectEnlargers gave it an opaque
    // background.
    pic_Mus->raise();
    FullScreenZoom zoom = fullScreenZoom(sl_Zoom, scr_musH);
    // The zoom and the scroll position change only when enter returns a view.
    if (const std::optional<FullScreenZoom::View> view = zoom.enter({sl_Zoom->value(), scr_musH->value()})) {
        sl_Zoom->setValue(view->zoom);
        scr_musH->setValue(view->scroll);
    }
}

void f_main::leaveFullScreen()
{
    img_playerMax->hide();
    FullScreenZoom zoom = fullScreenZoom(sl_Zoom, scr_musH);
    // The view is taken from the full-screen values before ResizeWindow puts the panes back, and
    // it is applied after that call.
    const std::optional<FullScreenZoom::View> view = zoom.leave({sl_Zoom->value(), scr_musH->value()});
    ResizeWindow();
    if (view) {
        sl_Zoom->setValue(view->zoom);
        scr_musH->setValue(view->scroll);
    }
}

void f_main::img_playerMax_Click()
{
    // Lifts the player panel over the full-screen score without resizing it. Its button stays
    // hidden until the next enterFullScreen shows it again.
    pic_Player->raise();
    img_playerMax->hide();
}

void f_main::bt_editMax_Click()
{
    // Focus moves first, so the editor has it in either layout.
    txt_ABC->setFocus();
    if (isEditorMaximised())
        ResizeWindow();
    else
        maximiseEditor();
}

// In edit mode the keyboard panel stays along the bottom; the layout pass
// is not run.
void f_main::maximiseEditor()
{
    const QSize client = centralWidget()->size();
    // isHidden is used rather than isVisible, so the answer does not depend on the window being
    // shown yet. A keyboard panel that is not hidden is taken to mean edit mode.
    const bool editing = !pic_clavier->isHidden();
    tb_edit->setGeometry(0, 0, client.width(), tb_edit->height());
    const int textTop = tb_edit->height();
    const int keyboardHeight = editing ? pic_clavier->height() : 0;
    // With a 900 by 600 client, a 30-pixel toolbar and a 150-pixel keyboard, the gutter and editor
    // get 420 pixels from y 30, and the keyboard starts at y 450.
    const int textHeight = client.height() - textTop - keyboardHeight;
    pic_Lignes->setGeometry(0, textTop, pic_Lignes->width(), textHeight);
    txt_ABC->setGeometry(pic_Lignes->width(), textTop, client.width() - pic_Lignes->width(), textHeight);
    bt_editMax->move(tb_edit->width() - twipsToPixels(kRightButtonInset), bt_editMax->y());
    bt_editMax->setIcon(picture(QStringLiteral("volets")));
    // The order of the raises sets the stacking: toolbar first, then keyboard, then gutter and
    // editor last, so those two end on top.
    tb_edit->raise();
    if (editing) {
        pic_clavier->setGeometry(0, client.height() - keyboardHeight, client.width(), keyboardHeight);
        // The tool strip is widened to the keyboard panel's new width.
        tb_editTools->resize(pic_clavier->width(), tb_editTools->height());
        pic_clavier->raise();
    }
    pic_Lignes->raise();
    txt_ABC->raise();
}

// The layout pass puts every pane back: the enlargers offer to enlarge again.
void f_main::showEnlargePictures()
{
    // Both enlargers use one icon: the editor button takes it whole, and the score's label takes a
    // 16 by 14 pixmap.
    const QIcon enlarge = picture(QStringLiteral("fullscr"));
    bt_editMax->setIcon(enlarge);
    img_fullScrn->setPixmap(enlarge.pixmap(16, 14));
}

void f_main::closeEvent(QCloseEvent *event)
{
    // Close requests that arrive while the shutdown sequence runs, for example from its prompts,
    // are refused.
    if (m_unloading) {
        event->ignore();
        return;
    }
    // Without the settings object the shutdown sequence cannot be built, so the window closes at
    // once.
    if (!gIni) {
        event->accept();
        return;
    }
    m_unloading = true;
    MainShutdownHost host(*this);
    ShutdownSequence shutdown(*m_library, *gIni, host, Prompter::instance(), gDirUser);
    const bool ends = shutdown.Form_Unload();
    // The flag is reset before the result is acted on, so a refused shutdown can be tried again
    // later.
    m_unloading = false;
    if (!ends) {
        event->ignore();
        return;
    }
    event->accept();
    // Windows of their own (a recovered tune) do not keep the run going.
    QCoreApplication::exit(0);
}

#pragma once

#include "core/result.h"
#include "library/fileopener.h"
#include "library/libraryobserver.h"
#include "library/opencommandhooks.h"
#include "library/openfilecommand.h"
#include "mainwindow/picturelists.h"
#include "mainwindow/splittersettings.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

enum class SiteMode;
class AbcEditor;
class CommandDispatcher;
class HelpMenu;
class MainShortcuts;
class CurseurH;
class EditModeController;
class EditorTools;
class ExportCommands;
class ExportDialogs;
class GhostscriptExport;
class Library;
class LibraryModel;
class LibraryOpenTarget;
class LibraryTreeView;
class LineGutter;
class MainEditHost;
class MainOptionsHost;
class MainToolsHost;
class MainExportHost;
class ProgressPanel;
class MainPlaySource;
class DroneController;
class FilePlayer;
class ListPlayer;
class KeyboardController;
class MidiOut;
class f_extract;
class f_metro;
class f_mktabs;
class f_scanrep;
class f_tempo;
class MidiSaveDialog;
class MidiTransport;
class PlayerController;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class ReferencePane;
class RecentFiles;
class RegExp;
class DuplicateNumbers;
class MainSearchHost;
class SearchPanel;
class TextProgressBar;
class SetMaker;
class TuneListController;
class MainTuneSource;
class ScoreController;
class ScoreView;
class TuneImport;
class SplitterHandle;
class ToolsController;
struct LangTarget;
class fp_inser;
struct MainFileCommands;
struct NodeSelection;
struct MainTreeCommands;
struct TrashPanelContent;

// The main window: the library and search on the left, player, editor and
// score on the right. Positions inside it are reckoned in twips, as the
// settings file stores them.
class f_main : public QMainWindow, public LibraryObserver, public OpenCommandHooks
{
    Q_OBJECT

public:
    // Builds the whole window (Form_Load); the splash, when given, is closed
    // at the end whatever happens.
    explicit f_main(QWidget *splash = nullptr, QWidget *parent = nullptr);
    ~f_main() override;

    // Puts the language into effect on every text of the window; the help
    // of the whole program follows the name: French for exactly "Francais".
    void LoadLang(const QString &fichLang);
    // Places every pane from the window's size and the three splitters.
    void ResizeWindow();
    // Moves the dragged splitter to where it was let go and lays the window
    // out again.
    void DragDropResize(const QWidget *source, const QPoint &globalPos);
    // Where the splitters stand, in twips, for shut-down to store.
    Splitters splitters() const;
    // Labels keys 48 to 95 with the ABC names and keeps the Latin names.
    void RemplirNotesClavier(const QStringList &tessABC, const QStringList &tessLat);

    // Opens an ABC file into the library; the trash file with isPoubelle.
    // Returns the file node's key, or empty when nothing was opened (the
    // user has been told why).
    QString FichierOuvrir(const QString &fich, bool isPoubelle, bool shuntAskAlias, bool isReadOnly);
    // A file handed over by a later start of the program: restores a
    // minimised window, opens an existing regular file (read-only when it
    // cannot be written), selects it and marks its duplicate numbers. While
    // an edit is in progress the file is only opened, and the status bar
    // says so. Anything else is ignored.
    void ReceiveHandOff(const QString &path);
    // Puts the path first in the recent-files menu.
    void RecentAjouter(const QString &path);
    void mnu_openFile_Click();
    // The open command after its dialog: opens the file and selects it.
    void openChosenFile(const ChosenFile &chosen);
    void mnu_openDir_Click();
    // The groups window, browsing the groups.
    void mnu_openGrp_Click();

    // What the open commands ask of the window.
    QString firstTuneKey(const QString &fileKey) const override;
    // Selects and reveals node key in the tree, then shows it (NodeClick).
    void SimulerNodeClick(const QString &key) override;
    int ShowDoublonsX(const QString &fileKey, bool flagImpose) override;

    // Every open file that has a path.
    QList<OpenTarget::OpenFile> openFiles() const;
    // While several files open as one task (the files of the last run), the
    // progress band stays up and counts them: "File n of m: name".
    void startFileSeries(int count);
    void showFileOfSeries(int number, const QString &path);
    void endFileSeries();

    // What the library tells the window while it works.
    void setProgressVisible(bool visible) override;
    void setProgressCaption(const QString &caption) override;
    void setProgressMaximum(int maximum) override;
    void setProgressValue(int value) override;
    void setSaveAllEnabled(bool enabled) override;
    void tunesRebuilt(const TuneKeyChanges &changes) override;

    const PictureLists &pictures() const { return m_pictures; }
    // A toolbar button by the design's key.
    QAction *mainButton(const QString &key) const { return m_mainButtons.value(key); }
    QAction *editButton(const QString &key) const { return m_editButtons.value(key); }
    Library &library() const { return *m_library; }
    // The MIDI player of the player panel.
    PlayerController &player() const { return *m_player; }
    // Plays the tunes of the current file in turn (mnu_PlayFile_Click).
    FilePlayer &filePlayer() const { return *m_filePlayer; }
    // Turns a tune key, a file key or ABC text into MIDI files, asking
    // where when outFile is empty; returns abc2midi's messages.
    QString ExportToMidi(const QString &source, const QString &outFile);
    void mnu_exportTuneVersMidi_Click();
    void mnu_exportFichVersMIDI_Click();
    // Chooses a MIDI file and plays it as it is.
    void mnu_midiExt_Click();
    // Stops, then plays the previous (0) or next (1) tune of the file.
    void bt_playNextPrev_Click(int index);
    void bt_playLst_Click();
    // The drone generator and the on-screen keyboard.
    DroneController &drone() const { return *m_drone; }
    KeyboardController &keyboard() const { return *m_keyboard; }
    // 2 shows the tap-tempo meter, 4 the metronome; each opens once.
    void showLiveMidiWindow(int index);
    RegExp *regColor() const { return m_regColor.get(); }
    RegExp *regSearch() const { return m_regSearch.get(); }
    RegExp *regFind() const { return m_regFind.get(); }

    // Shows node kClic: current keys, editor text, trash panel, commands.
    void NodeClick(const QString &kClic);
    // The tree's node-click event: showing runs on mouse-down instead.
    void tr_ABC_NodeClick() {}
    void SetFlagModifFile(const QString &kFile);
    // Rebuilds file kFile from strFile in place; kFile gets the new key.
    bool SwapStringFile(const QString &strFile, QString &kFile);
    // True, after warning the user, when a file at fich is open already.
    bool IsOpenFile(const QString &fich) const;
    // Save (index 0) or Save As (1) of file kFile; true when it was written.
    bool FichierEnregistrer(const QString &kFile, int index);
    // The recent files, kept in [Recents] R0 to R3 between runs.
    RecentFiles &recentFiles() const;
    // A choice in the trash panel's list of open files.
    void lst_fichOuverts_Click();
    // The trash panel's restore, delete-for-good and empty buttons.
    void bt_Rest_Click();
    void bt_supprTunePoubelle_Click();
    void bt_emptyTrash_Click();

    // Editing: edit mode, editor tools, reference pane, AutoText
    // F5: enters edit mode, or validates the edit.
    void editOrValidate();
    // Esc: cancels the edit (asking when the text changed).
    void cancelEdit();
    // A tune or a file header is being edited: the editor is unlocked.
    bool isEditMode() const;
    // Ends an edit without a question, as a confirmed shut-down does: the
    // library keeps its text, the recovery file goes.
    void discardEdit();
    // The edit toolbar's buttons: "abcedit", "ok", "cancel", "domodel".
    void tb_edit_ButtonClick(const QString &key);
    // The validate button's items "validsave" and "validsavequit".
    void tb_edit_ButtonMenuClick(const QString &key);
    // 0 a new tune in the current file, edited at once; 1 a new set; 2 a
    // new file; 3 a new group in the groups window.
    void mnu_doNew_Click(int index);
    // Shows the AutoText window for the editor.
    void mnu_inserAuto_Click();
    void bt_findInRefs_Click();
    // Help on the ABC element at the editor's caret.
    void SeeABCcontextHlp();
    EditModeController &editMode() const { return *m_editMode; }
    // The editor's keys and tools; also builds the caret line or selection as a tune.
    EditorTools &editorTools() const { return *m_editorTools; }
    QLabel *lab_numLigne = nullptr;

    // Frame
    QToolBar *tb_main = nullptr;
    QStatusBar *stBar = nullptr;
    QLabel *stBarVersion = nullptr;  // panel "kversion"
    QLabel *stBarFile = nullptr;     // panel "kfich"
    QLabel *stBarTree = nullptr;     // panel "ktree"
    QFrame *pic_Progress = nullptr;
    QLabel *lab_Progress = nullptr;
    TextProgressBar *ProgB = nullptr;
    QFrame *pic_Warning = nullptr;
    QList<QLabel *> lab_warningEdit;
    SplitterHandle *lab_dragV = nullptr;
    SplitterHandle *lab_dragHD = nullptr;
    SplitterHandle *lab_dragHG = nullptr;
    QList<QToolButton *> bt_hlp;

    // Menus
    QMenu *mnu_Fichier = nullptr, *mnu_New = nullptr, *mnu_Morceau = nullptr, *mnu_lst = nullptr;
    QMenu *mnu_Import = nullptr, *mnu_Outils = nullptr, *mnu_extras = nullptr, *mnu_hlp = nullptr;
    QMenu *mnu_saveTunesFltr = nullptr, *mnu_playTunes = nullptr, *mnu_ExportFile = nullptr;
    QMenu *mnu_exportTune = nullptr, *mnu_lstExport = nullptr;
    QAction *mnu_Options = nullptr;
    QList<QAction *> mnu_save, mnu_doNew, mnu_fileTools, mnu_Recents;
    QMenu *pop_ABC = nullptr;

    // Left column: tab strip and its three pages
    QTabWidget *ongl_G = nullptr;
    QWidget *pic_explor = nullptr;
    LibraryTreeView *tr_ABC = nullptr;
    QLabel *tb_lstSet = nullptr;
    QTreeWidget *lst_set = nullptr;
    QToolButton *bt_playLst = nullptr;

    QWidget *pic_search = nullptr;
    QWidget *pic_pattern = nullptr;
    QWidget *fr_pattern = nullptr;
    QScrollBar *scr_patternH = nullptr, *scr_patternV = nullptr;
    QList<QLabel *> lab_chp;
    QList<QLineEdit *> txt_Chp;
    QList<QLabel *> lab_ChpDescr;
    QLineEdit *txt_mus = nullptr, *txt_anywhere = nullptr;
    QLabel *lab_ttrFilter = nullptr, *lab_fields = nullptr, *lab_melodyFragment = nullptr;
    QLabel *lab_anywhere = nullptr, *lab_infoFind = nullptr;
    QPushButton *bt_Search = nullptr, *bt_SupprFltr = nullptr, *bt_memMask = nullptr;
    QPushButton *bt_mskClear = nullptr, *bt_delMask = nullptr;
    QCheckBox *chk_invSearch = nullptr, *chk_noCaseSens = nullptr, *chk_startOnly = nullptr;
    QComboBox *lst_domaineFind = nullptr, *lst_resFind = nullptr, *lst_Msk = nullptr;

    QWidget *pic_Ref = nullptr;
    QList<QRadioButton *> opt_abc;
    QPlainTextEdit *txt_Ref = nullptr;
    QLineEdit *txt_findInRefs = nullptr;
    QToolButton *bt_findInRefs = nullptr, *bt_ABChlp = nullptr;
    QLabel *Label2 = nullptr;

    // Right column: player, drone and mixer
    QWidget *pic_Player = nullptr;
    QList<QToolButton *> bt_Midi, bt_playNextPrev;
    QList<QLabel *> lab_player;
    QList<QSlider *> scr_Midi;
    QList<QLineEdit *> txt_midi;
    QSlider *scr_Progr = nullptr;
    QCheckBox *chk_Loop = nullptr, *chk_noChords = nullptr, *chk_noGrace = nullptr;
    QCheckBox *chk_noRepeats = nullptr, *chk_keepDelay = nullptr, *chk_seeDrone = nullptr;
    QCheckBox *chk_seeMix = nullptr;
    QComboBox *lst_GMplayer = nullptr;
    QToolButton *bt_gmDef = nullptr;
    QLineEdit *txt_pitchMain = nullptr;
    QSpinBox *upd_pitchMain = nullptr;
    QLabel *lab_delay = nullptr;
    QSpinBox *ud_Delay = nullptr;
    QLabel *lab_tunePlay = nullptr;
    QLabel *img_midiExt = nullptr;
    QLabel *lab_ttr = nullptr;

    QWidget *pic_drone = nullptr;
    QList<QLabel *> lab_drone;
    QCheckBox *chk_Bourdon = nullptr, *chk_linkDrone = nullptr, *chk_pitch = nullptr;
    QList<QCheckBox *> chk_drone;
    QList<QComboBox *> lst_droneNote, lst_GMdrone;
    QList<CurseurH *> scr_drone;
    QComboBox *lst_droneNames = nullptr;
    QPushButton *bt_memDrone = nullptr, *bt_delDrone = nullptr;
    QLineEdit *txt_pitchDrone = nullptr;
    QSpinBox *upd_pitchDrone = nullptr;
    QLabel *Label1 = nullptr;
    QSlider *sl_droneVol = nullptr;
    QLabel *img_drone = nullptr;

    QWidget *pic_Mix = nullptr;
    QLabel *lab_voiceMixer = nullptr;
    QList<CurseurH *> scr_Mix;
    QList<QLabel *> lab_mix;

    // Right column: editor, keyboard and score
    QToolBar *tb_edit = nullptr;
    QToolButton *bt_editMax = nullptr;
    QWidget *pic_Lignes = nullptr;
    AbcEditor *txt_ABC = nullptr;
    QWidget *pic_clavier = nullptr;
    QLabel *tb_editTools = nullptr;
    QList<QLabel *> Tch;  // keys 48 to 95: Tch[note - 48]
    QStringList TchLatin;  // the Latin name each key shows while it sounds
    QList<QPushButton *> bt_edit, bt_editProgr, bt_comment, bt_winVol;
    QPushButton *bt_undo = nullptr, *bt_tuneTools = nullptr;
    QList<QCheckBox *> chk_OneLine;
    QCheckBox *chk_wrap = nullptr, *chk_writeNote = nullptr, *chk_armure = nullptr;
    QCheckBox *chk_seeClav = nullptr;
    QComboBox *lst_Mdl = nullptr, *lst_armure = nullptr;
    QLabel *lab_noteLat = nullptr;

    QWidget *pic_Mus = nullptr;
    QLabel *lab_MusTools = nullptr;
    QLabel *img_Mus = nullptr;
    QScrollBar *scr_musH = nullptr, *scr_musV = nullptr;
    QSlider *sl_Zoom = nullptr;
    QLineEdit *txt_page = nullptr;
    QSpinBox *upd_page = nullptr;
    QCheckBox *chk_tabs = nullptr, *chk_cyril = nullptr, *chk_pauseScore = nullptr;
    QComboBox *lst_Tabs = nullptr;
    QPushButton *bt_seeScore = nullptr;
    QLabel *img_fullScrn = nullptr, *img_playerMax = nullptr;

    QWidget *pic_trash = nullptr;
    QLabel *lab_tuneInTrash = nullptr, *lab_Close = nullptr;
    QPushButton *bt_Rest = nullptr, *bt_supprTunePoubelle = nullptr, *bt_emptyTrash = nullptr;
    QList<QRadioButton *> opt_Rest;
    QLabel *lab_Morceau = nullptr, *lab_fichOrig = nullptr, *lab_Suppr = nullptr;
    QComboBox *lst_fichOuverts = nullptr;
    QString trashPanelTune;  // key of the trash tune the panel shows

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Construction stages, in order.
    Status Form_Load();
    Status loadFrameSettings();
    void loadPictureLists();
    void setFramePictures();
    void setInitialStates();
    void fillTemplatesAndRecents();
    void createLibraryRoot();
    void loadAutoText();
    void setUpKeyboardAndDrone();
    void createSearchRows();
    void createMixerRows();
    void fillMasksPresetsAndScoreMode();
    void selectInstrumentsAndTablature();
    void createPlayer();
    void connectPlayerCommands();
    void createDroneAndKeyboard();
    void typePlayedNote(const QString &note);
    void placePanesAndEditor();
    void wireEditing();
    void finishLoad();

    // Parts of the stages
    void applyWindowPlacement();
    void setEditorFont();
    void createExpressions();

    // Layout
    PaneLayoutInput layoutInput() const;
    Splitters wantedSplitters() const;
    int leftColumnMinimum() const;
    int rightColumnMinimum() const;
    // The smallest window at which every pane shows its controls.
    void updateMinimumSize();
    QMargins tabClientMargins() const;
    void applyLayout(const PaneLayout &layout);
    void placeTrashPanel();

    // Widgets of the design, before any stage runs
    void createWidgets();
    void createMenus();
    void createFileMenu();
    void createTuneMenus();
    void createOtherMenus();
    void createToolbars();
    void createStatusBar();
    void createLeftColumn();
    void createExplorerPage();
    void createSearchPage();
    void createSearchControls(QWidget *page);
    void createReferencePage();
    void createReferenceChoices();
    void createPlayerPanel();
    void createDronePanel();
    void createMixerPanel();
    void createEditorPanes();
    void createTemplateList();
    void createKeyboardPanel();
    void createEditTools();
    void createScorePane();
    void createTrashPanel();
    // The tab of ongl_G with the design's key ("files", "search", "ref").
    int tabIndex(const QString &key) const;
    void createSplitters();

    // A new member of bt_hlp.
    QToolButton *addHelpButton(QWidget *parent);
    QAction *addMenuItem(QMenu *menu, const QString &name, const QString &designText);
    void addItemArray(QMenu *menu, const QString &name, const QStringList &designTexts);
    QAction *addToolButton(QToolBar *bar, QHash<QString, QAction *> &buttons, const QString &toolbarName,
                           const QString &key, const QStringList &menuKeys = {});
    void setMenuPictures();
    void setPlayerPictures();

    // Language texts
    QObject *langTarget(const QString &target) const;
    void applyLangTarget(const LangTarget &target, const QString &text);
    void fillSearchChoiceLists();
    void fillInstrumentList(QComboBox *list);
    void copyToolTips();

    // Selection and file commands
    void createLibraryCommands();
    void createSelectionControls();
    void connectSelection();
    void wireFileCommands();
    void applySelection(const NodeSelection &selection);
    void showInEditor(const NodeSelection &selection);
    void insertFileInformation(const NodeSelection &selection);
    void showTrashPanel(const TrashPanelContent &panel);
    void applyCommandStates(const NodeSelection &selection);
    void mnu_Recents_Click(int index);
    void openRecentFile(const QString &path, bool isReadOnly);
    // The groups window, modal; withNewGroup: in edit mode, naming a new group.
    void showGroupsWindow(bool withNewGroup);
    void createTreeCommands();

    // Editing
    void createLineColumnLabel();
    void hideEditModeControls();
    void connectEditButtons();
    void connectEditorTools();
    void connectReferencePane();

    // Handlers that construction runs as a user's choice would.
    void lst_Tabs_Click();
    void chk_seeClav_Click();

    // The model goes before the library whose store it follows.
    std::unique_ptr<Library> m_library;
    std::unique_ptr<LibraryModel> m_libraryModel;
    std::unique_ptr<ProgressPanel> m_progressPanel;
    std::unique_ptr<LibraryOpenTarget> m_openTarget;
    std::unique_ptr<FileOpener> m_opener;
    PictureLists m_pictures;
    QHash<QString, QAction *> m_mainButtons;
    QHash<QString, QAction *> m_editButtons;
    QPointer<QWidget> m_splash;
    std::unique_ptr<RegExp> m_regColor, m_regSearch, m_regFind;
    // The player goes before the transport.
    std::unique_ptr<MidiTransport> m_transport;
    std::unique_ptr<MainPlaySource> m_playSource;
    std::unique_ptr<PlayerController> m_player;
    std::unique_ptr<FilePlayer> m_filePlayer;
    std::unique_ptr<MidiSaveDialog> m_midiSaveDialog;
    // The drone and the keyboard go before the outputs they send to.
    std::unique_ptr<MidiOut> m_droneOutput;
    std::unique_ptr<MidiOut> m_keyboardOutput;
    std::unique_ptr<DroneController> m_drone;
    std::unique_ptr<KeyboardController> m_keyboard;
    QPointer<f_tempo> m_tempoWindow;
    QPointer<f_metro> m_metroWindow;
    QPointer<f_mktabs> m_tablatureMaker;
    fp_inser *m_autoText = nullptr;  // hidden, holding the AutoText table for the whole run
    ReferencePane *m_referencePane = nullptr;
    std::unique_ptr<MainFileCommands> m_files;
    std::unique_ptr<MainTreeCommands> m_tree;
    bool m_loaded = false;
    // Holders laid out by rows: the search page's controls above its
    // pattern, the reference page's version choices above its text.
    QWidget *m_searchControls = nullptr;
    QWidget *m_referenceChoices = nullptr;
    // Read at construction; the positions follow once the window's size is
    // known, at the first layout pass.
    StoredSplitters m_storedSplitters;
    // Where the layout placed the splitters, and where the user wants them:
    // the two differ while the window is too small for the wanted places.
    std::optional<Splitters> m_splitters;
    std::optional<Splitters> m_wantedSplitters;
    // Editing: the host goes before the controller that uses it.
    LineGutter *m_lineGutter = nullptr;
    std::unique_ptr<MainEditHost> m_editHost;
    std::unique_ptr<EditModeController> m_editMode;
    EditorTools *m_editorTools = nullptr;

    // Score view
public:
    // Draws a short text into the score pane (progress and failure texts).
    void AfficherMessage(const QString &text);
    // Renders the page in the page box now, in manual mode too (Ctrl+R).
    void bt_seeScore_Click();
    ScoreController &score() const { return *m_score; }

private:
    void createScoreView();
    void connectScoreControls();
    void chk_pauseScore_Click();
    void chk_OneLine_Click(bool ticked);
    void chk_tabs_Click(bool ticked);
    void chk_cyril_Click(bool ticked);
    void showScoreMode(bool manual);
    // The controller goes before the pane and the source it reads.
    std::unique_ptr<MainTuneSource> m_tuneSource;
    std::unique_ptr<ScoreView> m_scorePane;
    std::unique_ptr<ScoreController> m_score;

    // Exports and printouts
public:
    // Prints ABC text: a tune key, a file key or the text itself.
    void PrintAbc(const QString &kOrAbc);
    ExportCommands &exports() const { return *m_exportCommands; }

private:
    friend class MainExportHost;
    void createExports();
    // The commands go before the export and the host they use.
    std::unique_ptr<MainExportHost> m_exportHost;
    std::unique_ptr<ExportDialogs> m_exportDialogs;
    std::unique_ptr<GhostscriptExport> m_export;
    std::unique_ptr<ExportCommands> m_exportCommands;

    // Behaviour: shortcuts, dispatch, shut-down, help menu, enlarged panes
public:
    // The score pane over the whole client area and back (F10).
    void img_fullScrn_Click();
    // The player panel over the full-screen score.
    void img_playerMax_Click();
    // The editor over the whole client area and back (Ctrl+W).
    void bt_editMax_Click();
    bool isScoreFullScreen() const;
    bool isEditorMaximised() const;
    // Shows the pane of the selected tab of ongl_G.
    void ongl_G_Click();
    void mnu_hlp_item_Click(int index);
    // Opens the help topic of the pane that holds help button bt_hlp(index).
    void bt_hlp_Click(int index);
    // The help buttons' picture, for the windows the main window opens.
    QIcon helpIcon() const;
    // Every toolbar button, button menu and menu item runs its handler here.
    CommandDispatcher &commands() const { return *m_commands; }
    // The tools window: 0 in file mode, 1 in tune mode.
    void mnu_fileTools_Click(int index);
    ToolsController &tools() const { return *m_tools; }
    // The extras menu's windows and its consoles of the ABC programs.
    void mnu_toExtras_Click(int index);
    void mnu_shellConsole_Click(int index);
    // The options window, modal, on a page of f_Options (-1: the first).
    void mnu_Options_Click(int page);

protected:
    // Form_Unload: the window closes, and the run ends, only when it agrees.
    void closeEvent(QCloseEvent *event) override;

private:
    friend class MainShutdownHost;
    friend class MainOptionsHost;
    void connectBehaviour();
    void registerCommandHandlers();
    void registerFileHandlers();
    void registerTuneHandlers();
    void connectToolbarAndMenus();
    void connectTabsAndHelp();
    void connectEnlargers();
    bool isMenuEnabled(const QString &menuName) const;
    void showEnlargePictures();
    void maximiseEditor();
    void enterFullScreen();
    void leaveFullScreen();
    std::unique_ptr<CommandDispatcher> m_commands;
    std::unique_ptr<MainShortcuts> m_shortcutHandlers;
    std::unique_ptr<HelpMenu> m_helpMenu;
    std::unique_ptr<MainToolsHost> m_toolsHost;
    std::unique_ptr<ToolsController> m_tools;
    std::unique_ptr<MainOptionsHost> m_optionsHost;
    bool m_unloading = false;

    // Publishing: mail, downloads, imports
public:
    // Sends a tune list's ABC text, a tune key or a saved file's key as the
    // one attachment of a mail; returns when the mail window has closed.
    void SendByMail(const QString &kOrAbc);
    // Item 0 of the file, tune and tune-list export menus sends by mail,
    // item 2 opens the web site maker.
    void mnu_fileExportNet_Click(int index);
    void mnu_tuneExportNet_Click(int index);
    void mnu_lstExportNet_Click(int index);
    // The web site maker on the current tune, the current file or the tune
    // list, modal.
    void showHtmlMaker(SiteMode mode);
    // The download window with the web favourites.
    void mnu_openUrl_Click();
    // 0 plays the clipboard's text, 1 adds its tunes to the current file.
    void mnu_impClipboard_Click(int index);
    // A MIDI file made ABC by midi2abc, added to the current file.
    void mnu_impMidi_Click();
    TuneImport &imports() const { return *m_imports; }

private:
    void createPublishing();
    void playClipboard();
    std::unique_ptr<TuneImport> m_imports;
    // Search, tune lists and groups
public:
    TuneListController &tuneList() const { return *m_tuneList; }
    SearchPanel &searchPanel() const { return *m_searchPanel; }
    // The field extraction window, modeless; it opens once.
    void mnu_extract_Click();
    // The folder scan window, modeless; it opens once.
    void showFolderScan();

private:
    friend class MainSearchHost;
    // Where a window of the search subsystem opens: the main window's top
    // left corner moved right by the tab strip's width and offsetTwips, and
    // down by 500 twips.
    QPoint besideLeftTabs(int offsetTwips) const;
    void createSearch();
    void registerSearchHandlers();
    void registerListExportHandlers();
    // Runs command on the tune list's text; a text that cannot be built is
    // reported instead.
    void withListText(const std::function<void(const QString &listText)> &command);
    // The host goes before the controllers that use it.
    std::unique_ptr<MainSearchHost> m_searchHost;
    std::unique_ptr<DuplicateNumbers> m_duplicates;
    std::unique_ptr<SetMaker> m_sets;
    std::unique_ptr<TuneListController> m_tuneList;
    std::unique_ptr<ListPlayer> m_listPlayer;
    std::unique_ptr<SearchPanel> m_searchPanel;
    QPointer<f_extract> m_extractWindow;
    QPointer<f_scanrep> m_scanWindow;
};

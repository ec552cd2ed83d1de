// Construction stages that read the settings and the working folders.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/newfilename.h"
#include "app/numbersettings.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/toolsettings.h"
#include "app/userlists.h"
#include "controls/controlfactory.h"
#include "controls/curseurh.h"
#include "editor/abceditor.h"
#include "editor/fp_inser.h"
#include "library/library.h"
#include "library/recentfiles.h"
#include "mainwindow/framesettings.h"
#include "mainwindow/keyboardkey.h"
#include "mainwindow/keyboardlayout.h"
#include "mainwindow/searchrowlayout.h"
#include "mainwindow/splitterhandle.h"
#include "mainwindow/twipsgeometry.h"
#include "platform/regexp.h"
#include "platform/specialfolders.h"
#include "player/keyboardnames.h"
#include "score/scorecontroller.h"
#include "score/tablatures.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>

#include <algorithm>

namespace {

// Builds the main window's starting state in stages: the settings file gIni and the user data
// folder gDirUser feed the global tool settings, the window's placement and the lists filled from
// the user folders. The on-screen keyboard keys, the search rows and the mixer rows are made at
// run time by copying model controls that already exist at the front of their lists.
// loadFrameSettings has to come first: it returns a failure when gIni is missing or a working
// folder cannot be made, and the later stages read gIni and those folders without checking.
// placePanesAndEditor measures Tch[0] and the last search row, so it relies on
// setUpKeyboardAndDrone and createSearchRows having run.
const QString kEditeur = QStringLiteral("Editeur");

// The pattern that colours the editor: field lines, bar lines and repeats,
// decorations, bracketed fields and chords, grace notes, quoted texts,
// tuplets, directives, line continuations and comments, tried in this order.
const QString kColouringPattern = QStringLiteral(
    R"(^[a-zA-Z]:.*$|\[1|\[2|\|1|:\|2|::|:\|\|:|:\|:|\|:|:\||\[\||\|\]|\||~|\[\D.*?\]|{.*?}|".*?"|\([2-8]|^%%.*$|\\$|%.*$)");

// Reads one key of a section from gIni; it does not test gIni for null, so callers rely on
// loadFrameSettings having found it.
QString setting(const QString &section, const QString &key, const QString &defaultValue)
{
    return gIni->getValue(section, key, defaultValue);
}

// A path under the user data folder: gDirUser "/data" with "tmpl" gives "/data/user/tmpl", one of
// the folders ensureWorkingFolders makes.
QString userFolder(const QString &name)
{
    return gDirUser + QStringLiteral("/user/") + name;
}

// The primary screen's size in twips, from which readWindowPlacement takes its default window
// size.
QSize screenTwips()
{
    const QSize pixels = QGuiApplication::primaryScreen()->size();
    return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

// Keeps the index between -1 and the last row: in a 5-row list, 7 selects row 4 and -3 clears the
// selection. On an empty list the upper end is also -1, so nothing is selected.
void selectEntry(QComboBox *list, int index)
{
    list->setCurrentIndex(std::clamp(index, -1, list->count() - 1));
}

} // namespace

// Returns the first failure and stops there; on success it has set the caption, the tool settings,
// the creator line, the blank score image and the default tempo.
Status f_main::loadFrameSettings()
{
    // With no settings file none of the reads below can work, so the caller gets a failure.
    if (!gIni)
        return Failure{QStringLiteral("No settings file is open.")};
    const QString caption = QStringLiteral("Fiddlecrest " FIDDLECREST_VERSION);
    stBarVersion->setText(caption);
    setWindowTitle(caption);
    // The working folders must exist before any later stage lists or writes files in them; a
    // folder that cannot be made ends the load with that folder's message.
    if (Status folders = ensureWorkingFolders(gDirUser); !folders)
        return folders;
    // dirDef is written only when it is absent or empty, so a folder the user already chose is
    // kept.
    if (setting(QStringLiteral("General"), QStringLiteral("dirDef"), QString()).isEmpty())
        gIni->writeValue(QStringLiteral("General"), QStringLiteral("dirDef"), GetSpecialFolderPath(5));
    gLastExportDir.clear();
    applyWindowPlacement();
    // The creator line carries today's date in the system's short date format.
    gCreatorLine = creatorLine(QDate::currentDate());

    // The tool settings are read once into a value and then copied field by field into the globals
    // that other code reads.
    const ToolSettings tools = readToolSettings(*gIni);
    gToolAbc2midi = tools.abc2midi;
    gCmdAbc2midi = tools.cmdAbc2midi;
    gToolAbcm2ps = tools.abcm2ps;
    gCmdAbcm2ps = tools.cmdAbcm2ps;
    gLocAbcm2ps = tools.locAbcm2ps;
    gToolAbc2abc = tools.abc2abc;
    gCmdAbc2abc = tools.cmdAbc2abc;
    gToolMidi2abc = tools.midi2abc;
    gCmdMidi2abc = tools.cmdMidi2abc;
    gFmtFile = tools.fmtFile;
    gBlankScore = QImage(resourcePath(QStringLiteral("img/blank_std.png")));
    gTempoDef = readTempoDef(*gIni);
    return {};
}

// The stored placement is in twips and is converted to pixels for move and resize. The maximised
// flag is added to the current window state, so the other state bits are kept. The splitter texts
// are only stored here.
void f_main::applyWindowPlacement()
{
    const WindowPlacement placement = readWindowPlacement(*gIni, screenTwips());
    move(twipsToPixels(placement.left), twipsToPixels(placement.top));
    resize(twipsToPixels(placement.width), twipsToPixels(placement.height));
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    m_storedSplitters = placement.splitters;
}

// Recents are read as R0, R1 and so on, one per recent-files menu entry. A missing key gives an
// empty string, so the list always has as many entries as the menu.
void f_main::fillTemplatesAndRecents()
{
    lst_Mdl->addItems(UserLists::templateNames(userFolder(QStringLiteral("tmpl"))));
    lst_Mdl->setCurrentIndex(0);
    QStringList recents;
    for (int i = 0; i < mnu_Recents.size(); ++i)
        recents.append(setting(QStringLiteral("Recents"), QStringLiteral("R%1").arg(i), QString()));
    recentFiles().setEntries(recents);
}

// The root "abc" and the trash "_file0" with its two groups, filled from
// the trash file when there is one; it is opened like every file. A trash
// file that cannot be read is told and leaves the trash empty;
// construction goes on.
void f_main::createLibraryRoot()
{
    const QString trashPath = gDirUser + QStringLiteral("/trash");
    const bool hasTrashFile = QFileInfo::exists(trashPath);
    // With a trash file, the trash starts empty and is filled by opening that file below; without
    // one, the trash is created with trashPath.
    const Status created =
        hasTrashFile ? m_library->createRootAndEmptyTrash() : m_library->createRootAndTrash(trashPath);
    if (!created) {
        Prompter::instance().message(created.error(), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    if (hasTrashFile)
        FichierOuvrir(trashPath, true, false, false);
}

void f_main::loadAutoText()
{
    // The insertion helper gets the window as its parent, so it is deleted along with the window.
    m_autoText = new fp_inser(this);
    m_autoText->Lire_insAuto();
}

void f_main::setUpKeyboardAndDrone()
{
    // Key rectangles are laid out from the edit toolbar's height in twips and are indexed from
    // kFirstNote.
    const QList<QRect> rects = KeyboardLayout::keyRects(pixelsToTwips(tb_editTools->height()));
    // Tch already holds the first two keys, Tch[0] white and Tch[1] black, and these serve as
    // models. Starting at kFirstNote + 2 and appending keeps Tch[i] as note kFirstNote + i, which
    // rects.at and the raise loop below depend on. Example: note kFirstNote + 5 takes rects[5] and
    // ends up at Tch[5].
    for (int note = KeyboardLayout::kFirstNote + 2; note <= KeyboardLayout::kLastNote; ++note) {
        const bool black = KeyboardLayout::isBlackKey(note);
        QLabel *model = Tch[black ? 1 : 0];
        auto *key = makeControl<KeyboardKey>(pic_clavier, memberName(QStringLiteral("Tch"), note));
        key->setFrameShape(model->frameShape());
        key->setAutoFillBackground(true);
        key->setPalette(model->palette());
        key->setFont(model->font());
        setGeometryTwips(key, rects.at(note - KeyboardLayout::kFirstNote));
        Tch.append(key);
    }
    // Black keys lie over the white keys beside them.
    for (QLabel *key : std::as_const(Tch)) {
        // Raising waits until every key exists, because a white key made later would otherwise
        // stack above a black key made before it.
        if (KeyboardLayout::isBlackKey(KeyboardLayout::kFirstNote + int(Tch.indexOf(key))))
            key->raise();
    }
    RemplirNotesClavier(KeyboardNames::abcNames(KeyboardNames::Family::Naturals),
                        KeyboardNames::latinNames(KeyboardNames::Family::Naturals));

    const QStringList notes = KeyboardLayout::droneNoteEntries();
    const int firstNotes[] = {2, 9, 21};
    const int volumes[] = {127, 90, 70};
    // The three drone voices share one note list; each voice starts on its own fixed entry and
    // volume.
    for (int voice = 0; voice < 3; ++voice) {
        lst_droneNote[voice]->addItems(notes);
        lst_droneNote[voice]->setCurrentIndex(firstNotes[voice]);
        scr_drone[voice]->setValue(qint16(volumes[voice]));
    }
    // Only a setting whose leading number is 1 checks the pitch box; the default "0" leaves it
    // clear.
    chk_pitch->setChecked(leadingNumberSetting(setting(QStringLiteral("General"), QStringLiteral("dronePitch"),
                                                       QStringLiteral("0"))) == 1);
    lst_armure->addItems(KeyboardNames::keySignatureRows());
    lst_armure->setCurrentIndex(KeyboardNames::kNoSignatureRow);
}

void f_main::createSearchRows()
{
    // Row 0's box, label and description exist already. Rows from 1 on are made here, and each new
    // description copies row 0's text.
    for (int i = 0; i < SearchRowLayout::kRowCount; ++i) {
        if (i > 0) {
            txt_Chp.append(makeControl<QLineEdit>(fr_pattern, memberName(QStringLiteral("txt_Chp"), i)));
            lab_chp.append(makeControl<QLabel>(fr_pattern, memberName(QStringLiteral("lab_chp"), i),
                                               SearchRowLayout::caption(i)));
            lab_ChpDescr.append(makeControl<QLabel>(fr_pattern, memberName(QStringLiteral("lab_ChpDescr"), i),
                                                    lab_ChpDescr[0]->text()));
        }
        const SearchRowLayout::Row row = SearchRowLayout::row(i);
        setGeometryTwips(txt_Chp[i], row.box.x(), row.box.y(), SearchRowLayout::kBoxWidth, SearchRowLayout::kBoxHeight);
        // A label runs from its own left edge up to its box: a label at 100 and a box at 1300
        // twips give a width of 1200 twips. A description runs to the frame's right edge.
        setGeometryTwips(lab_chp[i], row.label.x(), row.label.y(), row.box.x() - row.label.x(), 255);
        setGeometryTwips(lab_ChpDescr[i], row.description.x(), row.description.y(),
                         SearchRowLayout::kFrameWidth - row.description.x(), 255);
        // Widgets added to a parent that may already be visible stay hidden until show is called.
        for (QWidget *control : {static_cast<QWidget *>(txt_Chp[i]), static_cast<QWidget *>(lab_chp[i]),
                                 static_cast<QWidget *>(lab_ChpDescr[i])})
            control->show();
    }
}

void f_main::createMixerRows()
{
    // scr_Mix[0] is the model. Each new slider copies its range, cursor width, colour and border,
    // starts disabled at its maximum, and gets a label showing its row number.
    CurseurH *model = scr_Mix[0];
    for (int i = 1; i < MixerLayout::kRowCount; ++i) {
        auto *slider = makeControl<CurseurH>(pic_Mix, memberName(QStringLiteral("scr_Mix"), i));
        slider->setMin(model->min());
        slider->setMax(model->max());
        slider->setCursWidth(model->cursWidth());
        slider->setBackColor(model->backColor());
        slider->setBorderStyle(model->borderStyle());
        slider->setEnabled(false);
        setGeometryTwips(slider, MixerLayout::kSliderLeft, MixerLayout::rowTop(i), MixerLayout::kSliderWidth,
                         MixerLayout::kRowHeight);
        slider->setValue(slider->max());
        scr_Mix.append(slider);
        auto *label = makeControl<QLabel>(pic_Mix, memberName(QStringLiteral("lab_mix"), i), QString::number(i));
        setGeometryTwips(label, MixerLayout::kLabelLeft, MixerLayout::rowTop(i), 300, MixerLayout::kRowHeight);
        lab_mix.append(label);
    }
    // The panel's height is set after all rows exist, from MixerLayout::panelHeight in twips; its
    // width is kept.
    pic_Mix->resize(pic_Mix->width(), twipsToPixels(MixerLayout::panelHeight()));
}

void f_main::fillMasksPresetsAndScoreMode()
{
    // Masks are sorted without regard to case; drone names keep the order that fileNames returns.
    QStringList masks = UserLists::fileNames(userFolder(QStringLiteral("msk")));
    std::sort(masks.begin(), masks.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    lst_Msk->addItems(masks);
    lst_droneNames->addItems(UserLists::fileNames(userFolder(QStringLiteral("drone"))));
    // seeScore "1", the default, makes the score follow on its own: the pause box shows and the
    // show button hides. Any other value swaps them.
    const bool automaticScore = setting(kEditeur, QStringLiteral("seeScore"), QStringLiteral("1")) == u"1";
    bt_seeScore->setVisible(!automaticScore);
    chk_pauseScore->setVisible(automaticScore);
}

void f_main::selectInstrumentsAndTablature()
{
    // The stored General MIDI player index is kept inside the list by selectEntry.
    selectEntry(lst_GMplayer, leadingNumberSetting(setting(QStringLiteral("Player"), QStringLiteral("DefaultGM"),
                                                           QStringLiteral("0"))));
    const int droneInstruments[] = {19, 97, 42};
    for (int voice = 0; voice < 3; ++voice)
        lst_GMdrone[voice]->setCurrentIndex(droneInstruments[voice]);
    // Tablatures are read from the format file only when gFmtFile, set in loadFrameSettings, names
    // an existing regular file.
    if (QFileInfo(gFmtFile).isFile())
        ReadTabsFromFmt(lst_Tabs);
    int tablature = leadingNumberSetting(setting(kEditeur, QStringLiteral("tablaturesIndex"), QStringLiteral("0")));
    // A stored index past the end falls back to the first entry, so 6 with 4 tablatures selects 0.
    // A negative index is left to selectEntry, which turns it into -1.
    if (tablature > lst_Tabs->count() - 1)
        tablature = 0;
    selectEntry(lst_Tabs, tablature);
    lst_Tabs_Click();
    lab_tunePlay->setText(QStringLiteral("..."));
}

void f_main::placePanesAndEditor()
{
    // The keyboard panel is made tall enough for the edit toolbar plus one key.
    pic_clavier->resize(pic_clavier->width(), tb_editTools->height() + Tch[0]->height());
    // SeeKbd is forced to 0 or 1, so "5" shows the keyboard and "-2" hides it. setChecked emits no
    // clicked signal, so when the box ends up unchecked the hiding handler is called directly.
    const int seeKeyboard = wholeNumberSetting(setting(kEditeur, QStringLiteral("SeeKbd"), QStringLiteral("1")), 1);
    chk_seeClav->setChecked(std::clamp(seeKeyboard, 0, 1) == 1);
    if (!chk_seeClav->isChecked())
        chk_seeClav_Click();

    lab_MusTools->resize(QGuiApplication::primaryScreen()->size().width(), lab_MusTools->height());
    img_Mus->setFrameShape(QFrame::NoFrame);
    // The pattern frame ends 700 twips below the top of the last search row.
    setGeometryTwips(fr_pattern, 0, 0, SearchRowLayout::kFrameWidth,
                     geometryTwips(txt_Chp.last()).top() + 700);
    scr_patternH->setMinimum(0);
    scr_patternV->setMinimum(0);
    const QRect score = geometryTwips(img_Mus);
    // The score scroll bars take the negated left and top of img_Mus in twips as their minimums,
    // and the vertical bar starts at its minimum.
    scr_musH->setMinimum(-score.left());
    scr_musV->setMinimum(-score.top());
    scr_musV->setValue(scr_musV->minimum());
    // The saved zoom and horizontal scroll are restored only when SaveZoom is "1". Each is clamped
    // into its control's range, and a missing scroll value defaults to the bar's minimum.
    if (setting(kEditeur, QStringLiteral("SaveZoom"), QStringLiteral("1")) == u"1") {
        const int zoom = wholeNumberSetting(setting(kEditeur, QStringLiteral("Zoom"), QStringLiteral("110")), 110);
        sl_Zoom->setValue(std::clamp(zoom, sl_Zoom->minimum(), sl_Zoom->maximum()));
        const int scroll = wholeNumberSetting(
            setting(kEditeur, QStringLiteral("ScrollHScore"), QString::number(scr_musH->minimum())), scr_musH->minimum());
        scr_musH->setValue(std::clamp(scroll, scr_musH->minimum(), scr_musH->maximum()));
    }

    for (SplitterHandle *splitter : {lab_dragV, lab_dragHD, lab_dragHG})
        splitter->setBackgroundRole(QPalette::Window);
    txt_ABC->setLocked(true);
    scr_Progr->setEnabled(false);

    lst_droneNames->setEditText(GetNewFileName(QStringLiteral("NewDrone"), QString(), userFolder(QStringLiteral("drone"))));
    lst_Msk->setEditText(GetNewFileName(QStringLiteral("NewMask"), QString(), userFolder(QStringLiteral("msk"))));

    setEditorFont();
    createExpressions();
}

// A font size that is no positive number takes the default size.
void f_main::setEditorFont()
{
    // When applyFontSettings reports false, the editor keeps its font family at 10 points.
    if (!txt_ABC->applyFontSettings()) {
        QFont font = txt_ABC->font();
        font.setPointSize(10);
        txt_ABC->setFont(font);
    }
    // fontInfo gives the family and size the editor actually got, so pic_Lignes matches the
    // editor's real font rather than the requested one.
    pic_Lignes->setFont(QFont(txt_ABC->fontInfo().family(), txt_ABC->fontInfo().pointSize()));
}

void f_main::createExpressions()
{
    // m_regColor and m_regSearch are global and multi-line, so the ^ and $ alternatives of the
    // colouring pattern apply per line. m_regFind is global only, and neither it nor m_regSearch
    // gets a pattern here.
    m_regColor = std::make_unique<RegExp>();
    m_regColor->setGlobal(true);
    m_regColor->setMultiLine(true);
    m_regColor->setPattern(kColouringPattern);
    m_regSearch = std::make_unique<RegExp>();
    m_regSearch->setGlobal(true);
    m_regSearch->setMultiLine(true);
    m_regFind = std::make_unique<RegExp>();
    m_regFind->setGlobal(true);
}

// The chosen tablature starts unshown; the score shows it at once.
void f_main::lst_Tabs_Click()
{
    chk_tabs->setChecked(false);
    score().lst_Tabs_Click(lst_Tabs->currentIndex(), lst_Tabs->count());
}

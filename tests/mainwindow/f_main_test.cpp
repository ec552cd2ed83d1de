/*
 * Builds the main window through the MainWindowTest fixture's build() and checks the state that
 * construction leaves behind. It covers the working folders and default settings, which commands
 * start disabled, the menu layout, the generated search, mixer, keyboard and drone controls, the
 * library tree with its trash node, the lists filled from the working folders, tolerance of bad
 * settings and the three regular expressions. Tests seed the settings with set(), or put files
 * under userPath(), before build(), then read widgets and globals afterwards. Messages the window
 * would show are caught in prompter->shown, and a non-null regColor() serves as the sign that
 * every construction stage ran.
 */
#include "mainwindowfixture.h"

#include "controls/curseurh.h"
#include "editor/abceditor.h"
#include "mainwindow/splitterhandle.h"
#include "mainwindow/twipsgeometry.h"
#include "platform/regexp.h"
#include "platform/specialfolders.h"
#include "testpaths.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSlider>
#include <QStatusBar>
#include <QToolBar>
#include <QTest>
#include "library/librarytreeview.h"

#include <functional>

namespace {

// Returns the item texts in list order, or an empty list for an empty combo box, so a whole list
// can be compared in one expectation.
QStringList comboEntries(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries.append(list->itemText(i));
    return entries;
}

// Every command of the menu bar and both toolbars, by object name.
QList<QAction *> commands(const f_main &window)
{
    QList<QAction *> found;
    for (QAction *action : window.findChildren<QAction *>()) {
        // Unnamed actions, separators and hidden actions are left out, so a hidden command is
        // never checked for its enabled state.
        if (!action->objectName().isEmpty() && !action->isSeparator() && action->isVisible())
            found.append(action);
    }
    return found;
}

} // namespace

TEST_F(MainWindowTest, ANewUserGetsFoldersDefaultsAndNoMessage)
{
    // The splash is shown before build() so the test can prove that construction hides it.
    QWidget splash;
    splash.show();
    auto window = build(&splash);

    // A first run with no settings file must raise no message at all.
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_FALSE(splash.isVisible());
    // QApplication::overrideCursor() returns null only when the override stack is empty, so no
    // busy cursor may outlive construction.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Fiddlecrest " FIDDLECREST_VERSION));
    EXPECT_EQ(window->stBarVersion->text(), window->windowTitle());
    // Each working folder must exist as a directory after the first build.
    for (const char *folder : {"user", "user/grp", "user/tmpl", "user/msk", "user/cache", "user/drone"})
        EXPECT_TRUE(QFileInfo(userPath(QLatin1String(folder))).isDir()) << folder;
    // An unset dirDef takes the platform special folder; AStoredDirDefIsKept below checks that a
    // stored value is not replaced.
    EXPECT_EQ(get("General", "dirDef"), GetSpecialFolderPath(5));
    // The creator line ends with the start date in brackets, so only its fixed prefix is compared.
    EXPECT_TRUE(gCreatorLine.startsWith(QStringLiteral("%%abc-creator Fiddlecrest " FIDDLECREST_VERSION " [")));
    EXPECT_EQ(gCmdAbcm2ps, QStringLiteral(" -s0.65 -O "));
    EXPECT_EQ(gToolAbcm2ps, QStringLiteral("/usr/bin/abcm2ps"));
    EXPECT_EQ(gTempoDef, 100);
    EXPECT_FALSE(gBlankScore.isNull());
    EXPECT_TRUE(gEditEventsOn);
    EXPECT_TRUE(gColoringOn);
    // Until a tune is chosen, the editor is locked, the progress slider is disabled and the tune
    // label shows the placeholder "...".
    EXPECT_TRUE(window->txt_ABC->isLocked());
    EXPECT_FALSE(window->scr_Progr->isEnabled());
    EXPECT_EQ(window->lab_tunePlay->text(), QStringLiteral("..."));
}

TEST_F(MainWindowTest, AStoredDirDefIsKept)
{
    set("General", "dirDef", "/srv/tunes/");
    auto window = build();
    EXPECT_EQ(get("General", "dirDef"), QStringLiteral("/srv/tunes/"));
}

TEST_F(MainWindowTest, CommandsNeedingASelectionStartDisabled)
{
    // Toolbar entries are named "toolbar:entry" and indexed menu items "name(i)"; every collected
    // action not listed here must start enabled.
    const QSet<QString> disabled = {
        "mnu_Outils", "mnu_lst", "mnu_Morceau", "tb_main:tunecut", "tb_main:tunecopy", "tb_main:tunepaste",
        "tb_main:tunedel", "tb_main:tomidi", "mnu_save(0)", "mnu_save(1)", "tb_main:save", "mnu_SaveAll",
        "tb_main:saveall", "mnu_saveTunesFltr", "tb_edit:abcedit", "mnu_closeFile", "tb_main:closeabc",
        "mnu_pasteTune", "mnu_doNew(0)", "mnu_doNew(1)", "tb_main:newtune", "mnu_playTunes", "tb_main:playfile",
        "mnu_ExportFile", "tb_main:topdf", "tb_main:print", "mnu_fileTools(1)",
        // The tune list's toolbar entries need the list's focus.
        "tb_main:topdf:topdflst", "tb_main:print:printlst",
        // The editor's right-click menu sets these at each showing.
        "pop_ABC_item(0)", "pop_ABC_item(1)", "pop_ABC_item(2)", "pop_ABC_item(6)"};
    auto window = build();
    QSet<QString> seen;
    // Each collected command must be enabled exactly when its name is absent from the set.
    for (QAction *command : commands(*window)) {
        SCOPED_TRACE(command->objectName().toStdString());
        EXPECT_EQ(command->isEnabled(), !disabled.contains(command->objectName()));
        seen.insert(command->objectName());
    }
    // Without this pass, a renamed or dropped action would slip through the first loop, which
    // checks only the commands it finds.
    for (const QString &name : disabled)
        EXPECT_TRUE(seen.contains(name)) << name.toStdString();
    // Counted with QToolBar::actions(), which also lists separator actions.
    EXPECT_EQ(window->tb_main->actions().size(), 19);
}

TEST_F(MainWindowTest, MenuBarHoldsTheNineMenusAndHiddenRecents)
{
    auto window = build();
    QStringList bar;
    for (QAction *menu : window->menuBar()->actions())
        bar.append(menu->objectName());
    // The expected list is the left-to-right order of the bar, so both the set of menus and their
    // order are checked.
    EXPECT_EQ(bar, (QStringList{"mnu_Fichier", "mnu_New", "mnu_Morceau", "mnu_lst", "mnu_Import", "mnu_Outils",
                                "mnu_extras", "mnu_Options", "mnu_hlp"}));
    // Index 16 counts separators too, since QMenu::actions() includes them.
    EXPECT_EQ(window->mnu_Fichier->actions().at(16)->objectName(), QStringLiteral("mnu_ExportFile"));
    EXPECT_EQ(window->mnu_hlp->actions().size(), 12);
    // With no Recents section stored, every recent-file slot stays hidden.
    for (QAction *recent : window->mnu_Recents)
        EXPECT_FALSE(recent->isVisible());
    // The editor's right-click menu is a menu of its own and is not attached to the File menu.
    EXPECT_FALSE(window->mnu_Fichier->actions().contains(window->pop_ABC->menuAction()));
}

TEST_F(MainWindowTest, ThirtyThreeSearchRowsInTheirPlaces)
{
    auto window = build();
    // Each of the three per-row widget lists must hold 33 entries before the rows are indexed
    // below.
    ASSERT_EQ(window->txt_Chp.size(), 33);
    ASSERT_EQ(window->lab_chp.size(), 33);
    ASSERT_EQ(window->lab_ChpDescr.size(), 33);
    // Sample rows in twips: rows step 285 twips down from 1440, so row 26 sits at 1440 + 26 × 285
    // = 8850; the last row, the %%MIDI one, is shifted 500 twips right in both its box and its
    // description.
    const struct
    {
        int row;
        const char *caption;
        int boxLeft, boxTop, descriptionLeft;
    } cases[] = {{0, "%", 300, 1440, 3300}, {1, "A:", 300, 1725, 3300}, {26, "Z:", 300, 8850, 3300},
                 {27, "m:", 300, 9135, 3300}, {31, "w:", 300, 10275, 3300}, {32, "%%MIDI", 800, 10560, 3800}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(window->lab_chp[c.row]->text(), QLatin1String(c.caption));
        EXPECT_EQ(window->lab_chp[c.row]->objectName(), QStringLiteral("lab_chp(%1)").arg(c.row));
        // Design positions are converted with twipsToPixels before they are compared with pos().
        const auto pixels = [](int left, int top) { return QPoint(twipsToPixels(left), twipsToPixels(top)); };
        EXPECT_EQ(window->txt_Chp[c.row]->pos(), pixels(c.boxLeft, c.boxTop));
        // Captions sit 60 twips from the left edge and 30 twips below the top of their box.
        EXPECT_EQ(window->lab_chp[c.row]->pos(), pixels(60, c.boxTop + 30));
        EXPECT_EQ(window->lab_ChpDescr[c.row]->pos(), pixels(c.descriptionLeft, c.boxTop + 30));
        EXPECT_TRUE(window->txt_Chp[c.row]->text().isEmpty());
        EXPECT_FALSE(window->txt_Chp[c.row]->isHidden());
    }
    // Measured back in twips after pixel rounding, the frame reads 6495 × 11265; the streamed note
    // gives the design size.
    EXPECT_EQ(geometryTwips(window->fr_pattern), QRect(0, 0, 6495, 11265)) << "6500 x 11260 to the pixel";
}

TEST_F(MainWindowTest, SeventeenMixerRowsStartDisabledAtFull)
{
    auto window = build();
    ASSERT_EQ(window->scr_Mix.size(), 17);
    ASSERT_EQ(window->lab_mix.size(), 17);
    // Each mixer row starts disabled at 100 on a 0 to 100 scale, is labelled with its index, and
    // sits directly under the row above with no gap.
    for (int i = 0; i < 17; ++i) {
        SCOPED_TRACE(i);
        CurseurH *slider = window->scr_Mix[i];
        EXPECT_FALSE(slider->isEnabled());
        EXPECT_EQ(slider->value(), 100);
        EXPECT_EQ(slider->min(), 0);
        EXPECT_EQ(slider->max(), 100);
        EXPECT_EQ(window->lab_mix[i]->text(), QString::number(i));
        // A label shares the top edge of its slider.
        EXPECT_EQ(window->lab_mix[i]->y(), slider->y());
        if (i > 0) {
            EXPECT_EQ(slider->y(), window->scr_Mix[i - 1]->y() + window->scr_Mix[i - 1]->height());
        }
    }
}

TEST_F(MainWindowTest, FortyEightLabelledKeys)
{
    auto window = build();
    // Tch holds notes 48 to 95, so a note's key is at index note - 48.
    ASSERT_EQ(window->Tch.size(), 48);
    // Each sample gives a note number, its key caption in ABC spelling and its Latin name from
    // TchLatin; note 75 checks that this black key is spelled as a flat.
    const struct
    {
        int note;
        const char *caption;
        const char *latin;
    } cases[] = {{48, "C,", "Do"}, {49, "^C,", "Do#"}, {60, "C", "Do"}, {61, "^C", "Do#"}, {75, "_e", "Mib"},
                 {95, "b'", "Si"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.note);
        QLabel *key = window->Tch[c.note - 48];
        EXPECT_EQ(key->objectName(), QStringLiteral("Tch(%1)").arg(c.note));
        // Trimmed before comparing, so any padding around the caption is ignored.
        EXPECT_EQ(key->text().trimmed(), QLatin1String(c.caption));
        EXPECT_EQ(window->TchLatin[c.note - 48], QString::fromUtf8(c.latin));
        EXPECT_FALSE(key->isHidden());
    }
    EXPECT_LT(window->Tch[61 - 48]->height(), window->Tch[60 - 48]->height()) << "black keys are shorter";
}

TEST_F(MainWindowTest, DroneVoicesAndKeySignatureStartAsDesigned)
{
    auto window = build();
    // Three drone voices, each with its note, volume and General MIDI instrument index; the note
    // texts include a leading space.
    const char *const notes[] = {" C,", " G,", " G"};
    const int volumes[] = {127, 90, 70};
    const int instruments[] = {19, 97, 42};
    for (int voice = 0; voice < 3; ++voice) {
        SCOPED_TRACE(voice);
        EXPECT_EQ(window->lst_droneNote[voice]->count(), 50);
        EXPECT_EQ(window->lst_droneNote[voice]->currentText(), QLatin1String(notes[voice]));
        EXPECT_EQ(window->scr_drone[voice]->value(), volumes[voice]);
        EXPECT_EQ(window->lst_GMdrone[voice]->currentIndex(), instruments[voice]);
    }
    EXPECT_FALSE(window->chk_pitch->isChecked());
    // The key-signature list holds 15 entries and starts on index 7, the middle one.
    EXPECT_EQ(window->lst_armure->count(), 15);
    EXPECT_EQ(window->lst_armure->currentIndex(), 7);
}

TEST_F(MainWindowTest, LibraryRootHoldsTheTrashWithItsHeaderLines)
{
    auto window = build();
    // The model has a single top row, the library root keyed "abc", which is expanded on start.
    QAbstractItemModel *model = window->tr_ABC->model();
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex root = model->index(0, 0);
    EXPECT_EQ(root.data(Qt::UserRole).toString(), QStringLiteral("abc"));
    EXPECT_EQ(root.data().toString(), QStringLiteral("Fiddlecrest"));
    EXPECT_TRUE(window->tr_ABC->isExpanded(root));
    ASSERT_EQ(model->rowCount(root), 1);
    const QModelIndex trash = model->index(0, 0, root);
    // Keys are kept in Qt::UserRole, and each child's key extends its parent's key: _file0, then
    // _file0_hdrFile, then _file0_hdrFile_lgabc.
    EXPECT_EQ(trash.data(Qt::UserRole).toString(), QStringLiteral("_file0"));
    EXPECT_TRUE(trash.data().toString().startsWith(QStringLiteral("Trash"))) << trash.data().toString().toStdString();
    ASSERT_EQ(model->rowCount(trash), 2);
    const QModelIndex header = model->index(0, 0, trash);
    const QModelIndex contents = model->index(1, 0, trash);
    EXPECT_EQ(header.data(Qt::UserRole).toString(), QStringLiteral("_file0_hdrFile"));
    EXPECT_EQ(contents.data(Qt::UserRole).toString(), QStringLiteral("_file0_bdyFile"));
    EXPECT_EQ(model->rowCount(contents), 0);
    // The default trash header is three lines: the %abc marker, this run's creator line and a
    // trash identification line.
    const QStringList lines{"%abc", gCreatorLine, "%Poubelle d'Fiddlecrest"};
    const QStringList keys{"_file0_hdrFile_lgabc", "_file0_hdrFile_lgcreator", "_file0_hdrFile_lgIDpoubelle"};
    ASSERT_EQ(model->rowCount(header), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(model->index(i, 0, header).data().toString(), lines[i]);
        EXPECT_EQ(model->index(i, 0, header).data(Qt::UserRole).toString(), keys[i]);
    }
}

TEST_F(MainWindowTest, ATrashFileTakesThePlaceOfTheDefaultHeaderLines)
{
    // A trash file with one header block and one tune, written with CRLF line ends.
    writeBytes(userPath(QStringLiteral("trash")), "%abc\r\n%kept header\r\n\r\nX:1\r\nT:Gone\r\nK:D\r\nabc|\r\n");
    auto window = build();
    QAbstractItemModel *model = window->tr_ABC->model();
    const QModelIndex trash = model->index(0, 0, model->index(0, 0));
    ASSERT_EQ(model->rowCount(trash), 2);
    QStringList header;
    for (int i = 0; i < model->rowCount(model->index(0, 0, trash)); ++i)
        header.append(model->index(i, 0, model->index(0, 0, trash)).data().toString());
    // The header is taken from the file, so its own line must appear; only containment is checked.
    EXPECT_TRUE(header.contains(QStringLiteral("%kept header"))) << header.join(u'|').toStdString();
    EXPECT_EQ(model->rowCount(model->index(1, 0, trash)), 1) << "the trash file's tune";
    EXPECT_FALSE(QFileInfo::exists(userPath(QStringLiteral("trash.BAK")))) << "no backup of the trash";
}

TEST_F(MainWindowTest, AnUnreadableTrashFileIsToldAndConstructionGoesOn)
{
    // A directory named trash stands where the trash file is read, so reading it fails.
    QDir().mkpath(userPath(QStringLiteral("trash")));
    auto window = build();
    // Exactly one message is raised, and it names the trash.
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.contains(QStringLiteral("trash"))) << prompter->shown[0].text.toStdString();
    EXPECT_EQ(window->tr_ABC->model()->rowCount(window->tr_ABC->model()->index(0, 0)), 1) << "the trash node exists";
    EXPECT_TRUE(window->regColor()) << "construction ran to its end";
}

TEST_F(MainWindowTest, ListsComeFromTheWorkingFolders)
{
    for (const char *name : {"user/tmpl/My.Reel.txt", "user/tmpl/Hornpipe", "user/msk/b", "user/msk/a.txt",
                             "user/msk/NewMask1", "user/msk/NewMask2", "user/drone/NewDrone1"})
        writeBytes(userPath(QLatin1String(name)), "x");
    // A subfolder in the masks folder must not be listed; the recents leave R1 empty so that gap
    // closing can be seen.
    QDir().mkpath(userPath(QStringLiteral("user/msk/sub")));
    set("Recents", "R0", "/tunes/reels.abc");
    set("Recents", "R2", "/tunes/jigs.abc");

    auto window = build();
    // Templates list a "(templates)" placeholder first and show names with the last extension
    // removed, so "My.Reel.txt" becomes "My.Reel".
    EXPECT_EQ(comboEntries(window->lst_Mdl), (QStringList{"(templates)", "Hornpipe", "My.Reel"}));
    EXPECT_EQ(window->lst_Mdl->currentIndex(), 0);
    // Masks keep their full names, and "a.txt" comes before "NewMask1", so the order is not plain
    // code-unit order; the subfolder is absent.
    EXPECT_EQ(comboEntries(window->lst_Msk), (QStringList{"a.txt", "b", "NewMask1", "NewMask2"}));
    // The edit text offers the first NewMaskN not yet taken: 1 and 2 exist, so NewMask3; drones
    // follow the same rule.
    EXPECT_EQ(window->lst_Msk->currentText(), QStringLiteral("NewMask3"));
    EXPECT_EQ(comboEntries(window->lst_droneNames), QStringList{"NewDrone1"});
    EXPECT_EQ(window->lst_droneNames->currentText(), QStringLiteral("NewDrone2"));
    // Both store buttons start disabled.
    EXPECT_FALSE(window->bt_memMask->isEnabled());
    EXPECT_FALSE(window->bt_memDrone->isEnabled());
    // The recent files keep their used entries first, without gaps.
    const bool shown[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(window->mnu_Recents[i]->isVisible(), shown[i]) << i;
    // R2's file moves up into slot 1.
    EXPECT_EQ(window->mnu_Recents[1]->text(), QStringLiteral("/tunes/jigs.abc"));
}

TEST_F(MainWindowTest, EmptyFoldersGiveTheFirstFreeNames)
{
    auto window = build();
    // With empty folders only the placeholder template remains, and the free names start at 1.
    EXPECT_EQ(comboEntries(window->lst_Mdl), QStringList{"(templates)"});
    EXPECT_EQ(window->lst_Msk->count(), 0);
    EXPECT_EQ(window->lst_Msk->currentText(), QStringLiteral("NewMask1"));
    EXPECT_EQ(window->lst_droneNames->currentText(), QStringLiteral("NewDrone1"));
}

// A setting, the value stored, and what the built window shows for it.
struct SettingCase
{
    // Label shown through SCOPED_TRACE when a case fails.
    const char *why;
    const char *section;
    const char *key;
    // Stored exactly as given, including empty and non-numeric text.
    QString value;
    // Runs on the built window; it may also read globals such as gTempoDef.
    std::function<void(const f_main &)> check;
};

TEST_F(MainWindowTest, SettingsNeverStopConstruction)
{
    // Each case stores one key in an otherwise empty settings file; bad values must end in a
    // usable state, such as a zoom of 5000 landing on the slider maximum or an instrument of 300
    // on 127, and never in a message.
    const SettingCase cases[] = {
        {"automatic score", "Editeur", "seeScore", "1",
         [](const f_main &w) {
             EXPECT_TRUE(w.bt_seeScore->isHidden());
             EXPECT_FALSE(w.chk_pauseScore->isHidden());
         }},
        {"manual score", "Editeur", "seeScore", "0",
         [](const f_main &w) {
             EXPECT_FALSE(w.bt_seeScore->isHidden());
             EXPECT_TRUE(w.chk_pauseScore->isHidden());
         }},
        {"empty score mode is manual", "Editeur", "seeScore", "",
         [](const f_main &w) { EXPECT_FALSE(w.bt_seeScore->isHidden()); }},
        {"keyboard hidden", "Editeur", "SeeKbd", "0",
         [](const f_main &w) {
             EXPECT_FALSE(w.chk_seeClav->isChecked());
             // A hidden keyboard leaves the panel only as high as its toolbar; when shown, the
             // panel adds one key's height.
             EXPECT_EQ(w.pic_clavier->height(), w.tb_editTools->height());
         }},
        {"keyboard shown", "Editeur", "SeeKbd", "1",
         [](const f_main &w) {
             EXPECT_TRUE(w.chk_seeClav->isChecked());
             EXPECT_EQ(w.pic_clavier->height(), w.tb_editTools->height() + w.Tch[0]->height());
         }},
        {"keyboard switch not a number", "Editeur", "SeeKbd", "yes",
         [](const f_main &w) { EXPECT_TRUE(w.chk_seeClav->isChecked()); }},
        {"stored zoom", "Editeur", "Zoom", "150", [](const f_main &w) { EXPECT_EQ(w.sl_Zoom->value(), 150); }},
        {"zoom beyond the slider", "Editeur", "Zoom", "5000",
         [](const f_main &w) { EXPECT_EQ(w.sl_Zoom->value(), w.sl_Zoom->maximum()); }},
        {"empty zoom", "Editeur", "Zoom", "", [](const f_main &w) { EXPECT_EQ(w.sl_Zoom->value(), 110); }},
        {"zoom not remembered", "Editeur", "SaveZoom", "0",
         [](const f_main &w) { EXPECT_EQ(w.sl_Zoom->value(), 110); }},
        {"scroll not a number", "Editeur", "ScrollHScore", "left",
         [](const f_main &w) { EXPECT_EQ(w.scr_musH->value(), w.scr_musH->minimum()); }},
        {"instrument fraction", "Player", "DefaultGM", "2.5",
         [](const f_main &w) { EXPECT_EQ(w.lst_GMplayer->currentIndex(), 2); }},
        {"instrument letters", "Player", "DefaultGM", "harp",
         [](const f_main &w) { EXPECT_EQ(w.lst_GMplayer->currentIndex(), 0); }},
        {"instrument beyond 127", "Player", "DefaultGM", "300",
         [](const f_main &w) { EXPECT_EQ(w.lst_GMplayer->currentIndex(), 127); }},
        {"instrument minus one selects none", "Player", "DefaultGM", "-1",
         [](const f_main &w) { EXPECT_EQ(w.lst_GMplayer->currentIndex(), -1); }},
        {"tablature beyond the list", "Editeur", "tablaturesIndex", "7",
         [](const f_main &w) { EXPECT_EQ(w.lst_Tabs->currentIndex(), 0); }},
        {"tablature far below", "Editeur", "tablaturesIndex", "-9",
         [](const f_main &w) { EXPECT_EQ(w.lst_Tabs->currentIndex(), -1); }},
        {"drone pitch", "General", "dronePitch", "1",
         [](const f_main &w) { EXPECT_TRUE(w.chk_pitch->isChecked()); }},
        {"editor font size not a number", "Editeur", "FontSize", "large",
         [](const f_main &w) { EXPECT_EQ(w.txt_ABC->font().pointSize(), 10); }},
        {"editor font size", "Editeur", "FontSize", "14",
         [](const f_main &w) { EXPECT_EQ(w.txt_ABC->font().pointSize(), 14); }},
        {"tempo not a number", "Player", "tempoDef", "allegro", [](const f_main &) { EXPECT_EQ(gTempoDef, 100); }},
        {"geometry not a number", "Window", "Width", "wide", [](const f_main &) {}},
    };
    gLangue = QStringLiteral("no texts needed here");
    for (const SettingCase &c : cases) {
        SCOPED_TRACE(c.why);
        // Removing the file first leaves only this case's key stored, so cases do not leak into
        // each other.
        QFile::remove(ini->path());
        set(QLatin1String(c.section), QLatin1String(c.key), c.value);
        auto window = build();
        // No case may raise a message during construction.
        EXPECT_TRUE(prompter->shown.isEmpty());
        c.check(*window);
        EXPECT_TRUE(window->regColor()) << "construction ran to its end";
    }
}

TEST_F(MainWindowTest, TheThreeExpressionsAreReady)
{
    auto window = build();
    // All three accessors must be non-null before they are dereferenced below.
    ASSERT_TRUE(window->regColor() && window->regSearch() && window->regFind());
    EXPECT_TRUE(window->regColor()->isValid());
    EXPECT_TRUE(window->regColor()->isGlobal());
    EXPECT_TRUE(window->regColor()->isMultiLine());
    EXPECT_TRUE(window->regSearch()->isMultiLine());
    EXPECT_FALSE(window->regFind()->isMultiLine());
    EXPECT_TRUE(window->regFind()->isGlobal());

    // Field lines and directives are matched whole, even with a "%" in them.
    const QList<RegExpMatch> matches =
        window->regColor()->execute(QStringLiteral("T:50% off\r\n%%MIDI program 1 % x\r\n|:abc \"Am\"d:|\r\n"));
    // One match per colored token: the field line and the directive are matched whole through
    // their inner "%", then the repeat bars and the quoted chord; the notes abc and d give no
    // match.
    QStringList values;
    for (const RegExpMatch &match : matches)
        values.append(match.value);
    EXPECT_EQ(values, (QStringList{"T:50% off", "%%MIDI program 1 % x", "|:", "\"Am\"", ":|"}));
}

TEST_F(MainWindowTest, AFailedStageIsReportedAndStillClosesTheSplash)
{
    // A plain file named user blocks the first working folder, so the MainLoad stage fails.
    writeBytes(userPath(QStringLiteral("user")), "a file where the folder belongs");
    QWidget splash;
    splash.show();
    auto window = build(&splash);

    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(QStringLiteral("Context: MainLoad\r\n\r\n")));
    // The splash still closes, and no override cursor stays, even when a stage fails.
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->mnu_Fichier->title(), QStringLiteral("<file>")) << "later stages did not run";
    EXPECT_FALSE(window->regColor());
}

TEST_F(MainWindowTest, PanesAreLaidOutOnceShown)
{
    set("Window", "Width", "24000");
    set("Window", "Height", "15000");
    set("Window", "PanelX", "7500");
    // The stored window is 24000 × 15000 twips, with the vertical splitter at 7500.
    auto window = build();
    window->show();
    // Panes are placed once the window is on screen, so the test waits for exposure before
    // measuring.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect tabs = geometryTwips(window->ongl_G);
    const QRect player = geometryTwips(window->pic_Player);
    // The vertical drag handle sits at the stored PanelX.
    EXPECT_EQ(geometryTwips(window->lab_dragV).left(), 7500);
    // The tabs end left of the player, each pane has some height, and the editor ends above the
    // score.
    EXPECT_LT(tabs.right(), player.left());
    EXPECT_GT(window->tr_ABC->height(), 0);
    EXPECT_GT(window->txt_ABC->height(), 0);
    EXPECT_GT(window->pic_Mus->height(), 0);
    EXPECT_LE(window->txt_ABC->geometry().bottom(), window->pic_Mus->geometry().top());
}

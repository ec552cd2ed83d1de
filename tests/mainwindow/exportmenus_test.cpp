/*
 * Checks that the export, print and web items of the main window's menus open the right windows.
 * Each test opens a small tune file through a `FileOpener` and selects its first tune. A
 * `ModalDriver` then answers each expected modal window with a callback and records its name in
 * `seen`. The items are enabled by hand before they are triggered, so the test does not depend on
 * the command states of the node. The counts of `seen` at the end show that no extra window
 * opened.
 */
#include "mainwindowfixture.h"

#include "app/langtexts.h"
#include "library/fileopener.h"
#include "library/libraryopentarget.h"
#include "eventwait.h"
#include "modaldriver.h"
#include "publish/f_htmlMaker.h"
#include "score/f_export.h"
#include "testpaths.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QAction *menuItem(const f_main &window, const QString &name)
{
    // A missing action is reported as a test failure carrying its name, and the pointer is
    // returned as found.
    QAction *item = window.findChild<QAction *>(name);
    EXPECT_NE(item, nullptr) << name.toStdString();
    return item;
}

} // namespace

// The menus and buttons of the main window reach the export and print
// commands through the dispatcher.
TEST_F(MainWindowTest, ExportAndPrintMenusOpenTheirWindows)
{
    const std::unique_ptr<f_main> window = build();
    QTemporaryDir tunes;
    writeBytes(tunes.filePath("kesh.abc"), "X:1\nT:Kesh\nK:G\nGABc|\n");
    LibraryOpenTarget target(window->library(), window->recentFiles());
    FileOpener opener(target);
    const QString fileKey = opener.FichierOuvrir(tunes.filePath("kesh.abc"), false, true, false);
    window->SimulerNodeClick(window->firstTuneKey(fileKey));

    ModalDriver driver;
    QStringList types;
    const struct
    {
        const char *item;
        const char *type;
    } exports[] = {
        {"mnu_ExportTuneViaGS(0)", "PDF"}, {"mnu_ExportTuneViaGS(1)", "PNG"}, {"mnu_ExportFileViaGS(2)", "BMP"},
        {"mnu_ExportFileViaGS(3)", "JPG"}, {"mnu_printTune", "PRN"},         {"mnu_printFile", "PRN"},
    };
    for (const auto &e : exports) {
        SCOPED_TRACE(e.item);
        // Each answer records the format type the export window was opened with, then cancels, so
        // nothing is written.
        driver.answer<f_export>([&types](f_export &format) {
            types << format.M_typFich;
            format.bt_cancel_Click();
        });
        QAction *item = menuItem(*window, e.item);
        item->setEnabled(true);
        item->trigger();
        // `value` on the last index gives an empty string when no window recorded anything, so a
        // window that never opened fails here instead of reading out of range.
        EXPECT_EQ(types.value(types.size() - 1), e.type);
    }
    window->mainButton("topdf")->setEnabled(true);
    window->mainButton("topdf")->trigger();
    // Six menu items and the PDF button make seven export windows, the last one from the button.
    EXPECT_EQ(driver.seen.size(), 7);
    EXPECT_EQ(driver.seen.value(6), "f_export");

    // Without a printer the user is told instead of an empty printer dialog.
    const bool printers = !QPrinterInfo::availablePrinters().isEmpty();
    for (const char *item : {"mnu_printAbcTune", "mnu_printAbcFile"}) {
        prompter->shown.clear();
        menuItem(*window, item)->setEnabled(true);
        menuItem(*window, item)->trigger();
        // With a printer, each of the two items opens a `QPrintDialog`; without one, the first
        // message shown is the no-printer text and no window is added.
        if (printers)
            EXPECT_EQ(driver.seen.value(driver.seen.size() - 1), "QPrintDialog") << item;
        else
            EXPECT_EQ(prompter->shown.value(0).text, GetLangString("Msg", "<noPrinter>")) << item;
    }
    // Without printers the count stays at seven, the two print items having added no window.
    EXPECT_EQ(driver.seen.size(), printers ? 9 : 7);
}

// The web items of the tune and file menus open the site maker on what is
// selected; a tune-mode build there runs through the main window's exports.
TEST_F(MainWindowTest, WebMenusOpenTheSiteMakerOnTheSelection)
{
    const std::unique_ptr<f_main> window = build();
    QTemporaryDir tunes;
    // The alias line gives the file its title in the site maker, and `X:4` with `T:Kesh` gives the
    // tune the label `[4] Kesh ` and the output name `Kesh_4`.
    writeBytes(tunes.filePath("kesh.abc"), "%%abc-alias Kesh set\nX:4\nT:Kesh\nK:G\nGABc|\n");
    LibraryOpenTarget target(window->library(), window->recentFiles());
    FileOpener opener(target);
    const QString fileKey = opener.FichierOuvrir(tunes.filePath("kesh.abc"), false, true, false);
    window->SimulerNodeClick(window->firstTuneKey(fileKey));

    ModalDriver driver;
    bool built = false;
    driver.answer<f_htmlMaker>([&](f_htmlMaker &maker) {
        EXPECT_EQ(maker.lab_doc->text(), "[4] Kesh ");
        EXPECT_FALSE(maker.fr_indexFile->isVisible());
        maker.setSiteRoot(tunes.path());
        maker.bt_make_Click();
        // The build runs asynchronously, so the callback waits up to `kEventWaitMs` for it to
        // finish before closing the maker.
        built = QTest::qWaitFor([&maker] { return !maker.isBuilding(); }, kEventWaitMs);
        maker.bt_esc_Click();
    });
    QAction *tuneItem = menuItem(*window, "mnu_tuneExportNet(2)");
    tuneItem->setEnabled(true);
    tuneItem->trigger();
    EXPECT_TRUE(built);
    // A tune-mode build writes a web page, a PDF and a MIDI file under `abcweb`, and each must be
    // non-empty.
    for (const char *file : {"abcweb/htm/Kesh_4.htm", "abcweb/pdf/Kesh_4.pdf", "abcweb/midi/Kesh_4.mid"})
        EXPECT_GT(QFileInfo(tunes.filePath(file)).size(), 0) << file;

    driver.answer<f_htmlMaker>([](f_htmlMaker &maker) {
        // Opened from the file menu, the maker shows the index frame, takes the alias as the page
        // title and works on the current file's key.
        EXPECT_TRUE(maker.fr_indexFile->isVisible());
        EXPECT_EQ(maker.txt_ttrHtm->text(), "Kesh set");
        EXPECT_EQ(maker.M_kFile, gKFileCur);
        maker.bt_esc_Click();
    });
    QAction *fileItem = menuItem(*window, "mnu_fileExportNet(2)");
    fileItem->setEnabled(true);
    fileItem->trigger();
    EXPECT_EQ(driver.seen, QStringList({"f_htmlMaker", "f_htmlMaker"}));
}

#include "mainwindowfixture.h"

#include "library/fileopener.h"
#include "library/libraryopentarget.h"
#include "modaldriver.h"
#include "score/f_export.h"
#include "testpaths.h"

#include <QAction>
#include <QPrintDialog>
#include <QTemporaryDir>

namespace {

QAction *menuItem(const f_main &window, const QString &name)
{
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
        driver.answer<f_export>([&types](f_export &format) {
            types << format.M_typFich;
            format.bt_cancel_Click();
        });
        QAction *item = menuItem(*window, e.item);
        item->setEnabled(true);
        item->trigger();
        EXPECT_EQ(types.value(types.size() - 1), e.type);
    }
    window->mainButton("topdf")->setEnabled(true);
    window->mainButton("topdf")->trigger();
    EXPECT_EQ(driver.seen.size(), 7);
    EXPECT_EQ(driver.seen.value(6), "f_export");

    for (const char *item : {"mnu_printAbcTune", "mnu_printAbcFile"}) {
        menuItem(*window, item)->setEnabled(true);
        menuItem(*window, item)->trigger();
        EXPECT_EQ(driver.seen.value(driver.seen.size() - 1), "QPrintDialog") << item;
    }
    EXPECT_EQ(driver.seen.size(), 9);
}

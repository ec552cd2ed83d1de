/*
 * Drives the export format window f_export through its widgets, in a user folder set up for each
 * test with an abcm2ps path, a tablature format file and a generated tune. Tests change controls
 * as a user would, then check the widgets, the format file the window writes, the ini values, the
 * prompts shown and the pages FormatPreview renders. Tests that must not engrave point
 * gToolAbcm2ps at a path that does not exist. Preview tests wait on FormatPreview's signals for
 * either a picture or a placeholder.
 */
#include "score/f_export.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/toolrunner.h"
#include "controls/curseurh.h"
#include "platform/urlopener.h"
#include "score/formatpreview.h"
#include "filesizelimit.h"
#include "testpaths.h"
#include "userfoldertest.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Engraving and rendering run for real in preview tests, so the wait is long.
constexpr int kPreviewWaitMs = 30000;

// A tune of `lines` music lines: 50 make four pages with the initial format.
QByteArray longTune(int lines)
{
    QByteArray tune = "X:1\r\nT:Long\r\nM:4/4\r\nL:1/8\r\nK:C\r\n";
    for (int line = 0; line < lines; ++line)
        tune += "CDEF GABc|cBAG FEDC|CDEF GABc|cBAG FEDC|\r\n";
    return tune;
}

class FormatWindowTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        // Stops when the base setup has failed, so nothing is written into an unusable user
        // folder.
        if (HasFatalFailure())
            return;
        QDir().mkpath(userPath("user/cache"));
        gToolAbcm2ps = "/usr/bin/abcm2ps";
        gLocAbcm2ps = " ";
        gFmtFile = userPath("tabs.fmt");
        // The window lists two tablatures from this file, as the opening test checks.
        writeBytes(gFmtFile, "%fidcx-begin\n%<noTabs>\n%Tin whistle D\n%fidcx-end\n");
        abcPath = userPath("user/cache/export.abc");
        writeBytes(abcPath, longTune(50));
    }

    std::unique_ptr<f_export> open(const QString &type = "PDF")
    {
        // Each call builds a fresh window with the alias "My reels", which fills an empty middle
        // header. The window reads the format file when built, so a file written before open() is
        // what it loads.
        auto window = std::make_unique<f_export>(type, "My reels");
        window->M_fichABC = abcPath;
        return window;
    }

    // Runs the action and waits for the preview's next picture or placeholder.
    bool previewAfter(f_export &window, const std::function<void()> &action)
    {
        // The spies exist before the action runs, so a signal the action emits at once is still
        // counted.
        QSignalSpy shown(&window.preview(), &FormatPreview::pageShown);
        QSignalSpy missing(&window.preview(), &FormatPreview::pageMissing);
        action();
        // Waits until one signal has come and the preview is no longer busy, so any work the
        // action started has finished.
        return QTest::qWaitFor([&] { return (shown.count() + missing.count()) > 0 && !window.preview().isBusy(); },
                               kPreviewWaitMs);
    }

    QString formatFile() const { return QString::fromUtf8(readBytes(f_export::formatFilePath())); }

    QString abcPath;
};

void chooseItem(QComboBox *list, int index)
{
    // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted by
    // hand.
    list->setCurrentIndex(index);
    emit list->activated(index);
}

} // namespace

TEST_F(FormatWindowTest, OpensWithTheInitialValues)
{
    const auto window = open();
    const f_export &w = *window;
    EXPECT_EQ(w.sl_scale->value(), 75);
    for (int row = 0; row < EngravingFormat::kRows; ++row) {
        EXPECT_TRUE(w.txt_space[row]->text().isEmpty());
        EXPECT_EQ(w.sl_space[row]->value(), 0);
        EXPECT_EQ(w.lst_font[row]->currentIndex(), -1);
        EXPECT_EQ(w.lst_sizeFnt[row]->currentIndex(), -1);
        EXPECT_FALSE(w.chk_bold[row]->isChecked() || w.chk_italic[row]->isChecked());
    }
    EXPECT_TRUE(w.txt_staffSep->text().isEmpty());
    EXPECT_TRUE(w.opt_paper[0]->isChecked());
    EXPECT_TRUE(w.opt_orientation[1]->isChecked());
    EXPECT_EQ(w.txt_hdrL->text(), "$P0");
    EXPECT_EQ(w.txt_hdrMid->text(), "My reels") << "the file's alias fills an empty middle";
    EXPECT_EQ(w.txt_hdrR->text(), "$P1");
    EXPECT_TRUE(w.txt_ftrL->text().isEmpty() && w.txt_ftrMid->text().isEmpty() && w.txt_ftrR->text().isEmpty());
    EXPECT_TRUE(w.opt_ttr[1]->isChecked());
    EXPECT_TRUE(w.opt_composer[2]->isChecked());
    EXPECT_TRUE(w.chk_printP->isChecked());
    EXPECT_TRUE(w.chk_prntTempo->isChecked());
    for (const QCheckBox *box : {w.chk_prntX, w.chk_musicOnly, w.chk_addTabs, w.chk_continueAll, w.chk_splitTune,
                                 w.chk_oneTunePg, w.chk_jumpFormat})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_FALSE(w.lst_Tabs->isEnabled());
    EXPECT_EQ(w.lst_Tabs->count(), 2);
    EXPECT_FALSE(w.bt_ok->isEnabled()) << "until the first preview is asked for";

    // The font list's first entry is empty, and 34 font names follow, 35 entries in all. In the
    // size list, index 1 is "7" and index 24 is "30".
    EXPECT_EQ(w.lst_font[0]->itemText(0), "");
    EXPECT_EQ(w.lst_font[0]->itemText(1), "AvantGarde-Book");
    EXPECT_EQ(w.lst_font[0]->itemText(w.lst_font[0]->count() - 1), "ZapfChancery-MediumItalic");
    EXPECT_EQ(w.lst_font[0]->count(), 35);
    EXPECT_EQ(w.lst_sizeFnt[0]->itemText(1), "7");
    EXPECT_EQ(w.lst_sizeFnt[0]->itemText(24), "30");
}

TEST_F(FormatWindowTest, EachModeShowsItsOutputControls)
{
    const auto printing = open("PRN");
    // PRN starts on the printing option with the type list off and nothing selected. Choosing a
    // file selects PDF, and going back sets M_typFich to PRN again.
    EXPECT_TRUE(printing->opt_export[0]->isChecked());
    EXPECT_FALSE(printing->lst_typFile->isEnabled());
    EXPECT_EQ(printing->lst_typFile->currentIndex(), -1);
    EXPECT_EQ(printing->M_typFich, "PRN");
    printing->opt_export[1]->click();
    EXPECT_TRUE(printing->lst_typFile->isEnabled());
    EXPECT_EQ(printing->lst_typFile->currentText(), "PDF");
    EXPECT_EQ(printing->M_typFich, "PDF");
    printing->opt_export[0]->click();
    EXPECT_EQ(printing->M_typFich, "PRN");
    EXPECT_FALSE(printing->lst_typFile->isEnabled());

    const auto pdf = open("PDF");
    EXPECT_TRUE(pdf->opt_export[1]->isChecked());
    EXPECT_EQ(pdf->lst_typFile->currentText(), "PDF");
    EXPECT_TRUE(pdf->lab_infoDoc->text().isEmpty());
    // Index 3 of the type list is JPG, as M_typFich shows. PDF showed no message, but JPG shows
    // the no-multipage one.
    chooseItem(pdf->lst_typFile, 3);
    EXPECT_EQ(pdf->M_typFich, "JPG");
    EXPECT_EQ(pdf->lab_infoDoc->text(), GetLangString("Msg", "<noMultipage>"));

    const auto setup = open("SETUP");
    for (QWidget *output : {static_cast<QWidget *>(setup->opt_export[0]), static_cast<QWidget *>(setup->opt_export[1]),
                            static_cast<QWidget *>(setup->lst_typFile)})
        EXPECT_TRUE(output->isHidden()) << output->objectName().toStdString();
    // The earlier PDF window still shows its list, so hiding the controls of SETUP touches only
    // its own window.
    EXPECT_FALSE(pdf->lst_typFile->isHidden());
}

TEST_F(FormatWindowTest, TheTreeShowsOnePanelAtATime)
{
    const auto window = open();
    // Panel 6 is the export panel. The second top-level node is the format group with seven
    // children, and its third child shows panel 4.
    EXPECT_TRUE(window->fr_fmt[6]->isVisibleTo(window.get())) << "the export panel comes first";
    const QTreeWidgetItem *format = window->tr_fmt->topLevelItem(1);
    window->tr_fmt->setCurrentItem(format->child(2));
    EXPECT_TRUE(window->fr_fmt[4]->isVisibleTo(window.get()));
    EXPECT_FALSE(window->fr_fmt[6]->isVisibleTo(window.get()));
    window->tr_fmt->setCurrentItem(window->tr_fmt->topLevelItem(1));
    EXPECT_TRUE(window->fr_fmt[0]->isVisibleTo(window.get())) << "a group node shows the page panel";
    EXPECT_EQ(window->tr_fmt->topLevelItemCount(), 2);
    EXPECT_EQ(format->childCount(), 7);
}

// The changes that ask for a preview, and only those.
TEST_F(FormatWindowTest, OnlyTheListedChangesAskForAPreview)
{
    // abcm2ps points nowhere, so requests are counted without an engraving being started.
    gToolAbcm2ps = "/nonexistent/abcm2ps";
    const auto window = open();
    f_export &w = *window;
    QSignalSpy requested(&w.preview(), &FormatPreview::requested);
    // The cases run in order on one window and build on each other. Row 2 gets a font before its
    // style changes, so they ask for previews, while row 5 has none. The tablature is ticked,
    // changed, then unticked. The sliders' signals are emitted by hand: changed for a drop, which
    // asks, and scrolled for a drag, which does not. The staff separation asks in neither case.
    const struct
    {
        const char *why;
        std::function<void()> change;
        int previews;
    } cases[] = {
        {"a flag", [&] { w.chk_splitTune->click(); }, 1},
        {"every other flag", [&] {
             for (QCheckBox *box : {w.chk_continueAll, w.chk_musicOnly, w.chk_oneTunePg, w.chk_printP, w.chk_prntTempo,
                                    w.chk_prntX})
                 box->click();
         }, 6},
        {"a paper", [&] { w.opt_paper[3]->click(); }, 1},
        {"an orientation", [&] { w.opt_orientation[0]->click(); }, 1},
        {"title and composer", [&] { w.opt_ttr[0]->click(); w.opt_composer[1]->click(); }, 2},
        {"a font", [&] { chooseItem(w.lst_font[2], 4); }, 1},
        {"a style of a row with a font", [&] { w.chk_bold[2]->click(); chooseItem(w.lst_sizeFnt[2], 3); }, 2},
        {"a style of a row without a font", [&] { w.chk_italic[5]->click(); }, 0},
        {"the scale dropped", [&] { w.sl_scale->setValue(90); emit w.sl_scale->changed(90); }, 1},
        {"a distance dropped", [&] { w.sl_space[1]->setValue(12); emit w.sl_space[1]->changed(12); }, 1},
        {"a distance dragged", [&] { emit w.sl_space[1]->scrolled(14); }, 0},
        {"the staff separation", [&] { emit w.sl_staffSep->changed(40); emit w.sl_staffSep->scrolled(41); }, 0},
        {"typing in a box", [&] { QTest::keyClicks(w.txt_hdrL, "x"); QTest::keyClicks(w.txt_space[0], "2"); }, 0},
        {"adding the first tablature", [&] { w.chk_addTabs->click(); }, 1},
        {"another tablature", [&] { chooseItem(w.lst_Tabs, 0); }, 1},
        {"no tablature", [&] { w.chk_addTabs->click(); }, 1},
        {"the refresh button", [&] { w.bt_preview->setEnabled(true); w.bt_preview->click(); }, 1},
        {"the page spinner", [&] { w.upd_page->setValue(2); }, 1},
        {"the zoom", [&] { w.sl_view->setValue(60); }, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        requested.clear();
        c.change();
        EXPECT_EQ(requested.count(), c.previews);
    }
    // The one prompt comes from ticking italic on row 5, which has no font. The window asks for a
    // font instead of a preview, yet leaves the box ticked.
    EXPECT_EQ(prompter->shown.size(), 1) << "the font is asked for once";
    EXPECT_EQ(prompter->shown.value(0).text, GetLangString("Msg", "<chooseFont>"));
    EXPECT_TRUE(w.chk_italic[5]->isChecked()) << "the box keeps its new state";
}

TEST_F(FormatWindowTest, EveryRefreshingChangeIsInTheFileAtOnce)
{
    gToolAbcm2ps = "/nonexistent/abcm2ps";
    const auto window = open();
    window->opt_paper[3]->click();
    // A5 is the fourth paper and writes "pageheight 21cm" and the paper size "a5" at once.
    EXPECT_TRUE(formatFile().contains("pageheight 21cm")) << formatFile().toStdString();
    EXPECT_EQ(window->M_gsPaperSize, "a5");
    window->sl_space[0]->setValue(15);
    emit window->sl_space[0]->changed(15);
    // Distance sliders count tenths of a centimetre: 15 shows 1.5 in the box and writes "topmargin
    // 1.5cm". In the next test 210 shows "21", while the staff separation slider's 40 shows 40
    // unscaled.
    EXPECT_EQ(window->txt_space[0]->text(), "1.5");
    EXPECT_TRUE(formatFile().contains("topmargin 1.5cm"));
}

TEST_F(FormatWindowTest, SlidersWriteTheirBoxes)
{
    const auto window = open();
    window->sl_space[4]->setValue(210);
    emit window->sl_space[4]->scrolled(210);
    EXPECT_EQ(window->txt_space[4]->text(), "21");
    window->sl_staffSep->setValue(40);
    emit window->sl_staffSep->changed(40);
    EXPECT_EQ(window->txt_staffSep->text(), "40");
}

TEST_F(FormatWindowTest, BoxesTakeOnlyTheirCharacters)
{
    const auto window = open();
    window->show();
    QLineEdit *distance = window->txt_space[0];
    // Typed "2,5x" and a backspace leave "2.5", the comma taken as a decimal point. The staff
    // separation box keeps digits only, so "1.2" gives "12".
    QTest::keyClicks(distance, "2,5x");
    QTest::keyClick(distance, Qt::Key_Backspace);
    EXPECT_EQ(distance->text(), "2.5");
    QTest::keyClicks(window->txt_staffSep, "1.2");
    EXPECT_EQ(window->txt_staffSep->text(), "12");
}

TEST_F(FormatWindowTest, OkRoundsTheResolutionAndKeepsThatOfPrinting)
{
    const struct
    {
        const char *typed;
        int resolution;
    } cases[] = {{"150.5", 150}, {"151.5", 152}, {"text", 120}, {"", 120}, {"0", 120}, {"200dpi", 200}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto window = open("PRN");
        window->txt_resol->setText(c.typed);
        window->bt_ok_Click();
        EXPECT_EQ(window->M_gsResolution, c.resolution);
        EXPECT_EQ(gIni->getValue("Export", "printResolution"), QString::number(c.resolution));
        // Printing stores its resolution as printResolution and always sets A4 paper in this test.
        EXPECT_EQ(window->M_gsPaperSize, "a4");
    }
    gIni->writeValue("Export", "printResolution", "150");
    const auto file = open("PDF");
    file->txt_resol->setText("300");
    file->bt_ok_Click();
    EXPECT_EQ(gIni->getValue("Export", "printResolution"), "150") << "an export to a file keeps it";
}

TEST_F(FormatWindowTest, CancelKeepsThePreviewsFormatAndTellsTheCaller)
{
    gToolAbcm2ps = "/nonexistent/abcm2ps";
    const auto window = open();
    // The click makes the preview write "oneperpage 1". Cancel leaves that in the file while
    // leaving M_gsPaperSize empty.
    window->chk_oneTunePg->click();
    window->bt_cancel_Click();
    EXPECT_TRUE(window->M_gsPaperSize.isEmpty());
    EXPECT_TRUE(formatFile().contains("oneperpage 1"));

    const auto closed = open();
    closed->show();
    closed->close();
    EXPECT_TRUE(closed->M_gsPaperSize.isEmpty()) << "the close box cancels too";
    EXPECT_EQ(closed->result(), QDialog::Rejected);
}

TEST_F(FormatWindowTest, ResetBringsBackTheInitialValues)
{
    gToolAbcm2ps = "/nonexistent/abcm2ps";
    const auto changed = open();
    changed->chk_splitTune->click();
    changed->txt_ftrL->setText("footer");
    // OK saves the flag and footer, so the next window opens with them. Reset deletes the format
    // file, which brings a new window back to the initial values.
    changed->bt_ok_Click();
    EXPECT_TRUE(open()->chk_splitTune->isChecked());
    open()->bt_reinit_Click();
    EXPECT_FALSE(QFile::exists(f_export::formatFilePath()));
    const auto fresh = open();
    EXPECT_FALSE(fresh->chk_splitTune->isChecked());
    EXPECT_TRUE(fresh->txt_ftrL->text().isEmpty());
}

TEST_F(FormatWindowTest, ABadLineIsReportedAndNothingAfterItIsLost)
{
    writeBytes(f_export::formatFilePath(),
               "scale 0.6\r\nheader $P0\tone tab\r\nprinttempo 0\r\nwithxrefs 1\r\n"
               "### HAND WRITTEN COMMANDS ###\r\nmeasurenb 0\r\n\r\n");
    const auto window = open();
    // The line with a tab in its header is the one reported, in one prompt headed by the
    // ReadFormat context. The lines after it are still applied.
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: ReadFormat")) << prompter->shown[0].text.toStdString();
    EXPECT_TRUE(prompter->shown[0].text.contains("header $P0\tone tab"));
    EXPECT_FALSE(window->chk_prntTempo->isChecked());

    window->show();
    ASSERT_TRUE(previewAfter(*window, [] {}));
    window->bt_cancel_Click();
    const QString text = formatFile();
    // After a preview and cancel, the file still has every line, including the reported one and
    // the hand-written section.
    for (const char *line : {"scale 0.6", "printtempo 0", "withxrefs 1", "### HAND WRITTEN COMMANDS ###",
                             "header $P0\tone tab", "measurenb 0"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

// The tablature file has lost entries since the format added tablature 4:
// said once, the box unticked, and no line of it kept anywhere.
TEST_F(FormatWindowTest, ATablatureTheFileNoLongerHoldsIsReportedOnceAndDropped)
{
    writeBytes(f_export::formatFilePath(), "scale 0.6\r\n#addtablature 4\r\nprinttempo 0\r\n");
    const auto window = open();
    ASSERT_EQ(prompter->shown.size(), 1);
    const QString said = prompter->shown[0].text;
    // The warning names the lost tablature number, followed by a comma, together with the
    // tablature file.
    EXPECT_TRUE(said.contains(" 4,") && said.contains(gFmtFile)) << said.toStdString();
    EXPECT_FALSE(said.startsWith("Context:")) << "a warning of its own, not a line that cannot be read";
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Warning);
    EXPECT_FALSE(window->chk_addTabs->isChecked());
    EXPECT_FALSE(window->lst_Tabs->isEnabled());
    // -1 from addedTablature means no tablature is added.
    EXPECT_EQ(window->addedTablature(), -1);
    EXPECT_TRUE(window->txt_handWr->toPlainText().isEmpty());
    EXPECT_FALSE(window->chk_prntTempo->isChecked()) << "the lines after it are read";

    window->show();
    ASSERT_TRUE(previewAfter(*window, [] {}));
    window->bt_cancel_Click();
    EXPECT_FALSE(formatFile().contains("addtablature")) << formatFile().toStdString();
    EXPECT_TRUE(formatFile().contains("printtempo 0"));

    const auto reopened = open();
    // The saved file no longer holds the line, so reopening gives no second warning.
    EXPECT_EQ(prompter->shown.size(), 1) << prompter->shown.last().text.toStdString();
    EXPECT_FALSE(reopened->chk_addTabs->isChecked());
    EXPECT_TRUE(reopened->txt_handWr->toPlainText().isEmpty());
}

TEST_F(FormatWindowTest, TickingATablatureWithNoneToChooseWritesNoTablatureLine)
{
    gToolAbcm2ps = "/nonexistent/abcm2ps";
    // With no tablature file the list is empty. Ticking the box still writes the format file, but
    // without a tablature line, and the next window has nothing to warn about.
    gFmtFile = userPath("missing.fmt");
    const auto window = open();
    ASSERT_EQ(window->lst_Tabs->count(), 0);
    window->chk_addTabs->click();
    EXPECT_FALSE(formatFile().isEmpty());
    EXPECT_FALSE(formatFile().contains("#addtablature")) << formatFile().toStdString();
    EXPECT_EQ(window->addedTablature(), -1);

    const auto reopened = open();
    EXPECT_TRUE(prompter->shown.isEmpty()) << prompter->shown.value(0).text.toStdString();
    EXPECT_TRUE(reopened->txt_handWr->toPlainText().isEmpty());
}

TEST_F(FormatWindowTest, PreviewShowsTheAskedPageAndAPlaceholderBeyondTheLast)
{
    const auto window = open();
    QSignalSpy engraving(&window->preview(), &FormatPreview::engravingStarted);
    QSignalSpy shown(&window->preview(), &FormatPreview::pageShown);
    ASSERT_TRUE(previewAfter(*window, [&] { window->Preview(3, false, false); }));
    ASSERT_EQ(shown.count(), 1);
    // The second argument of pageShown is the page number shown.
    EXPECT_EQ(shown[0][1].toInt(), 3);
    EXPECT_EQ(window->txt_page->text(), "3");
    const QSize atThirty = window->img_preView->pixmap().size();

    ASSERT_TRUE(previewAfter(*window, [&] { window->sl_view->setValue(60); }));
    // The zoom redraws the same page more than 1.5 times wider without engraving again.
    EXPECT_EQ(engraving.count(), 1) << "a zoom change runs Ghostscript only";
    EXPECT_EQ(window->txt_page->text(), "3");
    EXPECT_GT(window->img_preView->pixmap().width(), atThirty.width() * 3 / 2);
    EXPECT_TRUE(window->sl_view->isEnabled());

    QSignalSpy missing(&window->preview(), &FormatPreview::pageMissing);
    // Page 5 is past the last of the four, so the placeholder comes and the page box empties,
    // still after only the one engraving.
    ASSERT_TRUE(previewAfter(*window, [&] { window->upd_page->setValue(5); }));
    EXPECT_EQ(missing.count(), 1);
    EXPECT_TRUE(window->txt_page->text().isEmpty());
    EXPECT_EQ(engraving.count(), 1);
}

// abcm2ps's file is cut inside the second page (the data folder's disk is
// full), yet abcm2ps exits with 0: not even the whole first page is shown,
// nor later drawn again from that file.
TEST_F(FormatWindowTest, PreviewOfACutPostScriptFileShowsNoPage)
{
    gToolAbcm2ps = userPath("bin/abcm2ps");
    // The existing comment tells what this tool does. The checks below show that neither the first
    // preview nor the zoom shows a page.
    writeToolUnderFileSizeLimit(gToolAbcm2ps, "/usr/bin/abcm2ps", 90);
    const auto window = open();
    QSignalSpy engraving(&window->preview(), &FormatPreview::engravingStarted);
    QSignalSpy shown(&window->preview(), &FormatPreview::pageShown);
    QSignalSpy missing(&window->preview(), &FormatPreview::pageMissing);
    ASSERT_TRUE(previewAfter(*window, [&] { window->Preview(1, false, false); }));
    ASSERT_TRUE(previewAfter(*window, [&] { window->sl_view->setValue(60); }));

    EXPECT_EQ(shown.count(), 0);
    EXPECT_EQ(missing.count(), 2);
    EXPECT_EQ(engraving.count(), 2) << "the zoom engraves again rather than read the cut file";
}

TEST_F(FormatWindowTest, PreviewWorkingFilesAreItsOwn)
{
    const QString scoreFile = gDirUser + "/user/cache/score.ps";
    writeBytes(scoreFile, "%!PS score view");
    const auto window = open();
    ASSERT_TRUE(previewAfter(*window, [&] { window->Preview(1, false, false); }));
    // The preview writes its own PostScript file and leaves score.ps untouched. OK deletes the
    // preview's file.
    EXPECT_EQ(readBytes(scoreFile), "%!PS score view");
    EXPECT_TRUE(QFile::exists(window->preview().postScriptPath()));
    window->bt_ok_Click();
    EXPECT_FALSE(QFile::exists(window->preview().postScriptPath()));
}

TEST_F(FormatWindowTest, EveryCaptionHasItsTextInBothLanguages)
{
    for (const char *language : {"English", "Francais"}) {
        SCOPED_TRACE(language);
        gLangue = language;
        const auto window = open();
        QStringList empty;
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            // Buttons left out here may have no text: the orientation options, the help button and
            // unnamed buttons. The labels lab_infoDoc and lab_document may be empty too. Tree
            // nodes are reported by the key in their UserRole data.
            if (button->text().isEmpty() && !button->objectName().startsWith("opt_orientation")
                && button->objectName() != "bt_hlp" && !button->objectName().isEmpty())
                empty << button->objectName();
        }
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            if (label->objectName().startsWith("lab_") && label->objectName() != "lab_infoDoc"
                && label->objectName() != "lab_document" && label->text().isEmpty())
                empty << label->objectName();
        }
        for (const QGroupBox *frame : window->findChildren<QGroupBox *>()) {
            if (frame->title().isEmpty())
                empty << frame->objectName();
        }
        for (QTreeWidgetItemIterator node(window->tr_fmt); *node; ++node) {
            if ((*node)->text(0).isEmpty())
                empty << (*node)->data(0, Qt::UserRole).toString();
        }
        EXPECT_TRUE(empty.isEmpty()) << empty.join(", ").toStdString();
        EXPECT_FALSE(window->windowTitle().isEmpty());
    }
    // The language is set back so later tests read English texts.
    gLangue = "English";
}

TEST_F(FormatWindowTest, HelpAndTheFormatReferenceOpenTheirPages)
{
    QList<QUrl> opened;
    // setUrlOpener installs a recorder and returns the previous opener. That opener is put back
    // before the assertions, so a failed one cannot leave the recorder installed.
    const UrlOpener previous = setUrlOpener([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    const auto window = open();
    window->bt_hlp->click();
    window->bt_seeDoc->click();
    setUrlOpener(previous);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("/help/English/format.html"));
    // Help opens the English format page, and the format reference must exist as a file.
    EXPECT_TRUE(QFile::exists(opened[1].toLocalFile()));
    EXPECT_TRUE(opened[1].toLocalFile().endsWith("/ref/abcm2ps_format.txt"));
}

TEST_F(FormatWindowTest, ClosingStopsOnlyThePreviewsOwnAbcm2ps)
{
    QTemporaryDir tools;
    gToolAbcm2ps = tools.filePath("abcm2ps");
    // This abcm2ps only sleeps, so a run stays busy until stopped. A separate ToolRunner runs one
    // as the score view would.
    writeBytes(gToolAbcm2ps, "#!/bin/sh\nexec sleep 60\n");
    QFile::setPermissions(gToolAbcm2ps, QFile::permissions(gToolAbcm2ps) | QFileDevice::ExeOwner);
    ToolRunner scoreView;
    scoreView.start({gToolAbcm2ps, {}, tools.path()}, tools.filePath("score.ps"), 0);
    ASSERT_TRUE(scoreView.isRunning());

    const auto window = open();
    window->Preview(1, false, false);
    ASSERT_TRUE(window->preview().isBusy());
    // OK stops the preview's run, and the separate runner must keep going until it is cancelled at
    // the end.
    window->bt_ok_Click();
    EXPECT_FALSE(window->preview().isBusy());
    EXPECT_TRUE(scoreView.isRunning()) << "another abcm2ps of the program keeps running";
    scoreView.cancel();
}

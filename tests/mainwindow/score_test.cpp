/*
 * Tests the score pane of a real main window by writing ABC text into a temporary folder, opening
 * it into the library, selecting a tune and waiting for the renderer's pageRendered or failed
 * signal before checking the page box, spinner, zoom, scroll bars, Options and the files the tools
 * were given. The fixture owns the window and the folder. buildWindow must run before openFile,
 * renderer or shownPage, since each goes through window. shownPage is the common wait: it starts
 * listening before it acts, so a page that arrives during the action still counts.
 */
#include "mainwindowfixture.h"

#include "app/resourcefolder.h"
#include "editor/abceditor.h"
#include "library/library.h"
#include "modaldriver.h"
#include "options/f_Options.h"
#include "platform/numbers.h"
#include "score/abcm2psarguments.h"
#include "score/scorecontroller.h"
#include "score/scorerefresh.h"
#include "testpaths.h"
#include "eventwait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

// 25 music lines make two pages.
QString twoPageTune()
{
    // Each header field ends in CRLF, as do the music lines the loop adds, which keeps the text in
    // the same line-end form as the other tunes these tests write.
    QString tune = "X:1\r\nT:Two pages\r\nM:4/4\r\nL:1/8\r\nK:D\r\n";
    for (int line = 0; line < 25; ++line)
        tune += "DEFG ABcd|edcB AGFE|DEFG ABcd|e2d2 c2B2|\r\n";
    return tune;
}

QSize pixmapSize(const QLabel *label)
{
    // Comparing this size with a rendered page's, or with gBlankScore's, tells whether the label
    // holds the engraved page or the empty score.
    return label->pixmap().size();
}

} // namespace

// A real main window with a tune file opened into its library.
class ScoreWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Stops the test before any file is written into a folder that could not be made.
        ASSERT_TRUE(m_tunes.isValid());
    }

    // A loaded machine must never reach the tools' time limits here.
    void buildWindow()
    {
        window = build();
        // renderer() dereferences window, so the limits can only be raised once build() has
        // returned.
        renderer().setAbcm2psTimeLimit(kEventWaitMs);
        renderer().setGhostscriptTimeLimit(kEventWaitMs);
    }

    // Opens a copy of the bytes and returns the key of the file's first tune.
    QString openFile(const QByteArray &bytes)
    {
        // The counter gives each call a new name, tunes1.abc, then tunes2.abc, so a test that
        // opens several files never overwrites an earlier one.
        const QString path = m_tunes.filePath(QStringLiteral("tunes%1.abc").arg(++m_fileCount));
        writeBytes(path, bytes);
        const QString fileKey = window->FichierOuvrir(path, false, true, false);
        // FichierOuvrir returns the key of the opened file; firstTuneKey turns it into the key of
        // that file's first tune, which SimulerNodeClick takes.
        return window->firstTuneKey(fileKey);
    }

    ScoreRenderer &renderer() const { return window->score().renderer(); }

    // Runs the action and waits for the page it asks for; the page's picture.
    QImage shownPage(const std::function<void()> &action)
    {
        // The spy exists before action() runs, so a pageRendered emitted during the action itself
        // is not missed.
        QSignalSpy rendered(&renderer(), &ScoreRenderer::pageRendered);
        action();
        // A timeout gives a null image; every caller checks isNull before using the page.
        if (!rendered.wait(kEventWaitMs))
            return {};
        // If more than one page arrives, the newest is returned; its first argument carries the
        // picture.
        return rendered.last().at(0).value<QImage>();
    }

    // Sets a box of Options' tools page, clicks OK there and waits for the
    // page that asks for; the page's picture.
    QImage pageAfterOptions(const char *toolBox, const QString &text)
    {
        ModalDriver driver;
        // The driver answers the dialog once it opens modally: it fills the QLineEdit found by
        // object name, such as "txt_Tool(3)", and clicks bt_ok.
        driver.answer<f_Options>([&](f_Options &options) {
            options.findChild<QLineEdit *>(toolBox)->setText(text);
            QTest::mouseClick(options.findChild<QPushButton *>("bt_ok"), Qt::LeftButton);
        });
        // Triggering the menu opens Options; the wait for a page covers the engraving that OK asks
        // for.
        const QImage page = shownPage([&] { window->findChild<QAction *>("mnu_Options")->trigger(); });
        // Exactly one modal dialog, f_Options, must have been seen.
        EXPECT_EQ(driver.seen, QStringList{"f_Options"});
        return page;
    }

    std::unique_ptr<f_main> window;

private:
    QTemporaryDir m_tunes;
    int m_fileCount = 0;
};

TEST_F(ScoreWindowTest, SelectingATuneShowsItsFirstPageAndZoomRendersItAgain)
{
    buildWindow();
    const QString tune = openFile(readBytes(testDataPath("tunes/dances.abc")));
    // The box holds 3 beforehand, so the check below shows that selecting a tune resets it to 1.
    window->txt_page->setText("3");

    const QImage page = shownPage([&] { window->SimulerNodeClick(tune); });
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(window->txt_page->text(), "1");
    EXPECT_EQ(pixmapSize(window->img_Mus), page.size());
    // A size unlike the empty score's shows that a real page was engraved.
    EXPECT_NE(page.size(), gBlankScore.size());

    const QImage zoomed = shownPage([&] { window->sl_Zoom->setValue(220); });
    ASSERT_FALSE(zoomed.isNull());
    // Zoom 220 must give a page about twice as wide as the first one, within 2 pixels.
    EXPECT_NEAR(zoomed.width(), 2 * page.width(), 2);
    EXPECT_EQ(pixmapSize(window->img_Mus), zoomed.size());
}

TEST_F(ScoreWindowTest, SpinnerPagesThroughTheScoreAndStopsAtItsEnd)
{
    buildWindow();
    const QString tune = openFile(twoPageTune().toUtf8());
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
    // Scrolling to the bottom first lets the check after the next page show that a new page starts
    // at the top.
    window->scr_musV->setValue(window->scr_musV->maximum());

    ASSERT_FALSE(shownPage([&] { window->upd_page->stepBy(1); }).isNull());
    EXPECT_EQ(window->txt_page->text(), "2");
    EXPECT_EQ(window->scr_musV->value(), window->scr_musV->minimum());

    // Past the last page no render starts, so the renderer is idle straight after the step.
    window->upd_page->stepBy(1);
    EXPECT_FALSE(renderer().isBusy()) << "the spinner went past the last page";
    EXPECT_EQ(window->txt_page->text(), "2");

    // A page typed into the box beyond the last still gets the end-of-score text.
    QSignalSpy failed(&renderer(), &ScoreRenderer::failed);
    window->txt_page->setText("3");
    // The typed 3 reaches the renderer through the see-score handler; it fails with EndOfScore and
    // clears the box.
    window->bt_seeScore_Click();
    ASSERT_TRUE(failed.wait(kEventWaitMs));
    EXPECT_EQ(failed.last().at(0).value<ScoreRenderer::Failure>(), ScoreRenderer::Failure::EndOfScore);
    EXPECT_TRUE(window->txt_page->text().isEmpty());
    // The empty score with the text drawn above it.
    EXPECT_EQ(pixmapSize(window->img_Mus).width(), gBlankScore.width());
    EXPECT_GT(pixmapSize(window->img_Mus).height(), gBlankScore.height());

    // The step goes from page 2, the last page shown, not from the typed 3.
    ASSERT_FALSE(shownPage([&] { window->upd_page->stepBy(-1); }).isNull());
    EXPECT_EQ(window->txt_page->text(), "1") << "the spinner steps back from the last page it showed";
}

TEST_F(ScoreWindowTest, OnePageTuneKeepsTheSpinnerOnPageOne)
{
    buildWindow();
    const QString tune = openFile("X:1\r\nT:One page\r\nM:4/4\r\nK:G\r\nGABc dedB|\r\n");
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());

    // With one page, stepping up starts nothing and the box keeps 1.
    window->upd_page->stepBy(1);
    EXPECT_FALSE(renderer().isBusy());
    EXPECT_EQ(window->txt_page->text(), "1");
}

// Seen in the window: zoomed in, the page drew through and below the
// horizontal bar; with no tune, the empty score made a white strip there.
TEST_F(ScoreWindowTest, PictureIsClippedToThePaneInsideItsScrollBars)
{
    buildWindow();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Maps the visible part of img_Mus into pic_Mus coordinates; pictureArea is the part of
    // pic_Mus left of the vertical bar and above the horizontal bar.
    const auto seenPicture = [&] {
        const QRect seen = window->img_Mus->visibleRegion().boundingRect();
        return QRect(window->img_Mus->mapTo(window->pic_Mus, seen.topLeft()), seen.size());
    };
    const auto pictureArea = [&] { return QRect(0, 0, window->scr_musV->x(), window->scr_musH->y()); };
    EXPECT_TRUE(pictureArea().contains(seenPicture())) << "the empty score";

    const QString tune = openFile(twoPageTune().toUtf8());
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
    ASSERT_FALSE(shownPage([&] { window->sl_Zoom->setValue(window->sl_Zoom->maximum()); }).isNull());
    // 0, 3000 and 1000000 cover the top, a middle point and a value past the maximum, which the
    // scroll bars clamp to their range.
    for (const int scroll : {0, 3000, 1000000}) {
        SCOPED_TRACE(scroll);
        window->scr_musH->setValue(scroll);
        window->scr_musV->setValue(scroll);
        EXPECT_FALSE(seenPicture().isEmpty());
        EXPECT_TRUE(pictureArea().contains(seenPicture()));
    }

    window->img_fullScrn_Click();
    EXPECT_TRUE(pictureArea().contains(seenPicture())) << "full screen";
    // In full screen the picture must fill more than half the height of the central widget.
    EXPECT_GT(seenPicture().height(), window->centralWidget()->height() / 2);
}

TEST_F(ScoreWindowTest, EditorRefreshEngravesTheEditedText)
{
    buildWindow();
    const QString tune = openFile(readBytes(testDataPath("tunes/jigs.abc")));
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());

    window->txt_ABC->setText("X:1\r\nT:Edited in place\r\nK:G\r\nGABc|\r\n");
    // The refresh engraves through the file at abcPath, so reading that file back shows which text
    // was engraved.
    ASSERT_FALSE(shownPage([] { requestScoreRefresh(); }).isNull());
    EXPECT_TRUE(readBytes(renderer().abcPath()).contains("T:Edited in place"));
    EXPECT_EQ(window->txt_page->text(), "1");
}

// abcm2ps reads the pane's text from its standard input, for which "$F"
// prints no name: the pane prints the file's own name, as the exports do.
TEST_F(ScoreWindowTest, DollarFPrintsTheTunesOwnFileName)
{
    buildWindow();
    const struct
    {
        const char *why;
        QString text;
        bool neverSaved;
        QString printed;  // before the file's name
    } cases[] = {
        {"a tune's footer", "X:1\r\nT:Jig\r\n%%footer \"Foot $F\"\r\nK:C\r\nCDEF|\r\n", false, "Foot "},
        {"the file header's header", "%%header \"Head $F\"\r\n\r\nX:1\r\nT:Jig\r\nK:C\r\nCDEF|\r\n", false,
         "Head "},
        {"a file never saved: its caption", "X:1\r\nT:Jig\r\nI:footer Foot $F\r\nK:C\r\nCDEF|\r\n", true, "Foot "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Library &library = window->library();
        QString tune;
        if (c.neverSaved) {
            // A file never saved is added from a string; its name comes from the library node's
            // text, not from a path.
            const Result<QString> file = library.AddStringFile("<new>", c.text, false, true, false);
            ASSERT_TRUE(file.ok()) << file.error().toStdString();
            tune = window->firstTuneKey(*file);
        } else {
            tune = openFile(c.text.toUtf8());
        }
        // GetKFile derives the file's key from a tune's key.
        const QString fileKey = *Library::GetKFile(tune);
        const QString name = c.neverSaved ? library.store().node(fileKey)->text
                                          : QFileInfo(*library.GetPathFile(fileKey)).fileName();

        ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
        const QByteArray postScript = readBytes(renderer().postScriptPath());
        // PostScript strings sit in parentheses, so the search starts at "(" plus the expected
        // prefix; the first case must yield "(Foot tunes1.abc)".
        const QByteArray printed = postScript.mid(postScript.indexOf(('(' + c.printed).toUtf8()), 80);
        EXPECT_TRUE(printed.startsWith(('(' + c.printed + name + ')').toUtf8())) << printed.toStdString();
    }
}

TEST_F(ScoreWindowTest, TypingInEditModeEngravesTheTypedText)
{
    buildWindow();
    const QString tune = openFile(readBytes(testDataPath("tunes/dances.abc")));
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
    window->editOrValidate();
    ASSERT_TRUE(window->isEditMode());

    AbcEditor *editor = window->txt_ABC;
    const int titleLine = 1;
    editor->setSelStart(editor->lineIndex(titleLine) + editor->lineLength(titleLine));
    QSignalSpy rendered(&renderer(), &ScoreRenderer::pageRendered);
    QTest::keyClicks(editor, " typed");
    // A slow machine may show a page of the half-typed text first.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // A page alone is not enough: the wait also needs an idle renderer and the full typed
            // text in the engraved file.
            return !rendered.isEmpty() && !renderer().isBusy()
                && readBytes(renderer().abcPath()).contains(" typed\r\n");
        },
        kEventWaitMs));
}

// Seen in the window: a click engraved the clicked line, but Down left the
// score on the line before.
TEST_F(ScoreWindowTest, CaretKeysInOneLineModeEngraveTheCaretLine)
{
    buildWindow();
    const QString tune = openFile("X:1\r\nT:Lines\r\nM:4/4\r\nL:1/8\r\nK:G\r\n"
                                  "GABc dedB|\r\nABcd efge|\r\nfgaf gfed|\r\n");
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
    window->editOrValidate();
    ASSERT_TRUE(window->isEditMode());
    AbcEditor *editor = window->txt_ABC;
    editor->setFocus();
    editor->setSelStart(editor->lineIndex(5));
    // In one-line mode only the caret's line is engraved, which the check that follows confirms.
    ASSERT_FALSE(shownPage([&] { window->chk_OneLine[0]->setChecked(true); }).isNull());
    ASSERT_TRUE(readBytes(renderer().abcPath()).contains("GABc dedB|"));

    const struct
    {
        Qt::Key key;
        const char *shown;
        const char *before;
    } moves[] = {
        {Qt::Key_Down, "ABcd efge|", "GABc dedB|"},
        {Qt::Key_Down, "fgaf gfed|", "ABcd efge|"},
        {Qt::Key_Up, "ABcd efge|", "fgaf gfed|"},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.shown);
        // Each key must engrave the newly reached line and drop the one it left.
        ASSERT_FALSE(shownPage([&] { QTest::keyClick(editor, move.key); }).isNull());
        const QByteArray engraved = readBytes(renderer().abcPath());
        EXPECT_TRUE(engraved.contains(move.shown));
        EXPECT_FALSE(engraved.contains(move.before));
    }

    window->chk_OneLine[0]->setChecked(false);
    // Waits for the render started by unchecking, so the later isBusy check sees only what Up
    // causes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !renderer().isBusy(); }, kEventWaitMs));
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_FALSE(renderer().isBusy()) << "a caret key rendered outside one-line mode";
}

TEST_F(ScoreWindowTest, ManualModeRendersOnlyOnTheSeeScoreButton)
{
    set("Editeur", "seeScore", "0");
    // The setting is written before the window is built, so the window starts in manual mode.
    buildWindow();
    EXPECT_FALSE(window->bt_seeScore->isHidden());
    EXPECT_TRUE(window->chk_pauseScore->isHidden());
    const QString tune = openFile(readBytes(testDataPath("tunes/dances.abc")));

    window->SimulerNodeClick(tune);
    EXPECT_FALSE(renderer().isBusy());
    // Selecting a tune renders nothing in manual mode; the pane keeps the empty score.
    EXPECT_EQ(pixmapSize(window->img_Mus), gBlankScore.size());

    const QImage page = shownPage([&] { window->bt_seeScore->click(); });
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pixmapSize(window->img_Mus), page.size());

    window->score().setManualMode(false);
    EXPECT_TRUE(window->bt_seeScore->isHidden());
    EXPECT_FALSE(window->chk_pauseScore->isHidden());
}

// The score of a missing abcm2ps comes back when Options names the right
// one, without selecting another tune.
TEST_F(ScoreWindowTest, ApplyingTheOptionsEngravesTheCurrentTuneAgain)
{
    buildWindow();
    const QString abcm2ps = gToolAbcm2ps;
    // The real path is saved first and given back through Options, so the first engraving fails.
    gToolAbcm2ps = "/nonexistent/abcm2ps";
    const QString tune = openFile(readBytes(testDataPath("tunes/dances.abc")));
    QSignalSpy failed(&renderer(), &ScoreRenderer::failed);
    window->SimulerNodeClick(tune);
    ASSERT_TRUE(failed.wait(kEventWaitMs));
    EXPECT_EQ(pixmapSize(window->img_Mus).width(), gBlankScore.width());

    // The tools page box named txt_Tool(3) sets gToolAbcm2ps, as the check after it confirms.
    const QImage page = pageAfterOptions("txt_Tool(3)", abcm2ps);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(gToolAbcm2ps, abcm2ps);
    EXPECT_EQ(pixmapSize(window->img_Mus), page.size());
    EXPECT_EQ(window->txt_page->text(), "1");
}

// A new format file in Options: its tablatures listed, none chosen, and the
// current tune engraved again.
TEST_F(ScoreWindowTest, ApplyingANewFormatFileListsItsTablaturesAndEngravesAgain)
{
    buildWindow();
    const QString tune = openFile(readBytes(testDataPath("tunes/dances.abc")));
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
    // Checked beforehand, so the checks after Options show that the new format file unchecks it
    // and hides the list.
    window->chk_tabs->setChecked(true);

    const QString formatFile = testDataPath("score/tablatures.fmt");
    EXPECT_FALSE(pageAfterOptions("txt_Tool(7)", formatFile).isNull());
    EXPECT_EQ(gFmtFile, formatFile);
    EXPECT_EQ(window->lst_Tabs->count(), 4);
    EXPECT_EQ(window->lst_Tabs->currentIndex(), 0);
    EXPECT_TRUE(gOptTabs.isEmpty());
    EXPECT_FALSE(window->chk_tabs->isChecked());
    EXPECT_TRUE(window->lst_Tabs->isHidden());
}

// Without Ghostscript the controller falls back to manual mode: the window
// shows the see-score button in place of the pause box.
TEST_F(ScoreWindowTest, AutomaticWindowTurnsToManualModeWhenTheScoreAsks)
{
    buildWindow();
    EXPECT_TRUE(window->bt_seeScore->isHidden());
    EXPECT_FALSE(window->chk_pauseScore->isHidden());

    // Turning manual mode on through the controller must swap the pause box for the see-score
    // button.
    window->score().setManualMode(true);
    EXPECT_FALSE(window->bt_seeScore->isHidden());
    EXPECT_TRUE(window->chk_pauseScore->isHidden());
}

TEST_F(ScoreWindowTest, ArrowKeysAndScrollBarsMoveThePageWithinReach)
{
    buildWindow();
    const QString tune = openFile(readBytes(testDataPath("tunes/dances.abc")));
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
    QScrollBar *vertical = window->scr_musV;
    QScrollBar *horizontal = window->scr_musH;

    QTest::keyClick(window->pic_Mus, Qt::Key_Down);
    EXPECT_EQ(vertical->value(), vertical->minimum() + 150);
    // One Down moves the bar by 150; bar values are in twips, and the image moves up by their
    // pixel value.
    EXPECT_EQ(window->img_Mus->y(), -twipsToPixels(vertical->value()));
    QTest::keyClick(window->pic_Mus, Qt::Key_Right);
    EXPECT_EQ(horizontal->value(), horizontal->minimum() + 150);
    EXPECT_EQ(window->img_Mus->x(), -twipsToPixels(horizontal->value()));
    // Ten Ups of 150 go well past the single Down, and the bar stops at its minimum.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(window->pic_Mus, Qt::Key_Up);
    EXPECT_EQ(vertical->value(), vertical->minimum());

    // At the largest zoom the bars still reach the page's bottom edge.
    ASSERT_FALSE(shownPage([&] { window->sl_Zoom->setValue(window->sl_Zoom->maximum()); }).isNull());
    vertical->setValue(vertical->maximum());
    // The visible height leaves out the horizontal bar; the bottom edge may overshoot it by at
    // most 15 twips.
    const int visibleHeight = window->pic_Mus->height() - horizontal->height();
    EXPECT_LE(window->img_Mus->geometry().bottom(), visibleHeight + twipsToPixels(15));
}

TEST_F(ScoreWindowTest, TablatureListAndCyrillicBoxGiveTheAbcm2psOptions)
{
    const QString formatFile = testDataPath("score/tablatures.fmt");
    set("Tools", "FmtFile", formatFile);
    set("Editeur", "tablaturesIndex", "2");
    // Both settings are written before the window is built, so the list starts on index 2 with the
    // matching option.
    buildWindow();
    ASSERT_EQ(window->lst_Tabs->count(), 4);
    EXPECT_EQ(gOptTabs, tablatureOption(formatFile, 2, 4));

    window->chk_tabs->setChecked(true);
    EXPECT_FALSE(window->lst_Tabs->isHidden());
    window->lst_Tabs->setCurrentIndex(0);
    // Calling setCurrentIndex does not emit activated, so the signal is emitted by hand to run the
    // window's handler.
    emit window->lst_Tabs->activated(0);
    EXPECT_TRUE(gOptTabs.isEmpty());
    EXPECT_FALSE(window->chk_tabs->isChecked());
    EXPECT_TRUE(window->lst_Tabs->isHidden());

    window->chk_cyril->setChecked(true);
    EXPECT_EQ(gLocAbcm2ps, cyrillicFontOption(true));
    window->chk_cyril->setChecked(false);
    // Unchecking leaves a single space, not an empty string.
    EXPECT_EQ(gLocAbcm2ps, " ");
}

TEST_F(ScoreWindowTest, ClickOnThePageTakesTheArrowKeysFromTheEditor)
{
    buildWindow();
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const QString tune = openFile(readBytes(testDataPath("tunes/dances.abc")));
    ASSERT_FALSE(shownPage([&] { window->SimulerNodeClick(tune); }).isNull());
    window->txt_ABC->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(window->txt_ABC->hasFocus(), kEventWaitMs);
    const int caret = window->txt_ABC->textCursor().position();
    const int top = window->scr_musV->value();

    // A click at (20, 20) on the page must move focus from the editor to pic_Mus.
    QTest::mouseClick(window->img_Mus, Qt::LeftButton, {}, QPoint(20, 20));
    QTRY_VERIFY_WITH_TIMEOUT(window->pic_Mus->hasFocus(), kEventWaitMs);
    // The key goes to whatever widget has focus, so the test checks where focus really is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);

    EXPECT_EQ(window->scr_musV->value(), top + 150);
    EXPECT_EQ(window->txt_ABC->textCursor().position(), caret) << "the key moved the editor's caret";
}

// A message stands in front of the score, read from its first line even
// when the page was scrolled; the next refresh shows the page at once.
TEST_F(ScoreWindowTest, AMessageIsReadableAndTheScoreComesBackWhenItIsCleared)
{
    buildWindow();
    window->resize(1600, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString tune = openFile(twoPageTune().toUtf8());
    const QImage page = shownPage([&] { window->SimulerNodeClick(tune); });
    ASSERT_FALSE(page.isNull());
    // The page is scrolled first, so the message must still be drawn from its first line.
    window->scr_musV->setValue(3000);

    window->AfficherMessage("* * * Return message from abc2midi * * *\r\n\r\nWriting /home/u/reel.mid");

    const QImage pane = window->pic_Mus->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
    const int firstRow = window->lab_MusTools->geometry().bottom() + 1;
    const int lineHeight = window->fontMetrics().height();
    int inkOfFirstLine = 0;
    // Counts dark pixels, gray below 100, across the first 300 columns of one text line below the
    // pane's tools; more than 100 means text is drawn there.
    for (int y = firstRow; y < firstRow + lineHeight; ++y) {
        for (int x = 0; x < 300; ++x)
            inkOfFirstLine += qGray(pane.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(inkOfFirstLine, 100) << "the first line shows below the pane's tools";

    // The size check follows with no wait, so the page itself must replace the message's picture
    // within this call.
    window->score().PartitionRefresh(window->score().zoom(), 1, true);
    EXPECT_EQ(pixmapSize(window->img_Mus), page.size()) << "the page, not the message's picture";
}

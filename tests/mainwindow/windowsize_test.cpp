/*
 * Tests the main window across sizes. The fixture builds and shows the window at 1600×1000, and
 * can open a one-tune ABC file and select its tune. resizeTo waits until the window reaches the
 * size asked for, or its minimum. expectPanesTile checks that the right column's panes stack
 * inside the client area without overlapping, and that the left tabs stay left of the player.
 * Tests cover the minimum and back, edit mode, splitters stored outside the window, captions in
 * two languages and four tabs, the drone and mixer panes, and tool windows opening on screen.
 */
#include "captioncheck.h"
#include "mainwindowfixture.h"

#include "editor/abceditor.h"
#include "library/librarytreeview.h"
#include "mainwindow/commanddispatch.h"
#include "mainwindow/twipsgeometry.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

namespace {

// Resizes reach the window through the window system, so the size is polled for up to 10 seconds.
constexpr int kWaitMs = 10000;
const QSize kDefaultSize(1600, 1000);

// The window at a size; a size below its minimum gives the minimum.
class WindowSizeTest : public MainWindowTest
{
protected:
    f_main &shown(const QString &abcFile = {})
    {
        m_window = build();
        m_window->resize(kDefaultSize);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        if (!abcFile.isEmpty()) {
            const QString key = m_window->FichierOuvrir(abcFile, false, true, false);
            m_window->SimulerNodeClick(m_window->firstTuneKey(key));
        }
        return *m_window;
    }

    void resizeTo(const QSize &size)
    {
        // expandedTo takes the larger value in each dimension, so asking for {1, 1} expects
        // exactly minimumSize().
        const QSize expected = size.expandedTo(m_window->minimumSize());
        m_window->resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(m_window->size(), expected, kWaitMs);
    }

    QString writeTune()
    {
        const QString path = userPath(QStringLiteral("reels.abc"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("X:1\r\nT:The Maids of Mitchelstown, a reel with a long title\r\nM:4/4\r\nL:1/8\r\nK:D\r\n"
                   "|:d2fd edcB|A2FA dAFA|d2fd edcB|AFEF D4:|\r\n\r\n");
        return path;
    }

private:
    std::unique_ptr<f_main> m_window;
};

// The right column's panes, top to bottom, as the window shows them now.
QList<const QWidget *> rightColumn(const f_main &w)
{
    // The keyboard pane is part of the column only while it is shown, as in edit mode.
    QList<const QWidget *> panes{w.pic_Player, w.lab_ttr, w.tb_edit, w.txt_ABC};
    if (!w.pic_clavier->isHidden())
        panes.append(w.pic_clavier);
    panes.append(w.pic_Mus);
    return panes;
}

// Every pane keeps a size of its own, inside the client area, and no two
// panes of a column overlap.
void expectPanesTile(const f_main &w)
{
    const QRect client = w.centralWidget()->rect();
    const QList<const QWidget *> panes = rightColumn(w);
    for (int i = 0; i < panes.size(); ++i) {
        SCOPED_TRACE(panes[i]->objectName().toStdString());
        EXPECT_TRUE(client.contains(panes[i]->geometry()));
        EXPECT_GT(panes[i]->height(), 0);
        if (i > 0) {
            // QRect::bottom() is top + height − 1, so panes that touch pass, and any shared row
            // fails.
            EXPECT_LE(panes[i - 1]->geometry().bottom(), panes[i]->geometry().top());
        }
    }
    EXPECT_TRUE(client.contains(w.ongl_G->geometry()));
    EXPECT_LT(w.ongl_G->geometry().right(), w.pic_Player->x());
    EXPECT_GT(w.tr_ABC->height(), 0);
    EXPECT_GT(w.lst_set->height(), 0);
}

TEST_F(WindowSizeTest, ShrinkingToTheMinimumAndBackKeepsTheSplittersAndTheTree)
{
    set("Window", "PanelX", "9000");
    set("Window", "PanelYD", "8000");
    set("Window", "PanelYG", "9000");
    // The splitter settings are written before the window is built, so the window reads them as it
    // starts.
    f_main &window = shown(writeTune());
    const Splitters before = window.splitters();
    const int treeHeight = window.tr_ABC->height();
    const int editorHeight = window.txt_ABC->height();

    resizeTo({1, 1});
    const QSize minimum = window.size();
    EXPECT_GT(minimum.width(), 600);
    EXPECT_GT(minimum.height(), 300);
    expectPanesTile(window);
    // At the minimum, the left column gives way before the others.
    EXPECT_LT(window.splitters().dragVLeft, before.dragVLeft) << "the left column gave way";
    EXPECT_LT(window.splitters().dragHGTop, before.dragHGTop);

    resizeTo(kDefaultSize);
    // Growing back restores the positions held before the shrink, not the shrunk ones.
    EXPECT_EQ(window.splitters(), before);
    EXPECT_EQ(window.tr_ABC->height(), treeHeight);
    EXPECT_EQ(window.txt_ABC->height(), editorHeight);
    expectPanesTile(window);
}

TEST_F(WindowSizeTest, EditModeAtTheMinimumKeepsKeyboardAndScoreClear)
{
    f_main &window = shown(writeTune());
    window.editOrValidate();
    ASSERT_TRUE(window.isEditMode());
    resizeTo({1, 1});
    expectPanesTile(window);
    EXPECT_LE(window.pic_clavier->geometry().bottom(), window.pic_Mus->y());
    // The score stays taller than its horizontal scroll bar, so some music remains visible.
    EXPECT_GT(window.pic_Mus->height(), window.scr_musH->height());
}

TEST_F(WindowSizeTest, SplittersStoredOutsideTheWindowAreBroughtIn)
{
    set("Window", "PanelX", "999999");
    set("Window", "PanelYD", "999999");
    set("Window", "PanelYG", "-5");
    f_main &window = shown();
    expectPanesTile(window);
    const QSize inner = window.centralWidget()->size();
    const Splitters placed = window.splitters();
    // Positions are in twips, so they are converted before being compared with the pixel size.
    EXPECT_LT(twipsToPixels(placed.dragVLeft), inner.width());
    EXPECT_LT(twipsToPixels(placed.dragHDTop), inner.height());
    EXPECT_GE(placed.dragHGTop, 0);

    resizeTo({1, 1});
    resizeTo(kDefaultSize);
    // Positions that were brought in survive a shrink and regrow unchanged.
    EXPECT_EQ(window.splitters(), placed);
}

struct CaptionCase
{
    const char *why;
    bool minimum;
    bool editing;
    const char *tab;
};

const CaptionCase kCaptionCases[] = {
    {"default size, library", false, false, "files"},
    {"default size, editing", false, true, "files"},
    {"default size, search", false, false, "search"},
    {"default size, reference", false, false, "ref"},
    {"minimum size, library", true, false, "files"},
    {"minimum size, editing", true, true, "files"},
    {"minimum size, search", true, false, "search"},
    {"minimum size, reference", true, false, "ref"},
};

TEST_F(WindowSizeTest, EveryCaptionShowsWholeOrCutWithItsTooltip)
{
    for (const char *language : {"English", "Francais"}) {
        for (const CaptionCase &c : kCaptionCases) {
            SCOPED_TRACE(testing::Message() << language << ", " << c.why);
            // The language is set before shown() builds the window.
            gLangue = QLatin1String(language);
            f_main &window = shown(writeTune());
            if (c.editing)
                window.editOrValidate();
            const QString tabKey = QLatin1String(c.tab);
            for (int i = 0; i < window.ongl_G->count(); ++i) {
                if (window.ongl_G->tabBar()->tabData(i).toString() == tabKey)
                    window.ongl_G->setCurrentIndex(i);
            }
            if (c.minimum)
                resizeTo({1, 1});
            // Pending events are processed so the layout settles before the captions are checked.
            QTest::qWait(0);
            EXPECT_EQ(CaptionCheck::clippedCaptions(window).join(u"; ").toStdString(), "");
            // The edit is discarded so the window replaced in the next case has no edit in
            // progress.
            if (c.editing)
                window.discardEdit();
        }
    }
}

TEST_F(WindowSizeTest, DroneAndMixerFitBesideEachOtherAtTheMinimum)
{
    f_main &window = shown();
    window.pic_drone->show();
    window.pic_Mix->show();
    resizeTo({1, 1});
    // The mixer's right edge stays within the client area, beside the drone pane.
    EXPECT_LE(window.pic_Mix->geometry().right(), window.centralWidget()->width());
    EXPECT_EQ(CaptionCheck::clippedCaptions(window).join(u"; ").toStdString(), "");
}

} // namespace

// The tools windows place themselves under the main window's keyboard and
// the metronome where the desktop puts it: each opens wholly on the screen.
TEST_F(WindowSizeTest, ToolsAndMetronomeOpenWhollyOnTheScreen)
{
    f_main &window = shown(writeTune());
    // The screen is read after the move, from the screen the window now sits on.
    window.move(window.screen()->availableGeometry().topLeft());
    const QRect screen = window.screen()->availableGeometry();
    for (const char *item : {"mnu_fileTools(0)", "mnu_fileTools(1)", "mnu_toExtras(4)", "mnu_toExtras(2)"}) {
        SCOPED_TRACE(item);
        window.commands().mnu_Click(QLatin1String(item));
        QWidget *opened = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            // The last visible top-level window other than the main window and tooltips is taken
            // as the one just opened.
            if (top->isVisible() && top != &window && top->windowType() != Qt::ToolTip)
                opened = top;
        }
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(screen.contains(opened->frameGeometry()))
            << opened->objectName().toStdString() << " at " << opened->y() << " height " << opened->height();
        // Each window is closed so the next item's search finds only its own window.
        opened->close();
    }
}

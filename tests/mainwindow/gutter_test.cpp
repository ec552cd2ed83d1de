/*
 * Checks the line-number gutter beside the ABC editor and the line:column indicator. The fixture
 * writes a 40-line tune, builds and shows the window, opens the file, selects its first tune and
 * enters edit mode, so every test starts with a running gutter. lineRectInGutter maps where the
 * editor draws a line into the gutter's coordinates, and scrollTo processes events so the gutter
 * has caught up before numbers() is read.
 */
#include "mainwindowfixture.h"

#include "editor/abceditor.h"
#include "mainwindow/linegutter.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;

namespace {

// Number of lines in the fixture's tune, its five header lines included.
constexpr int kTuneLines = 40;

// A tune of 40 lines shown and edited in a window a dozen lines high.
class GutterTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        QStringList lines{u"X:1"_s, u"T:Forty lines"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:D"_s};
        // Appends numbered bar lines after the header until the tune has 40 lines.
        for (int bar = 1; lines.size() < kTuneLines; ++bar)
            lines.append(u"|:d2fd edcB|A2FA dAFA:| %% line %1"_s.arg(bar));
        const QString path = userPath(u"forty.abc"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Lines are joined with CRLF and end with one, which can leave an empty last block in the
        // editor.
        file.write((lines.join(u"\r\n") + u"\r\n"_s).toUtf8());
        file.close();

        window = build();
        // A fixed size keeps the tune taller than the editor, so it can scroll.
        window->resize(1600, 1000);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        const QString key = window->FichierOuvrir(path, false, true, false);
        // Selects the file's first tune, then switches to edit mode, after which the gutter must
        // be running.
        window->SimulerNodeClick(window->firstTuneKey(key));
        window->editOrValidate();
        ASSERT_TRUE(window->isEditMode());
        gutter = window->findChild<LineGutter *>();
        ASSERT_TRUE(gutter->isRunning());
    }

    AbcEditor &editor() const { return *window->txt_ABC; }

    // Where the editor shows the start of a text line, in the gutter's
    // coordinates.
    QRect lineRectInGutter(int line) const
    {
        QTextCursor cursor(editor().document()->findBlockByNumber(line));
        const QRect inViewport = editor().cursorRect(cursor);
        // Passes through global coordinates because the editor viewport and pic_Lignes are
        // different widgets.
        const QPoint topLeft = window->pic_Lignes->mapFromGlobal(editor().viewport()->mapToGlobal(inViewport.topLeft()));
        return QRect(topLeft, inViewport.size());
    }

    void scrollTo(int value)
    {
        editor().verticalScrollBar()->setValue(value);
        // Processes pending events so the gutter has redrawn its numbers before they are read.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<f_main> window;
    LineGutter *gutter = nullptr;
};

TEST_F(GutterTest, EachNumberStandsBesideItsOwnLine)
{
    QScrollBar *scroll = editor().verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the tune is taller than the editor";
    scrollTo(scroll->maximum() / 2);

    const QList<LineGutter::Number> numbers = gutter->numbers();
    ASSERT_GT(numbers.size(), 5);
    // Gutter numbers are 1-based, while firstVisibleLine() is 0-based.
    EXPECT_EQ(numbers.first().number, editor().firstVisibleLine() + 1);
    EXPECT_GT(numbers.first().number, 1) << "scrolled to the middle";
    for (int i = 0; i < numbers.size(); ++i) {
        const LineGutter::Number &n = numbers[i];
        SCOPED_TRACE(n.number);
        const QRect line = lineRectInGutter(n.number - 1);
        // Each number must stand within one pixel of its text line and be one more than the number
        // above it.
        EXPECT_NEAR(n.rect.top(), line.top(), 1);
        EXPECT_NEAR(n.rect.height(), line.height(), 1);
        if (i > 0) {
            EXPECT_EQ(n.number, numbers[i - 1].number + 1);
        }
    }
    EXPECT_LT(numbers.last().number, kTuneLines) << "the window shows the middle, not the end";
}

TEST_F(GutterTest, NoNumberPastTheLastLine)
{
    scrollTo(editor().verticalScrollBar()->maximum());
    const QList<LineGutter::Number> numbers = gutter->numbers();
    ASSERT_FALSE(numbers.isEmpty());
    // At the bottom of the scroll range, the last number is the document's last block.
    EXPECT_EQ(numbers.last().number, editor().document()->blockCount());
    EXPECT_LE(numbers.last().number, kTuneLines + 1) << "at most the empty line after the last line end";
    const QRect last = lineRectInGutter(numbers.last().number - 1);
    EXPECT_NEAR(numbers.last().rect.top(), last.top(), 1);
}

// The indicator and the red number follow the caret however it moves.
TEST_F(GutterTest, IndicatorAndRedNumberReadTheCaretsLineAndColumn)
{
    const auto expectCaretShown = [this](const char *why) {
        SCOPED_TRACE(why);
        const QTextCursor caret = editor().textCursor();
        const int line = caret.block().blockNumber();
        // The indicator shows line and column, both 1-based, and only the caret's line is flagged
        // in the gutter.
        EXPECT_EQ(window->lab_numLigne->text(), u"%1:%2"_s.arg(line + 1).arg(caret.positionInBlock() + 1));
        for (const LineGutter::Number &n : gutter->numbers())
            EXPECT_EQ(n.isCaretLine, n.number == line + 1) << n.number;
    };
    editor().setFocus();
    QTest::keyClick(&editor(), Qt::Key_End, Qt::ControlModifier);
    expectCaretShown("end of the text");
    QTest::keyClick(&editor(), Qt::Key_Up);
    QTest::keyClick(&editor(), Qt::Key_End);
    expectCaretShown("end of the line above");
    QTest::keyClick(&editor(), Qt::Key_Return);
    expectCaretShown("a new line typed");
    QTest::keyClicks(&editor(), u"abc"_s);
    expectCaretShown("typed on it");
    const QRect sixth = editor().cursorRect(QTextCursor(editor().document()->findBlockByNumber(editor().firstVisibleLine() + 5)));
    // Clicks 30 pixels right of the start of the sixth visible line.
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, sixth.center() + QPoint(30, 0));
    expectCaretShown("clicked on a line");
    // After the first comment button is used, the indicator and the flag must still follow the
    // caret.
    window->bt_comment[0]->click();
    expectCaretShown("commented");
}

} // namespace

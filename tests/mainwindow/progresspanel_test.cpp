#include "mainwindow/progresspanel.h"

#include "controls/textprogressbar.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts the bar's paints and notes what the band showed at the last one.
class PaintWatch : public QObject
{
public:
    PaintWatch(QLabel *caption, QProgressBar *bar) : m_caption(caption), m_bar(bar)
    {
        caption->installEventFilter(this);
        bar->installEventFilter(this);
    }

    int barPaints = 0;
    QString paintedCaption;
    int paintedValue = -1;
    QString paintedText;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == m_bar) {
            ++barPaints;
            paintedValue = m_bar->value();
            paintedText = m_bar->text();
        } else {
            paintedCaption = m_caption->text();
        }
        return false;
    }

private:
    QLabel *m_caption;
    QProgressBar *m_bar;
};

// The band in a window, which stays shown while the band comes and goes.
struct Band
{
    QWidget window;
    QFrame *panel = new QFrame(&window);
    QLabel *caption = new QLabel(panel);
    TextProgressBar *bar = new TextProgressBar(panel);
    ProgressPanel progress{panel, caption, bar};

    Band()
    {
        window.resize(1500, 100);
        panel->setGeometry(0, 50, 1500, 25);
        caption->setGeometry(2, 2, 70, 20);
        bar->setGeometry(80, 2, 1400, 20);
        window.show();
    }
};

struct PaintCase
{
    const char *why;
    std::function<void(ProgressPanel &)> work;
    QString lastCaption;
    int lastValue;
};

constexpr int kTunes = 10000;
constexpr int kFiles = 2000;

// What opening one small file does to the band, as the opener and the
// library drive it.
void openSmallFile(ProgressPanel &progress)
{
    for (const char *caption : {"...", "Save BAK...", "Open...", "ABC-strings..."})
        progress.showCaption(QString::fromLatin1(caption));
    progress.setProgress(1, 1);
    for (const char *caption : {"Load...", "Build..."}) {
        progress.setValue(0);
        progress.setVisible(true);
        progress.setMaximum(1);
        progress.setCaption(QString::fromLatin1(caption));
        progress.setValue(1);
    }
    progress.hide();
}

} // namespace

// The band repaints a few times a second, not at every change, and ends
// showing its last caption and value.
TEST(ProgressPanel, PaintsAFewTimesASecondAndEndsShowingItsLastState)
{
    const PaintCase cases[] = {
        {"a file of thousands of tunes moves the bar once a tune",
         [](ProgressPanel &progress) {
             progress.setMaximum(kTunes);
             for (int tune = 1; tune <= kTunes; ++tune)
                 progress.setValue(tune);
         },
         QStringLiteral("Build..."), kTunes},
        {"a folder of small files shows and hides the band several times a file",
         [](ProgressPanel &progress) {
             for (int file = 0; file < kFiles; ++file)
                 openSmallFile(progress);
             progress.showCaption(QStringLiteral("Searching..."));
             progress.setProgress(7, 9);
         },
         QStringLiteral("Searching..."), 7},
    };
    for (const PaintCase &c : cases) {
        SCOPED_TRACE(c.why);
        Band band;
        band.progress.showCaption(QStringLiteral("Build..."));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&band.window));
        PaintWatch watch(band.caption, band.bar);

        QElapsedTimer clock;
        clock.start();
        c.work(band.progress);
        const qint64 elapsed = clock.elapsed();

        EXPECT_LE(watch.barPaints, elapsed / ProgressPanel::kPaintIntervalMs + 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watch.paintedValue == c.lastValue; }, 10000))
            << "the last value is painted; it shows " << watch.paintedValue;
        EXPECT_EQ(watch.paintedCaption, c.lastCaption);
    }
}

// Reopening many files: the band stays up from file to file and its bar
// counts the files under the name of the current one, whatever each file's
// own steps do; afterwards the bar reads its percentage again.
TEST(ProgressPanel, ASeriesCountsItsFilesThroughTheStepsOfEach)
{
    Band band;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&band.window));
    PaintWatch watch(band.caption, band.bar);
    const QString second = QStringLiteral("File 2 of 3: %v %p %m.abc");

    band.progress.startSeries(3);
    band.progress.showSeriesItem(1, QStringLiteral("File 1 of 3: reels.abc"));
    openSmallFile(band.progress);
    band.progress.showSeriesItem(2, second);
    openSmallFile(band.progress);

    EXPECT_TRUE(band.panel->isVisible()) << "the end of a file hides nothing";
    EXPECT_TRUE(QTest::qWaitFor([&] { return watch.paintedText == second; }, 10000))
        << "the band shows " << watch.paintedText.toStdString();
    EXPECT_EQ(watch.paintedValue, 1) << "one file of three done";
    EXPECT_TRUE(band.caption->text().isEmpty()) << "each file's steps leave the caption alone";

    band.progress.endSeries();
    EXPECT_FALSE(band.panel->isVisible());
    band.progress.showCaption(QStringLiteral("Open..."));
    band.progress.setProgress(1, 4);
    EXPECT_EQ(band.bar->text(), QStringLiteral("25%"));
}

#include "score/scorecontroller.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/resourcefolder.h"
#include "platform/textcodec.h"
#include "score/ghostscripthost.h"
#include "score/scoreview.h"
#include "score/tunesource.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

namespace {

const QString kSecondAttempt = "\n Can't display the score > second attempt, please wait...";
const QString kInvalidAbc = "\n Can't display the score : maybe invalid ABC code.";
const QString kEndOfScore = "\n  - - - (end of score) - - -";

class FakeSource : public TuneSource
{
public:
    QString tuneText() const override { return tune; }
    QString fileHeader() const override { return header; }
    QString oneLineTune() const override { return oneLine; }

    QString tune;
    QString header;
    QString oneLine;
};

// A tune of `lines` music lines: 25 make two pages, 45 three.
QString longTune(int lines)
{
    QString tune = "X:1\r\nT:Long\r\nM:4/4\r\nL:1/8\r\nK:C\r\n";
    for (int line = 0; line < lines; ++line)
        tune += "CDEF GABc|cBAG FEDC|CDEF GABc|cBAG FEDC|\r\n";
    return tune;
}

// The first tune of a file: everything from its first X: line up to the next.
QString firstTune(const QString &fileText)
{
    const qsizetype start = fileText.indexOf("X:");
    const qsizetype next = fileText.indexOf("\nX:", start);
    return fileText.mid(start, next < 0 ? -1 : next + 1 - start);
}

class ScoreControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_prompter = ScriptedPrompter::install();
        gLangue = "English";
        useDataFolder(m_dataFolder.path());
        gKTuneCur = "_file1_tune1";
        gToolAbcm2ps = "/usr/bin/abcm2ps";
        gCmdAbcm2ps = " -s0.65 -O ";
        gOptTabs.clear();
        gLocAbcm2ps.clear();
        gBlankScore = QImage(resourcePath("img/blank_std.png"));
        ASSERT_FALSE(gBlankScore.isNull());
        m_source.tune = "X:1\r\nT:Test\r\nM:4/4\r\nL:1/8\r\nK:G\r\nGABc dedB|\r\n";
    }

    void TearDown() override { m_controller.reset(); }

    void useDataFolder(const QString &folder, const QStringList &gsHostArguments = {})
    {
        m_controller.reset();
        gDirUser = folder;
        m_controller = std::make_unique<ScoreController>(
            &m_view, &m_source, new GhostscriptHost(FIDDLECREST_GSHOST, gsHostArguments));
    }

    ScoreRenderer &renderer() { return m_controller->renderer(); }

    bool waitUntilIdle(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return !renderer().isBusy(); }, timeoutMs);
    }

    // Every text the pane showed, in order, from now on.
    QStringList recordMessages()
    {
        QStringList *messages = &m_messages;
        QObject::connect(&renderer(), &ScoreRenderer::retrying, &m_view,
                         [this, messages] { messages->append(m_view.message()); }, Qt::QueuedConnection);
        QObject::connect(&renderer(), &ScoreRenderer::failed, &m_view,
                         [this, messages] { messages->append(m_view.message()); }, Qt::QueuedConnection);
        return {};
    }

    void renderPage(int page) { m_controller->PartitionRefresh(m_controller->zoom(), page, false); }

    ScriptedPrompter *m_prompter = nullptr;
    QTemporaryDir m_dataFolder;
    FakeSource m_source;
    ScoreView m_view;
    std::unique_ptr<ScoreController> m_controller;
    QStringList m_messages;
};

} // namespace

TEST_F(ScoreControllerTest, FirstTuneOfACorpusFileShowsPageOne)
{
    m_source.tune = firstTune(decodeText(readBytes(corpusPath("nmd-original/jigs.abc"))).text);
    ASSERT_TRUE(m_source.tune.startsWith("X:"));

    renderPage(1);
    ASSERT_TRUE(waitUntilIdle());

    EXPECT_EQ(m_view.pageBoxText(), "1");
    EXPECT_EQ(m_view.message(), "");
    // Letter-size page at 110 dpi.
    EXPECT_EQ(m_view.picture().width(), 935);
    EXPECT_NE(m_view.picture(), gBlankScore);
    EXPECT_FALSE(QFileInfo::exists(renderer().bitmapPath(1))) << "page files are removed once shown";
}

/*
 * Tests the window that builds an HTML site from a tune, a file or a list of tunes. The fixture
 * records the URLs the window would open, builds a sample file of jigs, and waits for the build,
 * which runs while the test goes on processing events. The tests check how each mode fills the
 * window, which settings in the ini file set the starting folder and pause, how a new folder is
 * asked for, what a build writes and keeps, and how Cancel, Esc and a failed PDF conversion end a
 * build.
 */
#include "publish/f_htmlMaker.h"

#include "sitefixture.h"

#include "app/langtexts.h"
#include "eventwait.h"
#include "platform/specialfolders.h"
#include "platform/urlopener.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
QByteArray tunes(int count)
{
    QString text = u"%abc\r\n\r\n"_s;
    // The count tunes are numbered from 1, so titles run "Jig 1", "Jig 2" and so on, which gives
    // the Jig_1_1.htm style page names below.
    for (int n = 1; n <= count; ++n)
        text += u"X:%1\r\nT:Jig %1\r\nM:6/8\r\nL:1/8\r\nK:D\r\nDFA dfa|\r\n\r\n"_s.arg(n);
    return text.toUtf8();
}

// A score pane that tells when it is given a text to show.
class WatchedPane : public RecordingExportHost
{
public:
    using RecordingExportHost::RecordingExportHost;

    void AfficherMessage(const QString &text) override
    {
        // The base still records the text, and the hook lets a test react the moment a given
        // message appears.
        RecordingExportHost::AfficherMessage(text);
        if (onMessage)
            onMessage(text);
    }

    std::function<void(const QString &)> onMessage;
};
} // namespace

class HtmlMakerTest : public SiteTest
{
protected:
    void SetUp() override
    {
        SiteTest::SetUp();
        // The opener records each URL and reports success, so nothing is opened for real; TearDown
        // puts the old opener back.
        m_previousOpener = setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }

    void TearDown() override
    {
        setUrlOpener(m_previousOpener);
        SiteTest::TearDown();
    }

    std::unique_ptr<f_htmlMaker> fileWindow(int tuneCount)
    {
        const QString file = addFile(tunes(tuneCount), u"jigs.abc"_s);
        auto window = std::make_unique<f_htmlMaker>(library, *exports);
        window->setUpFile(file, library.store().node(file)->text, u"Jigs"_s);
        window->setSiteRoot(root());
        // A pause of 0 keeps the build from waiting between tunes.
        window->sl_speed->setValue(0);
        return window;
    }

    bool waitForBuild(const f_htmlMaker &window)
    {
        // A build may take longer than one event wait, so the limit is four times kEventWaitMs.
        return QTest::qWaitFor([&window] { return !window.isBuilding(); }, kEventWaitMs * 4);
    }

    QString setting(const QString &key) { return gIni->getValue(u"General"_s, key, u"<none>"_s); }

    // Every file and folder of the site, hidden ones too, with its bytes.
    QMap<QString, QByteArray> siteFiles() const
    {
        QMap<QString, QByteArray> files;
        for (QDirIterator it(root(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            // Folders are stored with empty bytes, so a folder that appears or goes away also
            // changes the map.
            files.insert(QDir(root()).relativeFilePath(path), QFileInfo(path).isFile() ? readBytes(path) : "");
        }
        return files;
    }

    QList<QUrl> opened;

private:
    UrlOpener m_previousOpener;
};

TEST_F(HtmlMakerTest, ModesShowWhatTheyPublish)
{
    const QString file = addFile(tunes(2));
    f_htmlMaker window(library, *exports);
    window.setUpTune(gKTuneCur, u"[1] Jig 1 "_s);
    EXPECT_FALSE(window.fr_indexFile->isVisibleTo(&window));
    EXPECT_FALSE(window.chk_fullFile->isChecked());
    EXPECT_FALSE(window.chk_fullFile->isEnabled());
    EXPECT_EQ(window.lab_doc->text(), u"[1] Jig 1 "_s);

    window.setUpFile(file, u"[tunes.abc]"_s, u"Jigs"_s);
    EXPECT_TRUE(window.fr_indexFile->isVisibleTo(&window));
    EXPECT_EQ(window.txt_ttrHtm->text(), u"Jigs"_s);
    window.chk_fullFile->setChecked(false);
    window.Form_Activate();
    // Activating the window ticks "full file" again even though it was cleared, and it fills in
    // the default index name.
    EXPECT_TRUE(window.chk_fullFile->isChecked());
    EXPECT_EQ(window.txt_indexfile->text(), u"abcindex.htm"_s);

    window.setUpList({gKTuneCur});
    // A list of tunes has no file of its own, and "#" marks that.
    EXPECT_EQ(window.M_kFile, u"#"_s);
    EXPECT_EQ(window.lab_doc->text(), u'(' + GetLangString(u"MainForm"_s, u"<lstTunes>"_s) + u')');
}

TEST_F(HtmlMakerTest, AdvancedAndFieldBoxesShowTheirState)
{
    f_htmlMaker window(library, *exports);
    const QString advanced = GetLangString(u"Htm"_s, u"<advanced>"_s);
    EXPECT_EQ(window.bt_advanced->text(), advanced + u" >>"_s);
    EXPECT_FALSE(window.fr_inclChp->isVisibleTo(&window));
    window.bt_advanced_Click();
    EXPECT_EQ(window.bt_advanced->text(), u"<< "_s + advanced);
    EXPECT_TRUE(window.fr_more->isVisibleTo(&window));

    ASSERT_EQ(window.chk_field.size(), kFieldBoxCount);
    EXPECT_TRUE(window.chk_field[0]->font().bold());
    // Box 28 starts ticked but not bold; a click makes box 0 lose its bold and box 4 gain it.
    EXPECT_FALSE(window.chk_field[28]->font().bold());
    EXPECT_TRUE(window.chk_field[28]->isChecked());
    window.chk_field[0]->click();
    EXPECT_FALSE(window.chk_field[0]->font().bold());
    window.chk_field[4]->click();
    EXPECT_TRUE(window.chk_field[4]->font().bold());
}

TEST_F(HtmlMakerTest, SettingsChooseTheStartingFolderAndPause)
{
    struct Case
    {
        const char *why;
        QString dirHtm;
        QString speedHtm;
        QString root;
        int pause;
    } cases[] = {
        {"a stored folder", root(), u"250.5"_s, root(), 250},
        {"a folder that is gone leaves the pickers as they are", root() + u"/gone"_s, u"1200"_s, u""_s, 800},
        {"none starts in the documents folder", u""_s, u"-30"_s, QDir::cleanPath(GetSpecialFolderPath(5)), 0},
        {"a pause that is no number", root(), u"fast"_s, root(), 0},
    };
    ASSERT_TRUE(QDir().mkpath(GetSpecialFolderPath(5)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        gIni->writeValue(u"General"_s, u"dirHtm"_s, c.dirHtm);
        gIni->writeValue(u"General"_s, u"speedHtm"_s, c.speedHtm);
        f_htmlMaker window(library, *exports);
        EXPECT_EQ(window.siteRoot(), c.root);
        EXPECT_EQ(window.sl_speed->value(), c.pause);
    }
}

TEST_F(HtmlMakerTest, NewFolderIsAskedUntilMadeOrLeft)
{
    f_htmlMaker window(library, *exports);
    window.setSiteRoot(root());
    ASSERT_TRUE(QDir(root()).mkdir(u"taken"_s));
    // Blank, "a/b" and an existing name are each refused with a message, which is three shown
    // boxes and four prompts; " Reels " is trimmed and made.
    prompter->inputs = {u"   "_s, u"a/b"_s, u"taken"_s, u" Reels "_s};
    window.bt_newDir_Click();
    EXPECT_EQ(prompter->prompts.size(), 4);
    EXPECT_EQ(prompter->shown.size(), 3);
    EXPECT_EQ(window.siteRoot(), root() + u"/Reels"_s);
    EXPECT_TRUE(QFileInfo(root() + u"/Reels"_s).isDir());

    // An empty answer and a cancelled prompt both leave the chosen folder as it was.
    for (const std::optional<QString> &leave : {std::optional<QString>(u""_s), std::optional<QString>()}) {
        prompter->inputs = {leave};
        window.bt_newDir_Click();
        EXPECT_EQ(window.siteRoot(), root() + u"/Reels"_s);
    }
}

TEST_F(HtmlMakerTest, MakeBuildsTheSiteOffersItAndKeepsTheSettings)
{
    const auto window = fileWindow(2);
    // "Yes" answers the offer to open the finished site, which is what puts the index into opened.
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_make_Click();
    ASSERT_TRUE(waitForBuild(*window));

    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(sitePath(u"abcindex.htm"_s))});
    EXPECT_EQ(filesIn(u"abcweb/htm"_s), (QStringList{u"Jig_1_1.htm"_s, u"Jig_2_2.htm"_s}));
    EXPECT_EQ(filesIn(u"abcweb/abcf"_s), QStringList{u"jigs.abc"_s});
    EXPECT_TRUE(siteText(u"abcindex.htm"_s).contains(u"<title>Jigs</title>"_s));
    EXPECT_EQ(setting(u"dirHtm"_s), root());
    // Only a finished build writes the folder and the pause to the ini file.
    EXPECT_EQ(setting(u"speedHtm"_s), u"0"_s);
    EXPECT_EQ(window->Progr->value(), 0);
    EXPECT_TRUE(window->bt_make->isEnabled());
}

TEST_F(HtmlMakerTest, OnlyCancelIsLiveDuringABuildAndItClosesOnceStopped)
{
    const auto window = fileWindow(3);
    window->show();
    bool onlyCancelLive = false;
    exports->midiHook = [&](int call, const QString &) -> std::optional<QString> {
        // The first MIDI export call comes while the build runs, which is when only Cancel may be
        // live.
        if (call == 1) {
            onlyCancelLive = window->bt_esc->isEnabled() && !window->bt_make->isEnabled()
                             && !window->fr_htmlRoot->isEnabled() && !window->bt_advanced->isEnabled();
            window->bt_esc->click();
            // The window stays open until the build has actually stopped.
            EXPECT_TRUE(window->isVisible());
        }
        return std::nullopt;
    };
    window->bt_make_Click();
    ASSERT_TRUE(waitForBuild(*window));

    EXPECT_TRUE(onlyCancelLive);
    EXPECT_FALSE(window->isVisible());
    // The build stopped after the first tune: no index was written, no settings were kept and
    // nothing was opened.
    EXPECT_EQ(filesIn(u"abcweb/htm"_s), QStringList{u"Jig_1_1.htm"_s});
    EXPECT_FALSE(QFileInfo::exists(sitePath(u"abcindex.htm"_s)));
    EXPECT_EQ(setting(u"dirHtm"_s), u"<none>"_s);
    EXPECT_TRUE(opened.isEmpty());
}

// Esc while abcm2ps or Ghostscript works on a tune's PDF stops the build as
// Cancel does, without a word: the last build's files stay, and the score
// pane no longer says that an export is under way.
TEST_F(HtmlMakerTest, EscDuringThePdfConversionCancelsQuietly)
{
    const QTemporaryDir tools;
    const QString hanging = tools.filePath(u"hang"_s);
    writeBytes(hanging, "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(hanging, QFile::permissions(hanging) | QFileDevice::ExeOwner);
    const struct
    {
        const char *why;
        bool abcm2psHangs;   // else the Ghostscript helper
    } cases[] = {
        {"while abcm2ps engraves", true},
        {"while Ghostscript converts", false},
    };
    const QString file = addFile(tunes(2), u"jigs.abc"_s);
    // A first complete build, whose files each case must leave exactly as they are.
    ASSERT_EQ(build(request(SiteMode::File, tuneKeys(file))), SiteBuild::Outcome::Built);
    const QMap<QString, QByteArray> published = siteFiles();
    const QString progress = u"\r\n "_s + GetLangString(u"Msg"_s, u"<expInProc>"_s);

    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        gToolAbcm2ps = c.abcm2psHangs ? hanging : u"/usr/bin/abcm2ps"_s;
        WatchedPane pane(library);
        GhostscriptExport exporter(pane, dialogs, c.abcm2psHangs ? gsHostPath() : hanging);
        ProgramSiteExports programExports(library, exporter, midiDialog);
        HookedSiteExports hooked(programExports);
        f_htmlMaker window(library, hooked);
        window.setUpFile(file, library.store().node(file)->text, u"Jigs"_s);
        window.setSiteRoot(root());
        window.sl_speed->setValue(0);
        // Answers any modal f_htmlMaker by doing nothing.
        driver.answer<f_htmlMaker>([](f_htmlMaker &) {});
        window.show();
        // Pressed once the tool runs: the press waits in the queue until then.
        const auto pressEscape = [&window] {
            // Posted with a zero delay, the key press is handled only once the event loop runs
            // while the build waits on the tool.
            QTimer::singleShot(0, &window, [&window] { QTest::keyClick(&window, Qt::Key_Escape); });
        };
        if (c.abcm2psHangs)
            hooked.pdfHook = [&](int, const QString &) {
                pressEscape();
                return std::optional<QString>();
            };
        else
            pane.onMessage = [&](const QString &text) {
                // The progress text appears just before Ghostscript starts, so this case presses
                // Esc then.
                if (text == progress)
                    pressEscape();
            };

        QTest::mouseClick(window.bt_make, Qt::LeftButton);
        ASSERT_TRUE(waitForBuild(window));

        EXPECT_EQ(boxTexts(), QStringList());
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(window.bt_make->isEnabled());
        EXPECT_EQ(siteFiles(), published);
        // The pane's last message must not be the progress text, so a user is not told an export
        // is still running.
        EXPECT_FALSE(!pane.messages.isEmpty() && pane.messages.last() == progress) << pane.messages.join(u'|').toStdString();
        EXPECT_TRUE(opened.isEmpty());
    }
}

// The menus put their failure text in place of the progress text; a site
// build shows none, so its export must take the progress text away itself.
// abcm2ps writes a file that ends as a whole one but holds no PostScript:
// Ghostscript fails on it.
TEST_F(HtmlMakerTest, AFailedPdfConversionLeavesNoProgressTextOnThePane)
{
    const QTemporaryDir tools;
    const QString garbage = tools.filePath(u"abcm2ps"_s);
    // The fake abcm2ps writes its text to the file named after -O; the file has the end lines of a
    // PostScript file but no PostScript in it.
    writeBytes(garbage, "#!/bin/sh\nwhile [ $# -gt 0 ]; do\n"
                        "  if [ \"$1\" = -O ]; then\n"
                        "    printf 'no PostScript\\n%%%%Page: 1 1\\n%%%%Trailer\\n%%%%Pages: 1\\n%%EOF\\n' > \"$2\"\n"
                        "  fi; shift\ndone\n");
    QFile::setPermissions(garbage, QFile::permissions(garbage) | QFileDevice::ExeOwner);
    gToolAbcm2ps = garbage;
    const auto window = fileWindow(2);

    window->bt_make_Click();
    ASSERT_TRUE(waitForBuild(*window));

    EXPECT_TRUE(boxTexts().contains(u"ABC>PS>PDF conversion failure\r\n\r\n"_s + gKTuneCur))
        << boxTexts().join(u'|').toStdString();
    EXPECT_TRUE(opened.isEmpty());
    // The progress text is shown and then cleared, in this order.
    EXPECT_EQ(host.messages, (QStringList{u"\r\n "_s + GetLangString(u"Msg"_s, u"<expInProc>"_s), u"<cleared>"_s}));
}

TEST_F(HtmlMakerTest, MakeRefusesWhatCannotBeBuilt)
{
    const auto window = fileWindow(1);
    struct Case
    {
        const char *why;
        QString indexName;
        QString root;
        QString message;
    } cases[] = {
        {"an index name that climbs out of the site", u"../outside.htm"_s, root(), u"<badIndexName>"_s},
        {"an index name in a folder", u"sub/index.htm"_s, root(), u"<badIndexName>"_s},
        {"no index name", u" "_s, root(), u"<badIndexName>"_s},
        {"no site folder", u"abcindex.htm"_s, u""_s, u"<noRoot>"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        prompter->shown.clear();
        window->txt_indexfile->setText(c.indexName);
        window->lab_htmlRoot->setText(c.root);
        window->bt_make_Click();
        EXPECT_FALSE(window->isBuilding());
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Htm"_s, c.message));
    }
    // Nothing is written for any refused case, in the site or beside it.
    EXPECT_FALSE(QFileInfo::exists(sitePath(u"abcweb"_s)));
    EXPECT_FALSE(QFileInfo::exists(homePath(u"outside.htm"_s)));
}

/*
 * Drives StartUpSequence::Main inside the test process and checks what each start leaves behind:
 * the modal windows met, the settings written, the folders made, the files reopened or opened from
 * the command line, the messages shown and the recovered tune view. Every case gets a fresh
 * temporary HOME and XDG data folder through newHome, seeded with settings as a returning user
 * would have them. A ScriptedPrompter records messages and alias prompts instead of showing them.
 * ModalDriver answers modal windows by type and records their class names. ReopeningWatch filters
 * paint events to see what the main window shows while files open.
 */
#include "startup/startupsequence.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "controls/textprogressbar.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "mainwindow/f_main.h"
#include "search/savedtunelist.h"
#include "startup/f_firststart.h"
#include "startup/f_lg.h"
#include "startup/f_splash.h"
#include "startup/recoveredtuneview.h"

#include "modaldriver.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Two tunes, each with X and T lines and CRLF line ends, separated by a blank line; the tune list
// case lists them by number and title.
const QByteArray kTwoTunes = "X:1\r\nT:The Kesh\r\nK:G\r\nGAG|\r\n\r\nX:2\r\nT:Out on the Ocean\r\nK:G\r\nDGG|\r\n";

// One settings entry; section and key are plain C strings so the cases can be written as brace
// lists.
struct Setting
{
    const char *section;
    const char *key;
    QString value;
};

// Each start gets a new home with its own data folder and its own
// single-instance socket.
class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // HOME and XDG_DATA_HOME are saved before newHome overwrites them, and TearDown puts them
        // back.
        m_oldHome = qgetenv("HOME");
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        prompter = ScriptedPrompter::install();
        newHome();
    }

    void TearDown() override
    {
        qputenv("HOME", m_oldHome);
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        // Cleared so that no later test reaches this test's settings through it.
        gIni = nullptr;
    }

    // A new user, as far as this process can tell.
    void newHome()
    {
        // Replacing the pointer deletes the earlier temporary home, so each case of a table test
        // starts with no data folder and no socket.
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", m_home->path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home->path() + QStringLiteral("/.local/share")).toUtf8());
        // gLangue is cleared too, since the chooser cases check which language each start settled
        // on.
        gLangue.clear();
        prompter->shown.clear();
        prompter->prompts.clear();
    }

    QString homePath(const QString &relative) const { return m_home->filePath(relative); }
    QString dataPath(const QString &relative) const
    {
        // The data folder lies under the XDG_DATA_HOME that newHome sets, so its path is built
        // directly.
        return homePath(QStringLiteral(".local/share/Fiddlecrest/") + relative);
    }

    void seed(const QList<Setting> &settings)
    {
        // With an empty relative path this makes the data folder itself.
        QDir().mkpath(dataPath({}));
        IniFile ini(dataPath(QStringLiteral("fidcrest.ini")));
        for (const Setting &s : settings)
            ini.writeValue(QLatin1String(s.section), QLatin1String(s.key), s.value);
    }

    // A user who has chosen the language, answered the first-start question
    // and turned the modal tip of the day off.
    void seedReturningUser(const QList<Setting> &more = {})
    {
        seed(QList<Setting>{{"General", "lang", QStringLiteral("English")},
                            {"General", "FichBak", QStringLiteral("1")},
                            {"General", "showTips", QStringLiteral("0")}}
             + more);
    }

    QString setting(const QString &section, const QString &key) const
    {
        // A fresh IniFile is read each time, so the value is what the start wrote to disk;
        // "(absent)" marks a missing key so it is not mistaken for an empty value.
        return IniFile(dataPath(QStringLiteral("fidcrest.ini"))).getValue(section, key, QStringLiteral("(absent)"));
    }

    QString abcFile(const QString &name, const QByteArray &bytes = kTwoTunes) const
    {
        // Tune files go under tunes in the home, outside the data folder.
        const QString path = homePath(QStringLiteral("tunes/") + name);
        writeBytes(path, bytes);
        return path;
    }

    std::unique_ptr<StartUpSequence> start(const QStringList &arguments = {},
                                           int paintIntervalMs = StartUpSequence::kPaintIntervalMs)
    {
        // The socket lives in the home too: each newHome gives a new single instance, while two
        // starts in one home share it, as the second-start case needs.
        auto sequence = std::make_unique<StartUpSequence>(arguments, homePath(QStringLiteral("instance.socket")),
                                                          paintIntervalMs);
        // An empty exitCode is what a start that shows its window leaves; a start that ends sets a
        // code, such as the 0 of a second start.
        exitCode = sequence->Main();
        // The sequence is returned so that its windows stay alive while the test inspects them.
        return sequence;
    }

    ScriptedPrompter *prompter = nullptr;
    std::optional<int> exitCode;

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_oldHome;
    QByteArray m_oldDataHome;
};

// The paths of the open files, the trash left out, in tree order.
QStringList openPaths(const f_main &window)
{
    QStringList paths;
    for (const OpenTarget::OpenFile &file : const_cast<f_main &>(window).openFiles())
        paths.append(file.path);
    return paths;
}

// Watches the main window while the files of the last run open: what its
// progress bar reads each time it is painted, how many files the tree held
// each time it was painted, the paints of the window's inside, and the
// pointer they are painted under.
class ReopeningWatch : public QObject
{
public:
    explicit ReopeningWatch(int fileCount) : m_fileCount(fileCount)
    {
        // Filtering at the application catches the paints of every widget, including children of
        // the main window made only during the start.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ReopeningWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    QStringList barTexts;        // each text once, in the order painted
    QList<qsizetype> treeFiles;  // the files open at each paint of the tree, likewise
    int insidePaints = 0;
    int paintsWithoutBusyCursor = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        const auto *window = widget ? qobject_cast<const f_main *>(widget->window()) : nullptr;
        // Only paints of widgets inside an f_main window count; all other events pass untouched.
        if (event->type() != QEvent::Paint || !window)
            return false;
        const qsizetype openFiles = window->openFiles().size();
        // Once the expected number of files is open, reopening is over and later paints are not
        // recorded.
        if (openFiles == m_fileCount)
            return false;
        const QCursor *cursor = QGuiApplication::overrideCursor();
        // Counts paints made while the busy pointer is not on top; the test expects none.
        if (!cursor || cursor->shape() != Qt::WaitCursor)
            ++paintsWithoutBusyCursor;
        // The window's inside is recognised by its object name.
        if (widget->objectName() == u"f_main_client")
            ++insidePaints;
        // A tree view paints on its viewport, not on the view itself.
        if (widget == window->tr_ABC->viewport())
            appendChange(treeFiles, openFiles);
        if (widget == window->ProgB)
            appendChange(barTexts, window->ProgB->text());
        // Returning false lets every paint through, so watching changes nothing on screen.
        return false;
    }

private:
    template<typename List, typename Value>
    static void appendChange(List &list, const Value &value)
    {
        // Repeats are dropped, so a value painted several times is listed once: the values 0, 0,
        // 1, 1, 2 give 0, 1, 2.
        if (list.isEmpty() || list.last() != value)
            list.append(value);
    }

    int m_fileCount;
};

bool isShownInTree(const LibraryTreeView &tree, const QString &key)
{
    // True only when the key is selected and the current row lies at least partly inside the
    // viewport, that is, scrolled into view.
    const QRect rect = tree.visualRect(tree.currentIndex());
    return tree.selectedKey() == key && !rect.isEmpty() && tree.viewport()->rect().intersects(rect);
}

} // namespace

TEST_F(StartUpTest, FirstStartInAnEmptyHomeAsksLanguageAndBackupThenShowsTheWindow)
{
    ModalDriver modals;
    QString preselected;
    // The chooser's current item as it appears is recorded to check the preselected language, then
    // Return accepts it.
    modals.answer<f_lg>([&](f_lg &chooser) {
        if (QListWidgetItem *item = chooser.lst_lang->currentItem())
            preselected = item->text();
        QTest::keyClick(chooser.lst_lang, Qt::Key_Return);
    });
    modals.answer<f_firststart>([](f_firststart &window) { window.bt_ok->click(); });

    const auto run = start();

    // No exit code: the start ends with the main window up instead of leaving.
    EXPECT_FALSE(exitCode);
    EXPECT_EQ(modals.seen, QStringList({QStringLiteral("f_lg"), QStringLiteral("f_firststart"), QStringLiteral("f_tips")}))
        << "a new user gets the tip of the day last";
    EXPECT_EQ(preselected, QStringLiteral("English"));
    ASSERT_NE(run->mainWindow(), nullptr);
    EXPECT_TRUE(run->mainWindow()->isVisible());
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<f_splash *>(window) && window->isVisible()) << "the splash is closed";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(prompter->shown.isEmpty());

    EXPECT_EQ(setting(QStringLiteral("General"), QStringLiteral("lang")), QStringLiteral("English"));
    EXPECT_EQ(setting(QStringLiteral("General"), QStringLiteral("FichBak")), QStringLiteral("1"));
    // The first start makes each of these folders under user.
    for (const char *folder : {"user/cache", "user/tmpl", "user/msk", "user/grp", "user/drone"})
        EXPECT_TRUE(QFileInfo(dataPath(QLatin1String(folder))).isDir()) << folder;
    // The template for a new tune, with CRLF line ends, is set by the start as well.
    EXPECT_EQ(gNewTuneTmpl, QStringLiteral("X:0\r\nT:(Title)\r\nM:4/4\r\nL:1/8\r\nK:C\r\n"));
    EXPECT_TRUE(openPaths(*run->mainWindow()).isEmpty());
}

TEST_F(StartUpTest, LanguageChooserComesUnlessTheLanguageNamesAFile)
{
    struct Case
    {
        const char *why;
        std::optional<QString> stored;
        bool chooserShown;
        QString language;
    };
    // Only a stored name that matches a language file exactly skips the chooser. ModalDriver
    // closes the chooser without a choice, English is then used, and nothing is stored.
    const Case cases[] = {
        {"no language yet", std::nullopt, true, "English"},
        {"letter case differs from the file name", "english", true, "English"},
        {"its file was removed", "Deutsch", true, "English"},
        {"a language with its file", "Francais", false, "Francais"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        newHome();
        // FichBak is seeded so that the backup question is already answered in every case.
        seed({{"General", "FichBak", QStringLiteral("1")}});
        // A second seed runs only when there is a language to store, so the first case has no lang
        // key at all.
        if (c.stored)
            seed({{"General", "lang", *c.stored}});
        ModalDriver modals;   // closes the chooser without a choice

        const auto run = start();

        EXPECT_EQ(modals.seen.contains(QStringLiteral("f_lg")), c.chooserShown);
        EXPECT_EQ(gLangue, c.language);
        EXPECT_EQ(setting(QStringLiteral("General"), QStringLiteral("lang")), c.stored.value_or("(absent)"))
            << "a language nobody chose is not stored";
        ASSERT_NE(run->mainWindow(), nullptr);
    }
}

TEST_F(StartUpTest, ReopensTheFilesOfTheLastRunThatStillExist)
{
    struct Case
    {
        const char *why;
        std::optional<QString> rouvrir;
        QString nbFiles;
        QStringList opened;
    };
    // OF entries are read up to nbFiles, files missing on disk are skipped, Rouvrir 0 turns
    // reopening off and an nbFiles of x opens nothing. For example, nbFiles 1 reads only OF1, so
    // third.abc stays closed though OF3 names it.
    const Case cases[] = {
        {"the second of three was deleted", std::nullopt, "3", {"first.abc", "third.abc"}},
        {"fewer entries counted than written", "1", "1", {"first.abc"}},
        {"reopening switched off", "0", "3", {}},
        {"the options window's reset marker", "1", "x", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        newHome();
        const QString first = abcFile(QStringLiteral("first.abc"));
        const QString third = abcFile(QStringLiteral("third.abc"));
        QList<Setting> settings{{"OpenFiles", "nbFiles", c.nbFiles},
                                {"OpenFiles", "OF1", first},
                                {"OpenFiles", "OF2", homePath(QStringLiteral("tunes/second.abc"))},
                                {"OpenFiles", "OF3", third},
                                {"General", "selFirstTune", QStringLiteral("1")}};
        if (c.rouvrir)
            settings.append({"OpenFiles", "Rouvrir", *c.rouvrir});
        seedReturningUser(settings);

        const auto run = start();

        ASSERT_NE(run->mainWindow(), nullptr);
        QStringList expected;
        for (const QString &name : c.opened)
            expected.append(homePath(QStringLiteral("tunes/") + name));
        EXPECT_EQ(openPaths(*run->mainWindow()), expected);
        EXPECT_TRUE(prompter->shown.isEmpty());
        EXPECT_TRUE(prompter->prompts.isEmpty()) << "files without an alias line are reopened without the question";
        if (!expected.isEmpty()) {
            const QString lastFile = run->mainWindow()->openFiles().last().key;
            EXPECT_EQ(run->mainWindow()->tr_ABC->selectedKey(), run->mainWindow()->firstTuneKey(lastFile))
                << "the first tune of the last file opened is selected";
        }
    }
}

// Thousands of files take seconds to reopen: the window is painted from the
// start and between files, under the busy pointer, and its progress band
// names each file and counts the files that are still there. The windows
// paint before every file here; the program lets them a few times a second.
TEST_F(StartUpTest, ReopeningPaintsTheWindowAndCountsTheFiles)
{
    const QStringList names{QStringLiteral("first.abc"), QStringLiteral("third.abc"), QStringLiteral("fourth.abc")};
    // OF2 names a file that is never written, so three of the four entries open, and the bar
    // counts them 1 to 3, passing over the missing one.
    seedReturningUser({{"OpenFiles", "nbFiles", QStringLiteral("4")},
                       {"OpenFiles", "OF1", abcFile(names.at(0))},
                       {"OpenFiles", "OF2", homePath(QStringLiteral("tunes/second.abc"))},
                       {"OpenFiles", "OF3", abcFile(names.at(1))},
                       {"OpenFiles", "OF4", abcFile(names.at(2))}});
    // The watch stops recording once all three existing files are open.
    ReopeningWatch watch(int(names.size()));

    // A paint interval of 0 is what lets the window paint before every file.
    const auto run = start({}, 0);

    ASSERT_NE(run->mainWindow(), nullptr);
    EXPECT_EQ(openPaths(*run->mainWindow()).size(), names.size());
    EXPECT_GT(watch.insidePaints, 0) << "the window's inside is painted before the last file is open";
    ASSERT_FALSE(watch.treeFiles.isEmpty());
    // The tree is first painted with no file open, before reopening starts.
    EXPECT_EQ(watch.treeFiles.first(), 0);
    EXPECT_GT(watch.treeFiles.last(), 0) << "the tree shows files opened while the others wait";
    EXPECT_EQ(watch.paintsWithoutBusyCursor, 0);
    EXPECT_EQ(watch.barTexts, QStringList({QStringLiteral("File 1 of 3: first.abc"),
                                           QStringLiteral("File 2 of 3: third.abc"),
                                           QStringLiteral("File 3 of 3: fourth.abc")}));
    EXPECT_FALSE(run->mainWindow()->pic_Progress->isVisible()) << "the band goes once all are open";
    EXPECT_FALSE(run->mainWindow()->ProgB->text().contains(u".abc")) << "a later open shows no stale name";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The list is restored only when the last run's files are; the title counts
// its entries whichever way the program starts.
TEST_F(StartUpTest, TheTuneListTitleShowsItsCountFromTheStart)
{
    // The list comes back only in the first case; a command-line file or Rouvrir 0 leaves it
    // empty. The title then shows the language text followed by " (0) ", or " (2) " with both
    // entries.
    const struct
    {
        const char *why;
        bool withCommandLineFile;
        const char *reopen;
        int entries;
    } cases[] = {
        {"the last run's files and list come back", false, "1", 2},
        {"a file on the command line", true, "1", 0},
        {"reopening switched off", false, "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        newHome();
        const QString reels = abcFile(QStringLiteral("reels.abc"));
        const QList<SavedTune> listed{{reels, 0, QStringLiteral("1"), QStringLiteral("[1] The Kesh ")},
                                      {reels, 1, QStringLiteral("2"), QStringLiteral("[2] Out on the Ocean ")}};
        // The list is stored encoded under TempList beside one file to reopen, as an earlier run
        // would leave it.
        seedReturningUser({{"OpenFiles", "Rouvrir", QLatin1String(c.reopen)}, {"OpenFiles", "nbFiles", "1"},
                           {"OpenFiles", "OF1", reels}, {"TempList", "contents", encodeSavedTunes(listed)}});

        // abcFile runs only when the case wants a command-line file, so jigs.abc exists only then.
        const auto run = start(c.withCommandLineFile ? QStringList{abcFile(QStringLiteral("jigs.abc"))} : QStringList());

        ASSERT_NE(run->mainWindow(), nullptr);
        EXPECT_EQ(run->mainWindow()->lst_set->topLevelItemCount(), c.entries);
        EXPECT_EQ(run->mainWindow()->tb_lstSet->text(),
                  GetLangString(QStringLiteral("MainForm"), QStringLiteral("<lstTunes>"))
                      + QStringLiteral(" (%1) ").arg(c.entries));
    }
}

TEST_F(StartUpTest, CommandLineFileThatDoesNotExistIsNamedInTheWarning)
{
    seedReturningUser({{"OpenFiles", "nbFiles", QStringLiteral("1")},
                       {"OpenFiles", "OF1", abcFile(QStringLiteral("last.abc"))}});

    // A quoted name with a space arrives as two arguments, a quote at each end. The warning shows
    // them joined by one space with the quotes gone: "/nowhere/Lost Reels.abc".
    const auto run = start({QStringLiteral("\"/nowhere/Lost"), QStringLiteral("Reels.abc\"")});

    ASSERT_NE(run->mainWindow(), nullptr);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown.first().text, QStringLiteral("Command line arguments = /nowhere/Lost Reels.abc\r\n"
                                                           "----------\r\n"
                                                           "Can't open this file. Open it manually."));
    EXPECT_EQ(prompter->shown.first().icon, Prompter::Icon::Warning);
    EXPECT_TRUE(openPaths(*run->mainWindow()).isEmpty()) << "the last run's files wait for a start without a file";
}

TEST_F(StartUpTest, CommandLineFileIsOpenedAndItsNodeShown)
{
    const QString file = abcFile(QStringLiteral("O'Carolan's Farewell.abc"));
    seedReturningUser({{"OpenFiles", "nbFiles", QStringLiteral("1")},
                       {"OpenFiles", "OF1", abcFile(QStringLiteral("last.abc"))}});

    // The whole path is passed as one argument between gQuote marks.
    const auto run = start({gQuote + file + gQuote});

    ASSERT_NE(run->mainWindow(), nullptr);
    EXPECT_TRUE(prompter->shown.isEmpty());
    ASSERT_EQ(openPaths(*run->mainWindow()), QStringList{file});
    ASSERT_EQ(prompter->prompts.size(), 1) << "a file the user opens is asked its alias";
    EXPECT_TRUE(prompter->prompts.first().startsWith(file));
    const QString key = run->mainWindow()->openFiles().first().key;
    // The opened file's node is selected and scrolled into view in the tree.
    EXPECT_TRUE(isShownInTree(*run->mainWindow()->tr_ABC, key));
    // A .BAK copy beside the file shows that it was opened with backups on, as FichBak 1 in the
    // seeded settings asks.
    EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral(".BAK")));
}

TEST_F(StartUpTest, CommandLineFileNamedFromATerminalIsOpenedByItsWholePath)
{
    const QString file = abcFile(QStringLiteral("reels.abc"));
    seedReturningUser();
    const QString oldFolder = QDir::currentPath();
    // A bare name is resolved against the current folder, so the folder is set to tunes for the
    // start and restored right after, before any assertion can return early.
    QDir::setCurrent(homePath(QStringLiteral("tunes")));

    const auto run = start({QStringLiteral("reels.abc")});

    QDir::setCurrent(oldFolder);
    ASSERT_NE(run->mainWindow(), nullptr);
    EXPECT_EQ(openPaths(*run->mainWindow()), QStringList{file});
}

TEST_F(StartUpTest, SecondStartWithoutAFileOnlyWarnsAndEnds)
{
    seedReturningUser();
    const auto first = start();
    // The first start must leave its instance running so that the second meets it on the shared
    // socket.
    ASSERT_FALSE(exitCode);

    const auto second = start();

    // The second start ends with code 0 and no window, and shows only the prevInstance message
    // once.
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(second->mainWindow(), nullptr);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown.first().text, GetLangString("Msg", "<prevInstance>"));
    // An empty text would also match a language text that was not found, so this checks that it
    // was found.
    EXPECT_FALSE(prompter->shown.first().text.isEmpty());
    EXPECT_TRUE(first->mainWindow()->isVisible());
}

TEST_F(StartUpTest, RecoveredTuneIsShownKeptAndNamed)
{
    seedReturningUser();
    const QByteArray tune = "X:1\r\nT:Half-edited reel\r\nK:D\r\nfedB A2|\r\n";
    // Written at the recovery path before the start, as an earlier run would leave it.
    writeBytes(dataPath(QStringLiteral("user/recover_tune.txt")), tune);

    const auto run = start();

    ASSERT_EQ(prompter->shown.size(), 1);
    const ScriptedPrompter::Shown box = prompter->shown.first();
    EXPECT_EQ(box.title, QStringLiteral("Recovered tune"));
    EXPECT_EQ(box.icon, Prompter::Icon::Information);
    // The kept name depends on the clock, so it is found by pattern, and exactly one must exist.
    const QStringList kept = QDir(dataPath(QStringLiteral("user"))).entryList({QStringLiteral("recover_tune-*.txt")});
    ASSERT_EQ(kept.size(), 1);
    const QString keptAt = dataPath(QStringLiteral("user/") + kept.first());
    // The message ends with a blank line and then the path where the tune was kept.
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("\r\n\r\n") + keptAt)) << box.text.toStdString();
    EXPECT_EQ(readBytes(keptAt), tune);
    EXPECT_FALSE(QFileInfo::exists(dataPath(QStringLiteral("user/recover_tune.txt"))));

    RecoveredTuneView *view = run->recoveredTuneView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->txt_tune->isReadOnly());
    // The view shows the text with LF line ends, while the clipboard copy keeps the original CRLF
    // bytes.
    EXPECT_EQ(view->txt_tune->toPlainText(), QStringLiteral("X:1\nT:Half-edited reel\nK:D\nfedB A2|\n"));
    view->bt_copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(tune));
}

/*
 * Tests f_scanrep, a window that searches a folder tree for lines containing a text and lists them
 * in a tree, one item per file with its matching lines below it. The fixture builds a temporary
 * tree with LF, CRLF and CR-only line endings, a non-.abc file, a non-UTF-8 byte and a link back
 * to the top, and records every file the window asks to open. A scan starts with bt_scan_Click,
 * runs while the test keeps processing events, and is over once bt_scan is enabled again. The
 * tests cover result order, the count wording in each language, stopping with Esc, a FIFO, regex
 * errors, read-only opening and launching from the main window.
 */
#include "../mainwindow/mainwindowfixture.h"

#include "app/helptopics.h"
#include "eventwait.h"
#include "platform/urlopener.h"
#include "library/library.h"
#include "search/f_scanrep.h"
#include "testpaths.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <sys/stat.h>

namespace {

// One call of the window's open callback: the file path and the read-only flag it was given.
struct Opened
{
    QString path;
    bool readOnly;
};

// The scan window over a small folder tree made here, recording the files
// it opens.
class ScanWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_TRUE(m_tree.isValid());
        // The match "T:reel two" is on the third line, which the results show as "ligne 2", so
        // line numbers count from zero.
        write("a.abc", "T:Jig\nabc\nT:reel two\n");
        write("b.abc", "X:1\r\nT:Reel\r\nK:D\r\n");
        // The default mask *.abc keeps this file out of the results.
        write("c.txt", "T:Reel in a text file\r\n");
        write("sub/d.abc", "T:Reel\rK:G\r");
        write("sub/deeper/e.abc", "T:Caf\xe9 reel\r\n");
        // A link from sub back to the top of the tree; following it would list every file a second
        // time.
        ASSERT_TRUE(QFile::link(m_tree.path(), path("sub/loop")));
        // The first link is the open callback, which records each request in opened.
        window = std::make_unique<f_scanrep>(ScanWindowLinks{
            [this](const QString &file, bool readOnly) { opened.append({file, readOnly}); }, {}});
        // Sets the folder to scan.
        window->lst_rep_Change(m_tree.path());
        window->txt_motif->setText(QStringLiteral("Reel"));
    }

    void TearDown() override
    {
        // Destroys the window before the base fixture runs its own teardown.
        window.reset();
        MainWindowTest::TearDown();
    }

    void write(const char *relative, const QByteArray &bytes)
    {
        const QString file = path(relative);
        // Creates any missing parent folders, such as sub/deeper.
        QDir().mkpath(QFileInfo(file).path());
        writeBytes(file, bytes);
    }

    QString path(const char *relative) const { return m_tree.filePath(QString::fromUtf8(relative)); }

    void scanToTheEnd()
    {
        window->bt_scan_Click();
        // Processes events until the scan re-enables its button, giving up after kEventWaitMs.
        QTRY_VERIFY_WITH_TIMEOUT(window->bt_scan->isEnabled(), kEventWaitMs);
    }

    // The result tree, lines indented under their files, paths made relative.
    QStringList results() const
    {
        QStringList shown;
        for (int file = 0; file < window->tr_result->topLevelItemCount(); ++file) {
            const QTreeWidgetItem *item = window->tr_result->topLevelItem(file);
            // Drops the folder path and the separator after it, so "<tree>/a.abc [1]" becomes
            // "a.abc [1]".
            shown.append(item->text(0).mid(m_tree.path().size() + 1));
            for (int line = 0; line < item->childCount(); ++line)
                shown.append(QStringLiteral("  ") + item->child(line)->text(0));
        }
        return shown;
    }

    bool isIdle() const
    {
        // These are the things a running scan changes: the buttons and result tree are disabled
        // and the cursor is a wait cursor.
        return window->bt_scan->isEnabled() && window->bt_close->isEnabled() && window->tr_result->isEnabled()
            && window->cursor().shape() != Qt::WaitCursor;
    }

    std::unique_ptr<f_scanrep> window;
    QList<Opened> opened;

private:
    QTemporaryDir m_tree;
};

} // namespace

TEST_F(ScanWindowTest, ListsTheMatchingLinesByFileInScanOrder)
{
    EXPECT_EQ(window->txt_msk->currentText(), QStringLiteral("*.abc"));
    EXPECT_TRUE(window->chk_caseSensitive->isChecked());
    EXPECT_TRUE(window->chk_doRecursive->isChecked());
    // Case-insensitive matching is needed for "reel two" and "Café reel" to match "Reel".
    window->chk_caseSensitive->setChecked(false);
    scanToTheEnd();
    EXPECT_EQ(results(), QStringList({"a.abc [1]", "  [ ligne 2 ] : T:reel two", "b.abc [1]", "  [ ligne 1 ] : T:Reel",
                                      "sub/d.abc [1]", "  [ ligne 0 ] : T:Reel", "sub/deeper/e.abc [1]",
                                      QStringLiteral("  [ ligne 0 ] : T:Caf\u00e9 reel")}))
        << "the link back to the top is not followed";
    EXPECT_EQ(window->lab_res->text(), QStringLiteral("4 lines found."));
    // The status is shown in green when lines are found and in red when none are, as the check
    // below shows.
    EXPECT_EQ(window->lab_res->palette().color(QPalette::WindowText), QColor(0, 180, 0));
    EXPECT_TRUE(window->tr_result->topLevelItem(0)->font(0).bold());
    EXPECT_TRUE(isIdle());

    // Only the top folder is scanned now, and no file there holds "Hornpipe".
    window->chk_doRecursive->setChecked(false);
    window->txt_motif->setText(QStringLiteral("Hornpipe"));
    scanToTheEnd();
    EXPECT_TRUE(results().isEmpty());
    EXPECT_EQ(window->lab_res->text(), QStringLiteral("No line found."));
    EXPECT_EQ(window->lab_res->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// The matching stays case-sensitive here, so "Reel" matches only b.abc and sub/d.abc (2 lines) and
// "Jig" matches only a.abc (1 line).
TEST_F(ScanWindowTest, TheLineCountAgreesWithItsNumberInEitherLanguage)
{
    const struct
    {
        const char *language;
        const char *text;
        const char *status;
    } cases[] = {
        {"English", "Jig", "1 line found."},
        {"English", "Reel", "2 lines found."},
        {"Francais", "Jig", "1 ligne trouv\u00e9e."},
        {"Francais", "Reel", "2 lignes trouv\u00e9es."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.language) + ' ' + c.text);
        // The language is read again on each scan, so switching it between scans changes the
        // status wording.
        gLangue = QLatin1String(c.language);
        window->txt_motif->setText(QLatin1String(c.text));
        scanToTheEnd();
        EXPECT_EQ(window->lab_res->text(), QString::fromUtf8(c.status));
    }
}

TEST_F(ScanWindowTest, EscStopsTheScanAndKeepsWhatWasFound)
{
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->chk_caseSensitive->setChecked(false);
    // Presses Esc as soon as the first file row is added, so the scan stops after a.abc.
    QObject::connect(window->tr_result->model(), &QAbstractItemModel::rowsInserted, window.get(),
            [this](const QModelIndex &parent) {
                // Line rows have a file row as their parent, so only file rows get past this
                // check.
                if (!parent.isValid())
                    QTest::keyClick(window->txt_motif, Qt::Key_Escape);
            });
    window->bt_scan_Click();
    // Checked straight after the click, which shows the click returns while the scan is still
    // running.
    EXPECT_EQ(window->lab_res->text(), QStringLiteral("Scanning... (Esc stops)"));
    QTRY_VERIFY_WITH_TIMEOUT(window->bt_scan->isEnabled(), kEventWaitMs);
    EXPECT_EQ(results(), QStringList({"a.abc [1]", "  [ ligne 2 ] : T:reel two"}));
    // Stopping clears the status rather than reporting a count.
    EXPECT_TRUE(window->lab_res->text().isEmpty());
    EXPECT_TRUE(isIdle());
}

// Nothing writes to the FIFO: reading it would wait for ever, and closing
// the window would wait for the scan.
TEST_F(ScanWindowTest, AFifoBehindALinkHoldsNeitherTheScanNorTheWindow)
{
    // The FIFO's own name does not match *.abc, but the link below does, so the scan reaches the
    // FIFO only through the link.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(".pipe")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path(".pipe"), path("0pipe.abc")));
    window->chk_caseSensitive->setChecked(false);
    scanToTheEnd();
    // The results are the same as without the FIFO, so it adds no lines.
    EXPECT_EQ(results(), QStringList({"a.abc [1]", "  [ ligne 2 ] : T:reel two", "b.abc [1]", "  [ ligne 1 ] : T:Reel",
                                      "sub/d.abc [1]", "  [ ligne 0 ] : T:Reel", "sub/deeper/e.abc [1]",
                                      QStringLiteral("  [ ligne 0 ] : T:Caf\u00e9 reel")}));

    // Starts a second scan and destroys the window at once; the test needs the destruction to
    // return.
    window->bt_scan_Click();
    window.reset();
}

TEST_F(ScanWindowTest, ARegularExpressionErrorIsReportedAndLeavesTheWindowIdle)
{
    window->chk_caseSensitive->setChecked(false);
    // Turning on regex mode forces case-sensitive on and locks it. Turning regex off again unlocks
    // it and leaves it checked.
    window->chk_regex->click();
    EXPECT_TRUE(window->chk_caseSensitive->isChecked());
    EXPECT_FALSE(window->chk_caseSensitive->isEnabled());
    // The unclosed parenthesis makes the regular expression invalid.
    window->txt_motif->setText(QStringLiteral("T:(Reel"));
    scanToTheEnd();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(QStringLiteral("Context: BtScanRep\r\n\r\n")))
        << prompter->shown[0].text.toStdString();
    EXPECT_TRUE(results().isEmpty());
    EXPECT_TRUE(window->lab_res->text().isEmpty());
    EXPECT_TRUE(isIdle());

    // The pattern only matches once the spaces around it are trimmed. Being case-sensitive, it
    // skips "T:reel two" and "T:Café reel".
    window->txt_motif->setText(QStringLiteral(" ^T:Re "));
    scanToTheEnd();
    EXPECT_EQ(results(), QStringList({"b.abc [1]", "  [ ligne 1 ] : T:Reel", "sub/d.abc [1]", "  [ ligne 0 ] : T:Reel"}));

    window->chk_regex->click();
    EXPECT_TRUE(window->chk_caseSensitive->isEnabled());
    EXPECT_TRUE(window->chk_caseSensitive->isChecked());
}

TEST_F(ScanWindowTest, ADoubleClickOpensTheResultsFileReadOnlyWhenItHasNoOwnerWriteBit)
{
    // Without the owner write bit, opening b.abc is requested read-only.
    QFile::setPermissions(path("b.abc"), QFile::ReadOwner | QFile::ReadGroup);
    scanToTheEnd();
    // A case-sensitive "Reel" matches only b.abc and sub/d.abc.
    ASSERT_EQ(window->tr_result->topLevelItemCount(), 2);
    // A line row opens the file it sits under, and the next step shows that a file row opens its
    // own file.
    window->tr_result->setCurrentItem(window->tr_result->topLevelItem(0)->child(0));
    window->tr_result_DblClick();
    window->tr_result->setCurrentItem(window->tr_result->topLevelItem(1));
    window->tr_result_DblClick();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].path, path("b.abc"));
    EXPECT_TRUE(opened[0].readOnly);
    EXPECT_EQ(opened[1].path, path("sub/d.abc"));
    EXPECT_FALSE(opened[1].readOnly);
}

TEST_F(ScanWindowTest, TheExtrasMenuAndTheToolbarOpenOneWindowWhoseResultsOpenOnce)
{
    set(QStringLiteral("General"), QStringLiteral("showTips"), QStringLiteral("0"));
    const std::unique_ptr<f_main> main = build();
    // The Extras menu and the toolbar button both open the scan window, yet only one f_scanrep
    // child exists afterwards.
    main->commands().mnu_Click(QStringLiteral("mnu_toExtras(0)"));
    main->commands().tb_main_ButtonClick(QStringLiteral("scanrep"));
    ASSERT_EQ(main->findChildren<f_scanrep *>().size(), 1);
    f_scanrep *scan = main->findChild<f_scanrep *>();
    EXPECT_TRUE(scan->isVisible());
    EXPECT_FALSE(scan->isModal());
    QList<QUrl> help;
    // Captures the help URL instead of opening it; the previous opener is put back straight after
    // so it does not leak into other tests.
    const UrlOpener previous = setUrlOpener([&help](const QUrl &url) {
        help.append(url);
        return true;
    });
    scan->bt_hlp_Click();
    setUrlOpener(previous);
    EXPECT_EQ(help, QList<QUrl>({helpTopicUrl(97, helpLanguage())}));

    // In sub, only d.abc has a case-sensitive "Reel".
    scan->lst_rep_Change(path("sub"));
    scan->txt_motif->setText(QStringLiteral("Reel"));
    scan->bt_scan_Click();
    QTRY_VERIFY_WITH_TIMEOUT(scan->bt_scan->isEnabled(), kEventWaitMs);
    ASSERT_EQ(scan->tr_result->topLevelItemCount(), 1);
    const int filesBefore = main->library().store().node(QStringLiteral("abc"))->childCount();
    // Opens the same result twice, and the library's "abc" node should gain just one file.
    for (int click = 0; click < 2; ++click) {
        scan->tr_result->setCurrentItem(scan->tr_result->topLevelItem(0));
        scan->tr_result_DblClick();
    }
    const LibraryNode *root = main->library().store().node(QStringLiteral("abc"));
    ASSERT_EQ(root->childCount(), filesBefore + 1) << "opened once";
    EXPECT_EQ(root->children.back()->tag, path("sub/d.abc"));
}

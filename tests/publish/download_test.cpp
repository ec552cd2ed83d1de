/*
 * Drives the download window against a local HTTP server. TuneServer answers each request path
 * with a stored page and records the path, so each test can check what was asked. inUrlWindow
 * opens f_url from the File menu as a modal dialog and runs the steps inside it; downloads land in
 * the user cache, open read-only in the library tree and are not added to the recent files; and
 * favourites live in user/fav. A last test calls downloadToFile directly to check its size cap.
 */
#include "publishfixture.h"

#include "library/librarytreeview.h"
#include "library/recentfiles.h"
#include "mainwindow/commanddispatch.h"
#include "modaldriver.h"
#include "platform/httpdownload.h"
#include "publish/f_url.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

const QByteArray kReels = "X:1\r\nT:The Kesh\r\nK:G\r\nGAG GAB|\r\n";

// An HTTP server on 127.0.0.1 that answers each path with its page, 404
// for any other, and remembers the paths asked for.
class TuneServer : public QObject
{
public:
    struct Page
    {
        // The page's status line; a path with no page gets "404 Not Found" and a short text.
        QByteArray status = "200 OK";
        QByteArray body;
        // When false, no Content-Length is sent, so the client learns the size only as the body
        // arrives.
        bool announceLength = true;
    };

    TuneServer()
    {
        // Any free port is taken, and address() puts it into each URL.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, &TuneServer::answer);
    }

    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    QHash<QByteArray, Page> pages;
    QList<QByteArray> asked;

private:
    void answer()
    {
        QTcpSocket *socket = m_server.nextPendingConnection();
        // Shared by the lambda, so bytes from several readyRead signals build up one request.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            *request += socket->readAll();
            // The request is answered only once its blank line has arrived.
            if (!request->contains("\r\n\r\n"))
                return;
            // The second space-separated word is the raw target, query included, so a page key
            // like "/?id=3" must match it as sent.
            const QByteArray target = request->split(' ').value(1);
            asked.append(target);
            const Page page = pages.value(target, Page{"404 Not Found", "no such tune", true});
            QByteArray head = "HTTP/1.1 " + page.status + "\r\nContent-Type: text/plain\r\nConnection: close\r\n";
            if (page.announceLength)
                head += "Content-Length: " + QByteArray::number(page.body.size()) + "\r\n";
            // With "Connection: close" and the disconnect, the end of the body is clear even
            // without Content-Length.
            socket->write(head + "\r\n" + page.body);
            socket->disconnectFromHost();
        });
        // The socket deletes itself once the client has gone.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

class DownloadTest : public PublishTest
{
protected:
    void SetUp() override
    {
        PublishTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so the check here
        // keeps the rest of the setup from running without a window.
        if (HasFatalFailure())
            return;
        build();
        // Two pages share the file name reels.abc, so the tests can check that both downloads are
        // kept apart.
        server.pages.insert("/tunes/reels.abc", {"200 OK", kReels});
        server.pages.insert("/other/reels.abc", {"200 OK", "X:7\r\nT:Another Kesh\r\nK:D\r\nDED|\r\n"});
    }

    // Opens the download window from the File menu and runs the steps in it.
    void inUrlWindow(const std::function<void(f_url &)> &steps)
    {
        ModalDriver modals;
        modals.answer<f_url>([&](f_url &urlWindow) {
            steps(urlWindow);
            // The dialog is closed after the steps so that the modal call returns and the test
            // goes on.
            urlWindow.close();
        });
        window->commands().mnu_Click(QStringLiteral("mnu_openUrl"));
        // Exactly one f_url dialog must have been shown, and no other modal dialog.
        EXPECT_EQ(modals.seen, QStringList{QStringLiteral("f_url")});
    }

    static void open(f_url &urlWindow, const QString &address)
    {
        urlWindow.txt_url->setText(address);
        urlWindow.bt_open->click();
    }

    QStringList openPaths() const
    {
        QStringList paths;
        for (const OpenTarget::OpenFile &file : window->openFiles())
            paths.append(file.path);
        return paths;
    }

    QString favouritesBytes() const { return QString::fromUtf8(readBytes(userPath(QStringLiteral("user/fav")))); }

    TuneServer server;
};

} // namespace

TEST_F(DownloadTest, ADownloadOpensReadOnlyAndSelectedAndTwoOfOneNameStayApart)
{
    QStringList keys;
    bool stayedOpen = false;
    int progressAfter = -1;
    inUrlWindow([&](f_url &urlWindow) {
        EXPECT_FALSE(urlWindow.bt_open->isEnabled()) << "the field holds the bare http://";
        open(urlWindow, server.address(QStringLiteral("/tunes/reels.abc")));
        keys << window->tr_ABC->selectedKey();
        open(urlWindow, server.address(QStringLiteral("/other/reels.abc")));
        keys << window->tr_ABC->selectedKey();
        stayedOpen = urlWindow.isVisible();
        progressAfter = urlWindow.Progr->value();
    });

    EXPECT_TRUE(prompter->shown.isEmpty()) << shownTexts().join(u'\n').toStdString();
    const QStringList paths = openPaths();
    ASSERT_EQ(paths.size(), 2);
    EXPECT_NE(paths[0], paths[1]);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QFileInfo(paths[i]).fileName(), QStringLiteral("reels.abc")) << "the server's file name";
        // Both files land under the user cache, each in its own place, since their file names are
        // equal.
        EXPECT_TRUE(paths[i].startsWith(userPath(QStringLiteral("user/cache/"))));
        // "filero" is the read-only image, and the node's tag holds the downloaded file's path.
        EXPECT_EQ(node(keys[i])->image, QStringLiteral("filero"));
        EXPECT_EQ(node(keys[i])->tag, paths[i]);
    }
    EXPECT_EQ(readBytes(paths[0]), kReels);
    EXPECT_TRUE(stayedOpen);
    // The window stays open for more addresses, and its progress bar goes back to 0 after each
    // download.
    EXPECT_EQ(progressAfter, 0);
    EXPECT_TRUE(window->recentFiles().entries().join(QString()).isEmpty()) << "downloads are no recent files";
}

TEST_F(DownloadTest, FailuresAndRefusedAddressesLeaveTheLibraryAsItWas)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening first reserves a free port; closing the server then leaves a port where a
    // connection is refused.
    const QString refusedAddress = QStringLiteral("http://127.0.0.1:%1/reels.abc").arg(closed.serverPort());
    closed.close();
    const struct
    {
        const char *why;
        QString address;
        QString message;   // the start of the message shown
        // Only the 404 case reaches the server; the others fail to connect or are refused before
        // any request.
        bool asksServer;
    } cases[] = {
        {"404 from the server", server.address(QStringLiteral("/missing.abc")), "The file could not be downloaded.",
         true},
        {"nothing listens", refusedAddress, "The server could not be reached.", false},
        {"FTP", QStringLiteral("FTP://127.0.0.1/reels.abc"), "FTP addresses cannot be opened", false},
        {"another scheme", QStringLiteral("file:///etc/passwd"), "Only web addresses", false},
    };
    inUrlWindow([&](f_url &urlWindow) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.why);
            prompter->shown.clear();
            server.asked.clear();
            open(urlWindow, c.address);
            ASSERT_EQ(prompter->shown.size(), 1);
            EXPECT_TRUE(prompter->shown[0].text.startsWith(c.message)) << prompter->shown[0].text.toStdString();
            EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Warning);
            EXPECT_EQ(server.asked.size(), c.asksServer ? 1 : 0);
        }
    });
    EXPECT_TRUE(openPaths().isEmpty());
    EXPECT_TRUE(QDir(userPath(QStringLiteral("user/cache")))
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty())
        << "a failed download leaves no folder";
}

TEST_F(DownloadTest, AddressesWithoutAFileNameGetASafeOne)
{
    // Neither address has a last segment, so both downloads are named download.abc.
    server.pages.insert("/tunes/", {"200 OK", kReels});
    server.pages.insert("/?id=3", {"200 OK", kReels});
    inUrlWindow([&](f_url &urlWindow) {
        open(urlWindow, server.address(QStringLiteral("/tunes/")));
        open(urlWindow, server.address(QStringLiteral("/?id=3")));
    });
    const QStringList paths = openPaths();
    ASSERT_EQ(paths.size(), 2) << shownTexts().join(u'\n').toStdString();
    for (const QString &path : paths)
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("download.abc"));
}

TEST_F(DownloadTest, FavouritesAreAddedInOrderDeletedAndOpenedWhenChosen)
{
    const QString typed = server.address(QStringLiteral("/tunes/reels.abc")).mid(7).replace(u'/', u'\\');
    const QString other = server.address(QStringLiteral("/other/reels.abc"));
    // One answer per click: the name "Reels", then Cancel, then "a>b", which is refused with a
    // warning without a new prompt, then "Other".
    prompter->inputs = {QStringLiteral("Reels"), std::nullopt, QStringLiteral("a>b"), QStringLiteral("Other")};
    inUrlWindow([&](f_url &urlWindow) {
        urlWindow.txt_url->setText(QStringLiteral(" ") + typed);
        urlWindow.bt_addToFav->click();
        urlWindow.txt_url->setText(other);
        urlWindow.bt_addToFav->click();
        urlWindow.bt_addToFav->click();
        urlWindow.bt_addToFav->click();
    });
    EXPECT_EQ(prompter->prompts.size(), 4);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.contains(QStringLiteral("must not hold \">\"")));
    // The leading blank and the backslashes of the first address stay in the file.
    EXPECT_EQ(favouritesBytes(), QStringLiteral("Reels> %1\r\nOther>%2\r\n").arg(typed, other));
    EXPECT_TRUE(openPaths().isEmpty());

    QStringList listed;
    bool deleteOnAfterChoice = false;
    inUrlWindow([&](f_url &urlWindow) {
        for (int row = 0; row < urlWindow.lst_fav->count(); ++row)
            listed << urlWindow.lst_fav->itemText(row);
        // Delete stays disabled until a favourite has been chosen.
        EXPECT_FALSE(urlWindow.bt_delFav->isEnabled());
        urlWindow.lst_fav->setCurrentIndex(0);
        // Called by hand as well, since setCurrentIndex alone does not stand for the user's
        // choice.
        urlWindow.lst_fav_Click(0);
        deleteOnAfterChoice = urlWindow.bt_delFav->isEnabled();
        urlWindow.bt_delFav->click();
    });
    EXPECT_EQ(listed, QStringList({"Reels", "Other"}));
    EXPECT_TRUE(deleteOnAfterChoice);
    // The stored address, with backslashes and no scheme, was still normalised into a request for
    // /tunes/reels.abc.
    EXPECT_EQ(server.asked, QList<QByteArray>{"/tunes/reels.abc"}) << "chosen, the favourite is opened at once";
    EXPECT_EQ(openPaths().size(), 1);
    EXPECT_EQ(favouritesBytes(), QStringLiteral("Other>%1\r\n").arg(other));
}

TEST(HttpDownload, ABodyOverTheCapIsStoppedAndNothingIsWritten)
{
    TuneServer server;
    const QByteArray big(5000, 'a');
    server.pages.insert("/announced.abc", {"200 OK", big, true});
    server.pages.insert("/streamed.abc", {"200 OK", big, false});
    server.pages.insert("/small.abc", {"200 OK", kReels, false});
    QTemporaryDir folder;
    // The second value is the byte cap, as the failure text "larger than 1000 bytes" shows.
    const DownloadLimits limits{60000, 1000};
    // Both pages are 5000 bytes: one announces its length up front, and the other sends it without
    // a length so the cap must apply while reading.
    for (const char *path : {"/announced.abc", "/streamed.abc"}) {
        SCOPED_TRACE(path);
        const QString target = folder.filePath(QStringLiteral("tune.abc"));
        const DownloadOutcome outcome = downloadToFile(QUrl(server.address(QLatin1String(path))), target, limits);
        EXPECT_EQ(outcome.status, DownloadOutcome::Status::Failed);
        EXPECT_TRUE(outcome.text.contains(QStringLiteral("larger than 1000 bytes"))) << outcome.text.toStdString();
        // A failed download leaves no file at the target, not even a partial one.
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    const QString small = folder.filePath(QStringLiteral("small.abc"));
    EXPECT_TRUE(downloadToFile(QUrl(server.address(QStringLiteral("/small.abc"))), small, limits).isSaved());
    EXPECT_EQ(readBytes(small), kReels);
}

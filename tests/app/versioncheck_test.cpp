/*
 * Tests the version check against a local HTTP server. VersionServer answers each request with one
 * fixed status and body. The fixture points the ini's versionServer value at that server, scripts
 * the prompts and records opened URLs instead of opening them. check() runs one VersionCheck and
 * returns the Outcome it signals. The cases cover parsing the version file, comparing versions
 * part by part, silent and asked checks, failures, a missing server, and a check asked while a
 * silent one is still pending.
 */
#include "app/general.h"
#include "app/inifile.h"
#include "platform/urlopener.h"
#include "app/versioncheck.h"
#include "scriptedprompter.h"
#include "eventwait.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {
// An HTTP server on 127.0.0.1 that answers every request with one status
// and body, and counts the requests.
class VersionServer : public QObject
{
public:
    VersionServer(QByteArray status, QByteArray body) : m_status(std::move(status)), m_body(std::move(body))
    {
        // listen() with no port picks a free one; address() reads it back.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, &VersionServer::answer);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    // lastRequest gathers bytes from every connection and is never cleared, so startsWith sees the
    // first request.
    QByteArray lastRequest;
    int requestCount = 0;

    // Requests wait for release() instead of being answered at once.
    void hold() { m_holding = true; }
    void release()
    {
        m_holding = false;
        // std::exchange hands over the held sockets and empties m_held in the same step.
        for (QTcpSocket *socket : std::exchange(m_held, {}))
            reply(socket);
    }

private:
    void answer()
    {
        QTcpSocket *socket = m_server.nextPendingConnection();
        // A request may arrive in pieces. It counts once the empty line that ends its headers has
        // arrived. The socket as context drops the connection when the socket is destroyed.
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            lastRequest += socket->readAll();
            if (!lastRequest.contains("\r\n\r\n"))
                return;
            ++requestCount;
            if (m_holding)
                m_held.append(socket);
            else
                reply(socket);
        });
    }

    void reply(QTcpSocket *socket)
    {
        // Content-Length and "Connection: close" tell the client where the body ends.
        socket->write("HTTP/1.1 " + m_status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                      + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
        // disconnectFromHost closes only after the pending write has been sent.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_status;
    QByteArray m_body;
    bool m_holding = false;
    QList<QTcpSocket *> m_held;
};

// Builds a two-line file; remoteVersion takes the version from the second line.
QByteArray versionFile(const QByteArray &version)
{
    return "[Fiddlecrest]\r\nversion=\"" + version + "\"\r\n";
}

class VersionCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLangue = QStringLiteral("English");
        // The ini lives in a temporary folder. gIni points at it until TearDown clears it, before
        // settings is destroyed.
        settings = std::make_unique<IniFile>(folder.filePath(QStringLiteral("fidcrest.ini")));
        gIni = settings.get();
        prompter = ScriptedPrompter::install();
        // Opened URLs are recorded and reported as opened, so no browser starts.
        setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Clears both globals so that nothing points into this fixture after it is gone.
        setUrlOpener({});
        gIni = nullptr;
    }

    // finished may fire inside CheckNewVersion itself, so the spy waits only when it is still
    // empty. A timeout fails the EXPECT and the result counts as NoServer.
    VersionCheck::Outcome check(bool silent)
    {
        VersionCheck checker;
        QSignalSpy finished(&checker, &VersionCheck::finished);
        checker.CheckNewVersion(silent);
        if (finished.isEmpty()) {
            EXPECT_TRUE(finished.wait(kEventWaitMs));
        }
        // The first emission's first argument is the Outcome.
        return finished.isEmpty() ? VersionCheck::Outcome::NoServer
                                  : finished.first().first().value<VersionCheck::Outcome>();
    }

    void useServer(const QString &address) { gIni->writeValue("General", "versionServer", address); }

    QTemporaryDir folder;
    std::unique_ptr<IniFile> settings;
    ScriptedPrompter *prompter = nullptr;
    QList<QUrl> opened;
};

struct ParseCase
{
    const char *why;
    QByteArray file;
    QString version;   // empty: malformed
};
} // namespace

TEST(VersionFile, TheVersionIsReadFromTheSecondLine)
{
    // The version is read up to a closing quote or a blank, and the quotes are optional. Text
    // stuck to the number, a missing second line or a version without digits gives nullopt.
    const ParseCase cases[] = {
        {"quoted", "x\r\nv=\"1.7.0\"\r\n", "1.7.0"},
        {"ended by a blank", "x\nv=\"1.7.0 beta\"\n", "1.7.0"},
        {"no quote: the whole line", "x\n2.1\n", "2.1"},
        {"six digits are a number, not an overflow", "x\n\"123456.0.1\"\n", "123456.0.1"},
        {"one line only", "v=\"1.7.0\"", ""},
        {"no digits", "x\n\"new\"\n", ""},
        {"trailing text", "x\n\"1.7.0rc\"\n", ""},
        {"empty", "", ""},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.why);
        const std::optional<QVersionNumber> version = VersionCheck::remoteVersion(c.file);
        // nullopt is compared as an empty string, matching the empty version that marks a
        // malformed file.
        EXPECT_EQ(version ? version->toString() : QString(), c.version);
    }
}

TEST_F(VersionCheckTest, EqualVersionIsToldOnlyWhenAsked)
{
    VersionServer server("200 OK", versionFile(FIDDLECREST_VERSION));
    useServer(server.address());
    // An equal version shows nothing on a silent check. An asked check shows one message: the
    // version, an empty line and the text.
    EXPECT_EQ(check(true), VersionCheck::Outcome::UpToDate);
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(check(false), VersionCheck::Outcome::UpToDate);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text,
              FIDDLECREST_VERSION "\r\n\r\nYou have the current version of Fiddlecrest.");
    EXPECT_TRUE(server.lastRequest.startsWith("GET /inc/fidcx.ver "));
}

TEST_F(VersionCheckTest, NewerVersionIsAnnouncedEvenSilentlyAndYesOpensTheDownloadPage)
{
    VersionServer server("200 OK", versionFile("99.0.0"));
    useServer(server.address());
    // The answers are used in order. No goes to the silent check's prompt, so nothing is opened;
    // Yes goes to the asked check, which opens the download page.
    prompter->answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    EXPECT_EQ(check(true), VersionCheck::Outcome::Newer);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(check(false), VersionCheck::Outcome::Newer);
    ASSERT_EQ(prompter->shown.size(), 2);
    EXPECT_TRUE(prompter->shown[1].text.contains("Your version\t:\t" FIDDLECREST_VERSION "\r\n"
                                                  "New version\t:\t99.0.0\r\n\r\n"));
    EXPECT_EQ(prompter->shown[1].buttons, Prompter::Buttons::YesNo);
    ASSERT_EQ(opened.size(), 1);
    // The download URL is the server address plus /fidc2.php?ex= and the running version.
    EXPECT_EQ(opened[0].toString(), server.address() + "/fidc2.php?ex=" FIDDLECREST_VERSION);
}

TEST_F(VersionCheckTest, VersionsAreComparedPartByPart)
{
    // Dot-stripped numbers would call 1.0.10 (1010) newer than 1.1 (11)
    // and 0.9.99 (999) newer than 1.0.0 (100).
    const std::pair<QByteArray, VersionCheck::Outcome> cases[] = {
        {"0.9.99", VersionCheck::Outcome::UpToDate},
        {"1.0", VersionCheck::Outcome::UpToDate},
        {"1.0.1", VersionCheck::Outcome::Newer},
        {"1.1", VersionCheck::Outcome::Newer},
    };
    // The expected outcomes hold only for a running version of 1.0.0.
    ASSERT_EQ(QStringLiteral(FIDDLECREST_VERSION), "1.0.0");
    for (const auto &[version, outcome] : cases) {
        SCOPED_TRACE(version.constData());
        // Each case gets its own server, and useServer rewrites the address in the ini.
        VersionServer server("200 OK", versionFile(version));
        useServer(server.address());
        EXPECT_EQ(check(true), outcome);
    }
}

TEST_F(VersionCheckTest, MalformedMissingOrUnreachableFilesFailQuietlyWhenSilent)
{
    // A port is taken and then freed, so connecting to it is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    VersionServer malformed("200 OK", "just one line");
    VersionServer missing("404 Not Found", versionFile("99.0.0"));
    // The body holds a newer version but is kMaxFileSize plus 11 bytes long, above the limit, so
    // the check fails.
    VersionServer huge("200 OK", "x\n\"99.0.0\"\n" + QByteArray(VersionCheck::kMaxFileSize, 'x'));
    for (const QString &address : {malformed.address(), missing.address(), huge.address(), unreachable}) {
        SCOPED_TRACE(address.toStdString());
        useServer(address);
        // Clearing shown makes the message count apply to each address on its own.
        prompter->shown.clear();
        EXPECT_EQ(check(true), VersionCheck::Outcome::Failed);
        EXPECT_TRUE(prompter->shown.isEmpty());
        EXPECT_EQ(check(false), VersionCheck::Outcome::Failed);
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_TRUE(prompter->shown[0].text.startsWith("The check for a new version failed"));
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(VersionCheckTest, WithoutAServerNothingIsAskedAndOnlyTheMenuSaysSo)
{
    // The fresh ini has no versionServer value. A silent check stays quiet, and an asked check
    // shows one message.
    EXPECT_EQ(check(true), VersionCheck::Outcome::NoServer);
    EXPECT_TRUE(prompter->shown.isEmpty());
    EXPECT_EQ(check(false), VersionCheck::Outcome::NoServer);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.contains("cannot check for a new version"));
}

TEST_F(VersionCheckTest, ACheckAskedWhileTheSilentOneRunsTellsItsOutcome)
{
    VersionServer server("200 OK", versionFile(FIDDLECREST_VERSION));
    // The held request keeps the silent check pending until release().
    server.hold();
    useServer(server.address());
    VersionCheck checker;
    QSignalSpy finished(&checker, &VersionCheck::finished);

    checker.CheckNewVersion(true);
    // Waits until the silent check's request has reached the server.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount == 1; }, 10000));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the silent check shows no busy pointer";
    // An asked check joins the pending one and shows the wait cursor instead of sending a second
    // request.
    checker.CheckNewVersion(false);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    checker.CheckNewVersion(false);
    // Both asked checks are answered by that one request: one reply, one message and one finished
    // signal, and the cursor goes back to normal.
    server.release();

    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    EXPECT_EQ(finished.first().first().value<VersionCheck::Outcome>(), VersionCheck::Outcome::UpToDate);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.endsWith("You have the current version of Fiddlecrest."));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(server.requestCount, 1);
    EXPECT_EQ(finished.size(), 1);
}

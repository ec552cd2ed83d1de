/*
 * Exercises SingleInstance, which lets one running program claim a local socket and lets a later
 * start hand it a file path instead of running itself. Each test gets a fresh temporary folder
 * whose socket path both instances share; the first instance claims it and reports paths through
 * pathReceived. Senders run on another thread because sendPath blocks until answered, while the
 * claiming instance only serves it from this thread's event loop. serverName is checked separately
 * for what makes two starts share one socket.
 */
#include "platform/singleinstance.h"

#include "testpaths.h"
#include "eventwait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>

namespace {

// Fixture whose temporary folder, and with it the socket inside, goes away after each test.
struct Instances : ::testing::Test
{
    QTemporaryDir folder;
    QString socketPath() const { return folder.filePath(QStringLiteral("instance.socket")); }
};

// The sender blocks on its answer, so it runs on another thread while the
// running instance's event loop serves it.
bool sendFromAnotherThread(const QString &socketPath, const QString &path, bool &received,
                           QSignalSpy &spy)
{
    // The sender's instance is created and destroyed on the worker thread; the lambda captures by
    // reference, which holds because get() below waits for it before this function returns.
    auto sent = std::async(std::launch::async, [&] {
        SingleInstance second(socketPath);
        return second.sendPath(path, kEventWaitMs);
    });
    // Polling with a zero timeout while spy.wait(20) runs this thread's event loop in 20 ms slices
    // is what lets the first instance accept and answer; blocking in get() here would leave the
    // sender waiting out its whole timeout.
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        spy.wait(20);
    // Taken before get(); a signal that arrives only later is left for the caller's own wait.
    received = !spy.isEmpty();
    return sent.get();
}

} // namespace

TEST_F(Instances, SecondStartFindsTheFirst)
{
    SingleInstance first(socketPath());
    // Only one claim per socket path succeeds while its owner lives.
    ASSERT_TRUE(first.claim());
    SingleInstance second(socketPath());
    EXPECT_FALSE(second.claim());
}

TEST_F(Instances, SocketLeftByACrashedRunDoesNotBlockTheNextStart)
{
    // A plain file at the socket path stands for what a crashed run leaves behind; claim must get
    // past it.
    writeBytes(socketPath(), "left over");
    SingleInstance instance(socketPath());
    EXPECT_TRUE(instance.claim());
}

TEST_F(Instances, HandsAPathWithBlanksAndQuotesToTheRunningInstance)
{
    // Blanks, apostrophes and double quotes in the name must reach the running instance unchanged.
    const QString path = folder.filePath(QStringLiteral("O'Carolan's \"Farewell\".abc"));
    writeBytes(path, "X:1\r\n");
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.claim());
    QSignalSpy spy(&first, &SingleInstance::pathReceived);

    bool received = false;
    EXPECT_TRUE(sendFromAnotherThread(socketPath(), path, received, spy));
    // The path may arrive while the sender runs or only after it has returned, so a further wait
    // covers the late case.
    ASSERT_TRUE(received || spy.wait(kEventWaitMs));
    EXPECT_EQ(spy.first().first().toString(), path);
}

// A second start used to give up after a second and tell the user the file
// could not be opened, which the busy running instance then opened anyway.
TEST_F(Instances, ARunningInstanceBusyForSecondsStillTakesThePath)
{
    const QString path = folder.filePath(QStringLiteral("reels.abc"));
    writeBytes(path, "X:1\r\n");
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.claim());
    QSignalSpy spy(&first, &SingleInstance::pathReceived);

    const QString server = socketPath();
    auto sent = std::async(std::launch::async, [&server, &path] { return SingleInstance(server).sendPath(path); });
    // The running instance serves no event for two seconds.
    ASSERT_EQ(sent.wait_for(std::chrono::seconds(2)), std::future_status::timeout) << "the second start gave up";
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        spy.wait(20);
    EXPECT_TRUE(sent.get());
    // Exactly one signal: the slow answer neither loses the path nor delivers it twice.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.first().first().toString(), path);
}

TEST_F(Instances, RefusesWhatIsNotAnExistingRegularFile)
{
    SingleInstance first(socketPath());
    ASSERT_TRUE(first.claim());
    QSignalSpy spy(&first, &SingleInstance::pathReceived);

    // A missing file, a folder and the empty string: for each, sendPath returns false and
    // pathReceived stays silent.
    for (const QString &path : {folder.filePath(QStringLiteral("missing.abc")), folder.path(),
                                QString()}) {
        SCOPED_TRACE(path.toStdString());
        bool received = false;
        EXPECT_FALSE(sendFromAnotherThread(socketPath(), path, received, spy));
        EXPECT_FALSE(received);
    }
}

TEST_F(Instances, OneSocketForEachUserDisplayAndDataFolder)
{
    const QString data = folder.filePath(QStringLiteral("data/Fiddlecrest"));
    ASSERT_TRUE(QDir().mkpath(data));
    // "linked" is a symbolic link to the data folder, so "linked/Fiddlecrest" names the same
    // folder by another path.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("data")), folder.filePath(QStringLiteral("linked"))));
    const QString run = folder.path();
    const QString name = SingleInstance::serverName(run, 1000, QStringLiteral(":0"), data);
    const struct
    {
        const char *why;
        QString other;
        bool same;
    } cases[] = {
        {"the same start again", SingleInstance::serverName(run, 1000, QStringLiteral(":0"), data), true},
        {"the folder with a trailing slash", SingleInstance::serverName(run, 1000, QStringLiteral(":0"), data + u'/'),
         true},
        {"the folder through a link",
         SingleInstance::serverName(run, 1000, QStringLiteral(":0"), folder.filePath(QStringLiteral("linked/Fiddlecrest"))),
         true},
        {"another X display", SingleInstance::serverName(run, 1000, QStringLiteral(":1"), data), false},
        {"a Wayland display", SingleInstance::serverName(run, 1000, QStringLiteral("wayland-0"), data), false},
        {"another data folder",
         SingleInstance::serverName(run, 1000, QStringLiteral(":0"), folder.filePath(QStringLiteral("other"))), false},
        {"another user", SingleInstance::serverName(run, 1001, QStringLiteral(":0"), data), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Equal names mean one shared socket, so the same data folder however it is spelt must
        // match, and another user, display or folder must not.
        EXPECT_EQ(c.other == name, c.same);
    }
    EXPECT_TRUE(name.startsWith(run + QStringLiteral("/fiddlecrest-1000-")));
    EXPECT_TRUE(SingleInstance::serverName(folder.filePath(QStringLiteral("no-such-folder")), 1000,
                                           QStringLiteral(":0"), data)
                    .startsWith(QStringLiteral("fiddlecrest-1000-")))
        << "without a runtime folder the socket goes where the system puts sockets";
}

TEST_F(Instances, ALongDataFolderStillGivesAUsableSocket)
{
    // One path component of 200 characters; even so, both instances must meet on one socket that
    // can be claimed.
    const QString data = folder.filePath(QString(200, u'd') + QStringLiteral("/Fiddlecrest"));
    SingleInstance first(SingleInstance::serverName(folder.path(), 1000, QStringLiteral(":0"), data));
    ASSERT_TRUE(first.claim());
    SingleInstance second(SingleInstance::serverName(folder.path(), 1000, QStringLiteral(":0"), data));
    EXPECT_FALSE(second.claim());
}

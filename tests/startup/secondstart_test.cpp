/*
 * Runs the built program as separate processes to check its single-instance behaviour. A second
 * start with the same data folder passes its file to the first and exits with code 0, while a
 * start with another data folder runs beside it. The fixture gives both processes one temporary
 * HOME, a runtime folder for the sockets and a data folder already holding settings. Running
 * instances are counted by the socket files in the runtime folder. TearDown kills both processes
 * whether or not they were started.
 */
#include "app/inifile.h"

#include "testpaths.h"
#include "eventwait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The program itself, started offscreen for a user who has answered the
// start questions, with a runtime folder of its own for the socket.
class ProgramRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("run"));
        // The XDG base directory rules want a runtime folder that only its owner can read, write
        // and enter, so it is given those permissions alone.
        QFile::setPermissions(home.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        prepareDataFolder(QStringLiteral("data"));
    }

    // A data folder whose user has answered the start questions.
    void prepareDataFolder(const QString &dataHome)
    {
        QDir(home.path()).mkpath(dataHome + QStringLiteral("/Fiddlecrest"));
        IniFile ini(home.filePath(dataHome + QStringLiteral("/Fiddlecrest/fidcrest.ini")));
        // Storing lang and FichBak keeps the offscreen program from stopping at a modal question
        // that nothing here would answer.
        ini.writeValue(QStringLiteral("General"), QStringLiteral("lang"), QStringLiteral("English"));
        ini.writeValue(QStringLiteral("General"), QStringLiteral("FichBak"), QStringLiteral("1"));
    }

    void TearDown() override
    {
        // QProcess::kill does nothing to a process that never started or already ended, so both
        // are handled the same way.
        for (QProcess *process : {&first, &second}) {
            process->kill();
            process->waitForFinished();
        }
    }

    void startProgram(QProcess &process, const QStringList &arguments,
                      const QString &dataHome = QStringLiteral("data"))
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // HOME and the XDG folders point into the temporary home so settings and sockets stay
        // apart from the user's own; offscreen lets the program run with no display.
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(dataHome));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(programPath(), arguments);
    }

    // The sockets of the running instances.
    int socketCount() const
    {
        // QDir::System is needed because a socket is neither a file nor a folder to QDir's
        // filters; the pattern picks the program's sockets.
        return int(QDir(home.filePath(QStringLiteral("run")))
                       .entryList({QStringLiteral("fiddlecrest-*.socket")}, QDir::System)
                       .size());
    }

    QTemporaryDir home;
    QProcess first;
    QProcess second;
};

} // namespace

TEST_F(ProgramRuns, SecondStartHandsItsFileToTheRunningProgramAndEnds)
{
    const QString file = home.filePath(QStringLiteral("O'Carolan's Farewell.abc"));
    writeBytes(file, "X:1\r\nT:O'Carolan's Farewell\r\nK:D\r\nDFA|\r\n");
    startProgram(first, {});
    // Waiting for the socket makes sure the first instance is listening before the second starts;
    // otherwise the second could find no instance and run on its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return socketCount() == 1; }, kEventWaitMs));

    startProgram(second, {file});

    ASSERT_TRUE(second.waitForFinished(kEventWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Only an open makes the backup copy, and only the first program runs on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file + QStringLiteral(".BAK")); }, kEventWaitMs));
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(ProgramRuns, AStartWithAnotherDataFolderRunsOnItsOwn)
{
    const QString file = home.filePath(QStringLiteral("reel.abc"));
    writeBytes(file, "X:1\r\nT:Reel\r\nK:D\r\nDFA|\r\n");
    prepareDataFolder(QStringLiteral("other"));
    startProgram(first, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return socketCount() == 1; }, kEventWaitMs));

    startProgram(second, {file}, QStringLiteral("other"));

    // A second socket shows that the start with another data folder made its own instance instead
    // of handing its file over.
    EXPECT_TRUE(QTest::qWaitFor([&] { return socketCount() == 2; }, kEventWaitMs));
    EXPECT_EQ(second.state(), QProcess::Running);
    EXPECT_EQ(first.state(), QProcess::Running);
}

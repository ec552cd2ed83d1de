/*
 * Starts the built program twice as real processes, with HOME, the XDG data folder and the runtime
 * folder all inside one temporary folder, so the settings and the socket belong to this test only.
 * SetUp writes a settings file with a language and FichBak set to 1. The test waits for the first
 * program's socket, starts a second with a file argument, and expects the second to exit with 0.
 * Meanwhile the first program opens the file, which shows as its .BAK copy.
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

#include <unistd.h>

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
        // The runtime folder is made owner-only, the access the XDG rules require of a runtime
        // directory.
        QFile::setPermissions(home.filePath(QStringLiteral("run")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(home.path()).mkpath(QStringLiteral("data/Fiddlecrest"));
        IniFile ini(home.filePath(QStringLiteral("data/Fiddlecrest/fidcrest.ini")));
        ini.writeValue(QStringLiteral("General"), QStringLiteral("lang"), QStringLiteral("English"));
        ini.writeValue(QStringLiteral("General"), QStringLiteral("FichBak"), QStringLiteral("1"));
    }

    void TearDown() override
    {
        // Both processes are killed and reaped whatever happened in the test, so no program
        // outlives it.
        for (QProcess *process : {&first, &second}) {
            process->kill();
            process->waitForFinished();
        }
    }

    void startProgram(QProcess &process, const QStringList &arguments)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
        // The offscreen platform lets the program run without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(FIDDLECREST_PROGRAM), arguments);
    }

    QString socketPath() const
    {
        // The socket is expected in the runtime folder, with the user id in its name.
        return home.filePath(QStringLiteral("run/fiddlecrest-%1.socket").arg(getuid()));
    }

    QTemporaryDir home;
    QProcess first;
    QProcess second;
};

} // namespace

TEST_F(ProgramRuns, SecondStartHandsItsFileToTheRunningProgramAndEnds)
{
    // The file name has blanks and apostrophes, so the name must travel to the first program
    // intact.
    const QString file = home.filePath(QStringLiteral("O'Carolan's Farewell.abc"));
    writeBytes(file, "X:1\r\nT:O'Carolan's Farewell\r\nK:D\r\nDFA|\r\n");
    startProgram(first, {});
    // Waiting for the socket before the second start makes sure the second finds a running program
    // instead of becoming the first one itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(socketPath()); }, kEventWaitMs));

    startProgram(second, {file});

    ASSERT_TRUE(second.waitForFinished(kEventWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // Only an open makes the backup copy, and only the first program runs on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(file + QStringLiteral(".BAK")); }, kEventWaitMs));
    EXPECT_EQ(first.state(), QProcess::Running);
}

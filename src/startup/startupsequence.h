#pragma once

#include "platform/singleinstance.h"
#include "startup/startup.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class RecoveredTuneView;
class f_main;

// The start of a run (Main): the shared state, the language and first-start
// questions, one running instance per user, a tune left by a crash, the
// splash and the main window, then the files of the last run or the file
// named on the command line, the first tune, the tip of the day and the
// version check.
class StartUpSequence
{
public:
    // While the files of the last run reopen, the windows are painted
    // between two files at most this often.
    static constexpr int kPaintIntervalMs = 100;

    // arguments: the program's arguments after its name. instanceName: the
    // single-instance socket, and paintIntervalMs: how often the windows
    // paint while files reopen; tests give their own.
    explicit StartUpSequence(const QStringList &arguments,
                             const QString &instanceName = SingleInstance::serverNameFor(StartUp::dataFolder()),
                             int paintIntervalMs = kPaintIntervalMs);
    ~StartUpSequence();

    // Runs every step. The exit code when this process ends at once (another
    // instance runs, or there is no data folder); nothing when the run goes
    // on from the main window.
    std::optional<int> Main();

    f_main *mainWindow() const { return m_window.get(); }
    RecoveredTuneView *recoveredTuneView() const { return m_recoveredTune.get(); }

private:
    bool prepareSharedState();
    std::optional<int> keepToOneInstance();
    int handToRunningInstance();
    void showRecoveredTune();
    void showMainWindow();
    QString reopenLastRun();
    QString reopenFiles(const QStringList &paths);
    QString openCommandLineFile();
    QString openFile(const QString &path, bool isReopened);
    void selectFirstTune(const QString &lastFileKey);
    void receiveHandOff(const QString &path);
    void deliverPendingHandOffs();
    static void showTipsAndCheckVersion();

    QString m_commandLineFile;
    SingleInstance m_instance;
    std::unique_ptr<RecoveredTuneView> m_recoveredTune;
    std::unique_ptr<f_main> m_window;
    QStringList m_pendingHandOffs;
    bool m_takesHandOffs = false;
    int m_paintIntervalMs;
};

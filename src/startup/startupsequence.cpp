#include "startup/startupsequence.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/tipoftheday.h"
#include "app/versioncheck.h"
#include "app/waitcursor.h"
#include "library/selfirsttune.h"
#include "mainwindow/f_main.h"
#include "platform/numbers.h"
#include "search/restoretunelist.h"
#include "search/tunelistcontroller.h"
#include "startup/commandline.h"
#include "startup/f_splash.h"
#include "startup/recoveredtune.h"
#include "startup/recoveredtuneview.h"
#include "startup/startup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <utility>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString setting(const QString &section, const QString &key, const QString &defaultValue = {})
{
    return gIni->getValue(section, key, defaultValue);
}

// The truth values of [General]: a number counts as true when not zero;
// "True" is read as true too.
bool isOn(const QString &key, const QString &defaultValue)
{
    const QString value = setting(QStringLiteral("General"), key, defaultValue);
    return Val(value) != 0 || value.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
}

// A name given in a terminal is relative to its folder: the file node, the
// files to reopen and the running instance need the whole path.
QString absolutePath(const QString &path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

// Shut-down writes a whole number; anything else (the options window's
// reset marker "x") reopens nothing.
int filesToReopen()
{
    bool isNumber = false;
    const int count = setting(QStringLiteral("OpenFiles"), QStringLiteral("nbFiles"), QStringLiteral("0"))
                          .trimmed()
                          .toInt(&isNumber);
    return isNumber ? count : 0;
}

// The files of the last run that are still there.
QStringList pathsToReopen()
{
    QStringList paths;
    const int count = filesToReopen();
    for (int i = 1; i <= count; ++i) {
        const QString path = setting(QStringLiteral("OpenFiles"), QStringLiteral("OF%1").arg(i));
        if (QFileInfo(path).isFile())
            paths.append(path);
    }
    return paths;
}

// Captioned with the program's name.
void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

void warnCannotOpen(const QString &path)
{
    warn(QStringLiteral("Command line arguments = ") + path + kCrLf + QStringLiteral("----------") + kCrLf
         + QStringLiteral("Can't open this file. Open it manually."));
}

// Lets windows paint; the user's input waits.
void runPendingEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Lets windows paint between files being opened, at most once an interval:
// repainting the growing tree after each of thousands of small files would
// slow the opening down.
class PaintBreaks
{
public:
    explicit PaintBreaks(int intervalMs) : m_intervalMs(intervalMs) {}

    void takeWhenDue()
    {
        if (m_sinceBreak.isValid() && m_sinceBreak.elapsed() < m_intervalMs)
            return;
        runPendingEvents();
        m_sinceBreak.start();
    }

private:
    int m_intervalMs;
    QElapsedTimer m_sinceBreak;   // invalid: the first break is taken at once
};

} // namespace

StartUpSequence::StartUpSequence(const QStringList &arguments, const QString &instanceName, int paintIntervalMs)
    : m_commandLineFile(absolutePath(commandLinePath(arguments)))
    , m_instance(instanceName)
    , m_paintIntervalMs(paintIntervalMs)
{
    QObject::connect(&m_instance, &SingleInstance::pathReceived, &m_instance,
                     [this](const QString &path) { receiveHandOff(path); });
}

StartUpSequence::~StartUpSequence() = default;

std::optional<int> StartUpSequence::Main()
{
    if (!prepareSharedState())
        return 1;
    StartUp::settleLanguage();
    StartUp::buildNewTuneTemplate();
    StartUp::askFirstStart();
    if (const std::optional<int> exitCode = keepToOneInstance())
        return exitCode;
    showRecoveredTune();
    showMainWindow();
    const QString lastFileKey = m_commandLineFile.isEmpty() ? reopenLastRun() : openCommandLineFile();
    selectFirstTune(lastFileKey);
    deliverPendingHandOffs();
    showTipsAndCheckVersion();
    return std::nullopt;
}

bool StartUpSequence::prepareSharedState()
{
    QString failure;
    if (!StartUp::prepareDataFolder(&failure)) {
        Prompter::instance().errorReport(QStringLiteral("MAIN"), failure);
        return false;
    }
    StartUp::createSettings();
    StartUp::readLanguage();
    return true;
}

std::optional<int> StartUpSequence::keepToOneInstance()
{
    if (m_instance.claim())
        return std::nullopt;
    if (!m_commandLineFile.isEmpty())
        return handToRunningInstance();
    warn(GetLangString("Msg", "<prevInstance>"));
    return 0;
}

// The running instance opens the file; it refuses a path that is not an
// existing file, and then this one says so before it ends.
int StartUpSequence::handToRunningInstance()
{
    if (!m_instance.sendPath(m_commandLineFile))
        warnCannotOpen(m_commandLineFile);
    return 0;
}

void StartUpSequence::showRecoveredTune()
{
    const std::optional<RecoveredTune> tune = takeRecoveredTune(QDateTime::currentDateTime());
    if (!tune)
        return;
    m_recoveredTune = std::make_unique<RecoveredTuneView>(tune->text);
    m_recoveredTune->show();
    Prompter::instance().message(GetLangString("Msg", "<recovTune1>") + kCrLf + GetLangString("Msg", "<recovTune2>")
                                     + kCrLf + kCrLf + QDir::toNativeSeparators(tune->keptAt),
                                 Prompter::Buttons::Ok, Prompter::Icon::Information,
                                 GetLangString("Msg", "<recov>"));
}

void StartUpSequence::showMainWindow()
{
    runPendingEvents();
    auto splash = std::make_unique<f_splash>();
    splash->show();
    runPendingEvents();
    m_window = std::make_unique<f_main>(splash.get());
    m_window->show();
    m_window->chk_cyril->setChecked(gLangue == u"Russian");
}

QString StartUpSequence::reopenLastRun()
{
    if (setting(QStringLiteral("OpenFiles"), QStringLiteral("Rouvrir"), QStringLiteral("1")) != u"1")
        return {};
    const QString lastFileKey = reopenFiles(pathsToReopen());
    RestoreTuneList(m_window->library(), *m_window->lst_set);
    return lastFileKey;
}

// Thousands of files take seconds: the window is painted from the start and
// its progress band counts the files, under the busy pointer.
QString StartUpSequence::reopenFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    const WaitCursor hourglass;
    PaintBreaks paintBreaks(m_paintIntervalMs);
    m_window->startFileSeries(int(paths.size()));
    QString lastFileKey;
    for (int i = 0; i < paths.size(); ++i) {
        m_window->showFileOfSeries(i + 1, paths.at(i));
        paintBreaks.takeWhenDue();
        lastFileKey = openFile(paths.at(i), true);
        m_window->ShowDoublonsX(lastFileKey, false);
    }
    m_window->endFileSeries();
    return lastFileKey;
}

QString StartUpSequence::openCommandLineFile()
{
    if (!QFileInfo(m_commandLineFile).isFile()) {
        warnCannotOpen(m_commandLineFile);
        return {};
    }
    const QString key = openFile(m_commandLineFile, false);
    if (!key.isEmpty()) {
        m_window->SimulerNodeClick(key);
        m_window->ShowDoublonsX(key, false);
    }
    return key;
}

// The user met the alias question when first opening each file of the last
// run: reopening them asks nothing.
QString StartUpSequence::openFile(const QString &path, bool isReopened)
{
    return m_window->FichierOuvrir(path, false, isReopened, !QFileInfo(path).isWritable());
}

void StartUpSequence::selectFirstTune(const QString &lastFileKey)
{
    if (isOn(QStringLiteral("selFirstTune"), QStringLiteral("0")))
        SelFirstTune(*m_window, lastFileKey);
}

// Paths handed over while the window was being built or filled wait until
// it holds the last run's files.
void StartUpSequence::receiveHandOff(const QString &path)
{
    if (m_takesHandOffs)
        m_window->ReceiveHandOff(path);
    else
        m_pendingHandOffs.append(path);
}

void StartUpSequence::deliverPendingHandOffs()
{
    m_takesHandOffs = true;
    for (const QString &path : std::exchange(m_pendingHandOffs, {}))
        m_window->ReceiveHandOff(path);
}

void StartUpSequence::showTipsAndCheckVersion()
{
    if (isOn(QStringLiteral("showTips"), QStringLiteral("1"))) {
        runPendingEvents();
        ShowTipOfTheDay();
    }
    if (isOn(QStringLiteral("checkNewVersion"), QStringLiteral("1"))) {
        runPendingEvents();
        CheckNewVersion(true);
    }
}

/*
 * Snapshots the variables of app/general.h once, through a tuple of references, and writes that
 * snapshot back before each test. Along with it, the help language, the Qt texts, the prompter and
 * the URL opener are set afresh. The SharedStateReset constructor takes the snapshot when the
 * listener is built, before any test has run.
 */
#include "sharedstate.h"

#include "app/general.h"
#include "app/helptopics.h"
#include "app/qttexts.h"
#include "platform/urlopener.h"
#include "scriptedprompter.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <tuple>

namespace {

// Every variable of app/general.h but the constant quote.
auto general()
{
    return std::tie(gIni, gLangue, gDirUser, gCreatorLine, gNewTuneTmpl, gTempoDef, gLastExportDir,
                    gToolAbcm2ps, gToolAbc2midi, gToolAbc2abc, gToolMidi2abc, gCmdAbcm2ps, gCmdAbc2midi,
                    gCmdAbc2abc, gCmdMidi2abc, gFmtFile, gOptTabs, gLocAbcm2ps, gBlankScore, gTuneClipboard,
                    gTuneDragBuffer, gEditEventsOn, gColoringOn, gSelChangeOn, gDragReady, gFlagFiltre,
                    gToolsOpen, gMidiOutEdit, gMidiOutDrone, gKTuneCur, gKFileCur);
}

const auto &generalAtStart()
{
    // The static copy is made on the first call only, so it keeps the values of that moment;
    // std::apply turns the tuple of references into a tuple of values.
    static const auto values = std::apply([](const auto &...value) { return std::make_tuple(value...); },
                                          general());
    return values;
}

// After QCoreApplication::exit every event loop (QDialog::exec,
// QSignalSpy::wait) returns at once, until the application's own loop has
// run again.
bool applicationHasQuit()
{
    QEventLoop probe;
    // exit(0) makes exec() return 0 when the loop really runs; any other result means the loop
    // ended without running the timer.
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    return probe.exec() != 0;
}

void undoApplicationQuit()
{
    if (!applicationHasQuit())
        return;
    // Queues a quit and runs the application's own loop, which handles it and returns, so later
    // event loops run normally again.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    QCoreApplication::exec();
}

} // namespace

void resetSharedState()
{
    // Assigning the value tuple to the reference tuple writes every variable back at once.
    general() = generalAtStart();
    setHelpLanguage({});
    useQtTextsFor({});
    ScriptedPrompter::install();
    setUrlOpener([](const QUrl &) { return false; });
    undoApplicationQuit();
}

SharedStateReset::SharedStateReset()
{
    generalAtStart();
}

void SharedStateReset::OnTestStart(const ::testing::TestInfo &)
{
    resetSharedState();
}

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A test that quits the application (closing the main window does) would
// leave every later event loop, a modal dialog's or a signal wait's, ending
// at once: the application's own loop, run once, clears that.
class ClearQuitAfterEachTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (!hasQuit())
            return;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }

    static bool hasQuit()
    {
        QEventLoop probe;
        bool ran = false;
        QTimer::singleShot(0, &probe, [&] {
            ran = true;
            probe.quit();
        });
        probe.exec();
        return !ran;
    }
};

} // namespace

// Every test program runs offscreen with its own empty home and data folders,
// so no test reads or writes the user's settings, and without a sound device.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    qputenv("FIDDLECREST_AUDIO", "null");

    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearQuitAfterEachTest);
    return RUN_ALL_TESTS();
}

/*
 * Checks that RegisterExtAbc makes a program the desktop's handler for ABC files. DesktopHome
 * points HOME and the XDG variables at a temporary folder and restores them on destruction. The
 * first test registers a shell script, confirms the default with xdg-mime, and opens a tune with
 * gio. It then checks that the script received the tune's path as its only argument. The second
 * test checks that registering again replaces the command in the desktop entry.
 */
#include "options/fileassociation.h"

#include "eventwait.h"
#include "testpaths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// HOME and the XDG folders in a temporary folder for the test's life.
class DesktopHome
{
public:
    DesktopHome()
    {
        // Records each variable's value and whether it was set before any change, for the
        // destructor.
        for (const char *name : kVariables)
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_home.path() + u"/.local/share"_s).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + u"/.config"_s).toUtf8());
        qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
        // XDG_CURRENT_DESKTOP is removed, so the lookup does not depend on the desktop running the
        // tests.
        qunsetenv("XDG_CURRENT_DESKTOP");
    }
    ~DesktopHome()
    {
        for (const Saved &saved : m_saved) {
            // Variables that were unset at the start are unset again rather than restored as empty
            // values.
            if (saved.isSet)
                qputenv(saved.name, saved.value);
            else
                qunsetenv(saved.name);
        }
    }
    QString path(const QString &relative) const { return m_home.filePath(relative); }

private:
    static constexpr const char *kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS",
                                                 "XDG_CURRENT_DESKTOP"};
    struct Saved
    {
        const char *name;
        QByteArray value;
        bool isSet;
    };
    QTemporaryDir m_home;
    QList<Saved> m_saved;
};

QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 seconds, then returns standard output with surrounding whitespace trimmed.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

} // namespace

TEST(FileAssociation, OpeningAnAbcFileStartsTheProgramWithItsPathAlone)
{
    DesktopHome home;
    // Stands in for the program: writes each argument it gets on a line.
    const QString program = home.path(u"bin dir/fidcrest \"x\" $1"_s);
    const QString received = home.path(u"received.txt"_s);
    // The script writes to a .part file and renames it, so received.txt only appears once it is
    // complete and the wait below cannot see half a file.
    writeExecutable(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + received.toUtf8()
                                 + ".part\" && mv \"" + received.toUtf8() + ".part\" \"" + received.toUtf8() + "\"\n");
    const Status registered = RegisterExtAbc(program);
    ASSERT_TRUE(registered) << registered.error().toStdString();
    EXPECT_EQ(output(u"xdg-mime"_s, {u"query"_s, u"default"_s, u"text/vnd.abc"_s}), u"fiddlecrest.desktop"_s);

    const QString tune = home.path(u"Sets/O'Neill's reels & jigs.abc"_s);
    writeBytes(tune, "X:1\nT:Reel\nK:D\n");
    // gio starts the handler without waiting for it, hence the timed wait for the file.
    QProcess::execute(u"gio"_s, {u"open"_s, tune});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), kEventWaitMs);
    ASSERT_TRUE(QFile::exists(received)) << "the program was not started";
    // Exactly one line must arrive: the path, with its apostrophe, space and ampersand intact.
    EXPECT_EQ(readBytes(received), tune.toUtf8() + '\n');
}

TEST(FileAssociation, RegisteringAgainReplacesTheOldCommand)
{
    DesktopHome home;
    ASSERT_TRUE(RegisterExtAbc(u"/old/place/fiddlecrest"_s));
    ASSERT_TRUE(RegisterExtAbc(u"/new/place/fiddlecrest"_s));
    const QByteArray entry = readBytes(home.path(u".local/share/applications/fiddlecrest.desktop"_s));
    // The entry must hold the quoted new path followed by %f, and no trace of the old path.
    EXPECT_TRUE(entry.contains("Exec=\"/new/place/fiddlecrest\" %f\n")) << entry.constData();
    EXPECT_FALSE(entry.contains("/old/place"));
}

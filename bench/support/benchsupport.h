// Helpers the benchmark programs share: timing and a prompter without windows.
#pragma once

#include "app/prompter.h"
#include "library/filesaving.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>

class IniFile;
class QWidget;
class f_main;

// The shared ABC collections: FIDDLECREST_CORPUS when set, else the corpus
// beside the project.
QString corpusPath(const QString &relativePath);
// False, after saying on stderr where the corpus was looked for and that
// FIDDLECREST_CORPUS names it, when it is absent.
bool corpusFound();

// The fourteen files of the Nottingham collection, ten times over: 10,000
// tunes in one text.
QByteArray nottinghamTenTimes();
// False also when there is nothing to write.
bool writeFile(const QString &path, const QByteArray &bytes);

// Windows are drawn offscreen unless QT_QPA_PLATFORM names a platform;
// called before the application is made.
void useOffscreenUnlessSet();

// The median, in milliseconds, of `runs` timed calls of `run`.
double medianMs(const std::function<void()> &run, int runs);

// The calling thread's processor time, in milliseconds.
double threadCpuMs();

// Wall time and the main thread's processor time, in milliseconds; the load
// of a shared machine stretches the second less.
struct RunTimes
{
    double wallMs = 0;
    double cpuMs = 0;
};
// The median times of `timed` alone over `runs` runs; `before` prepares
// each run.
RunTimes medianRunTimes(const std::function<void()> &before, const std::function<void()> &timed, int runs);

// One open of the file into a library of its own, as the main window opens
// it; milliseconds of the open alone, without making or freeing the library,
// or -1 when nothing was opened.
double openIntoFreshLibrary(const QString &path, const QString &trashPath);

// Questions and warnings are answered without a window.
class SilentPrompter : public Prompter
{
public:
    Answer message(const QString &, Buttons, Icon, const QString &) override;
    std::optional<QString> input(const QString &, const QString &, const QString &) override;
};

// Edits are taken as saved without touching a file.
class NoSaving : public FileSaving
{
public:
    void SetFlagModifFile(const QString &) override {}
    bool FichierEnregistrer(const QString &) override { return true; }
};

// Shows the window and waits until it is on screen; says so on stderr
// when it never is.
bool showWindow(QWidget &window);
// Lets the window settle for `settleMs`, then saves a picture of it; says so
// on stderr when the picture could not be written.
bool savePicture(QWidget &window, const QString &path, int settleMs);

// A new user's temporary home. Made before the QApplication, which reads
// HOME and XDG_DATA_HOME.
class NewUserHome
{
public:
    NewUserHome();
    ~NewUserHome();

    QString path() const { return m_home.path(); }
    QString filePath(const QString &name) const { return m_home.filePath(name); }
    // Makes the user's data folder with its settings file and points
    // gDirUser, gIni and gLangue at them.
    void setUpUser(const QString &language = QStringLiteral("English"));
    // A copy of the file in the home, so that the backup made on opening
    // lands there; empty when it could not be copied.
    QString copyOf(const QString &file) const;

private:
    QTemporaryDir m_home;
    std::unique_ptr<IniFile> m_ini;
};

// Opens the text as a file of the window, selects its first tune and starts
// editing it, as the user would; false, said on stderr, when that fails.
bool editInWindow(f_main &window, const QString &path, const QString &text);

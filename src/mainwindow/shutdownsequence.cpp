/*
 * Runs the main window's shut-down in two phases. First it asks every question that can stop it,
 * each in turn, and returns false at the first refusal. Then it drops the edit and writes what the
 * next start reads into the settings file. Last it removes the cache. All methods work on the
 * library, settings file, host and prompter given at construction. The writes run in a set order
 * because the tune list must be written after the trash is trimmed. The reset marker must be read
 * before the open-file list overwrites it.
 */
#include "mainwindow/shutdownsequence.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/programversion.h"
#include "app/prompter.h"
#include "library/filecloser.h"
#include "library/filenodes.h"
#include "library/library.h"
#include "mainwindow/shutdownhost.h"
#include "mainwindow/trashtrim.h"
#include "search/savedtunelist.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
const QString kOperation = QStringLiteral("MAIN-Unload");
const QString kOpenFiles = QStringLiteral("OpenFiles");
const QString kWindow = QStringLiteral("Window");
const QString kEditeur = QStringLiteral("Editeur");
const QString kGeneral = QStringLiteral("General");

// Looks up a message text in the "Msg" section of the current language.
QString msg(const QString &key)
{
    return GetLangString(QStringLiteral("Msg"), key);
}

QString number(int value)
{
    return QString::number(value);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

ShutdownSequence::ShutdownSequence(Library &library, IniFile &settings, ShutdownHost &host,
                                   Prompter &prompter, QString dataFolder)
    : m_library(library), m_settings(settings), m_host(host), m_prompter(prompter),
      m_dataFolder(std::move(dataFolder))
{
}

bool ShutdownSequence::Form_Unload()
{
    // Handles the events already posted before any state is read, so the host's answers reflect
    // everything queued up to this point.
    QCoreApplication::sendPostedEvents();
    // The "x" marker is read before writeOpenFiles replaces nbFiles with a count, which erases it.
    // While the marker is set, the recent-file and open-file lists are written empty.
    const bool reset = m_settings.getValue(kOpenFiles, QStringLiteral("nbFiles")) == u"x";
    // Short-circuit order: each question is asked only after every earlier one has passed, and the
    // first false return leaves everything untouched.
    if (!m_host.mayDropWindowWork() || !confirmDroppingEdit() || !confirmDroppingTuneClipboard()
        || !saveModifiedFiles())
        return false;
    // Only once no question can stop the shut-down: a Cancel keeps the edit
    // going with its text and its recovery file.
    if (m_host.isEditing())
        m_host.dropEdit();
    // From here on nothing returns false. Each step runs even if an earlier one failed to write.
    m_host.releasePlayback();
    m_host.savePersonalNotes();
    writeRecentFiles(reset);
    writeOpenFiles(reset);
    writeGeometry();
    writeControls();
    trimAndSaveTrash();
    writeTuneList();
    writeRunValues();
    removeWorkingFiles();
    // The session's open-file folder is stored empty, so it is not carried into the next run.
    write(kGeneral, QStringLiteral("dirSessionOpenFile"), {});
    return true;
}

bool ShutdownSequence::confirmDroppingEdit()
{
    return !m_host.isEditing() || confirmQuitting(QStringLiteral("<editCur>"));
}

bool ShutdownSequence::confirmDroppingTuneClipboard()
{
    return gTuneClipboard.isEmpty() || confirmQuitting(QStringLiteral("<clipNotSaved>"));
}

// What would be lost, then "quit all the same?": true on Yes.
bool ShutdownSequence::confirmQuitting(const QString &lossKey)
{
    // The loss message, a blank line, then the "quit all the same?" question; only Yes counts as
    // consent.
    return m_prompter.message(msg(lossKey) + kCrLf + kCrLf + msg(QStringLiteral("<quitConfirm>")),
                              Prompter::Buttons::YesNo, Prompter::Icon::Warning)
           == Prompter::Answer::Yes;
}

bool ShutdownSequence::saveModifiedFiles()
{
    // Files are asked about in store order, and the first one whose question stops the shut-down
    // ends the loop, so later modified files are not asked about.
    for (const LibraryNode *file : openFileNodes(m_library.store())) {
        if (file->isModifiedFile() && !askToSave(file->key, file->text))
            return false;
    }
    return true;
}

// False when the shut-down stops: Cancel, or a Yes that wrote nothing.
bool ShutdownSequence::askToSave(const QString &fileKey, const QString &caption)
{
    const Prompter::Answer answer =
        m_prompter.message(saveModifiedQuestion(caption), Prompter::Buttons::YesNoCancel, Prompter::Icon::Question);
    // No leaves the file unsaved but lets the shut-down go on; Cancel, or any answer other than
    // Yes, stops it.
    if (answer == Prompter::Answer::No)
        return true;
    if (answer != Prompter::Answer::Yes)
        return false;
    const Status saved = m_host.saveModifiedFile(fileKey);
    // A failure that carries no error text, such as a Save As the user cancelled, stops the
    // shut-down without a report.
    if (!saved && !saved.error().isEmpty())
        m_prompter.errorReport(kOperation, saved.error() + kCrLf + kCrLf + msg(QStringLiteral("<quitStopped>")));
    return saved.ok();
}

void ShutdownSequence::writeRecentFiles(bool reset)
{
    const QStringList recent = m_host.recentFiles();
    // Always writes exactly four keys, R0 to R3. value(i) gives an empty text past the end of a
    // shorter list, so unused slots are cleared.
    for (int i = 0; i < 4; ++i)
        write(QStringLiteral("Recents"), QStringLiteral("R") + number(i), reset ? QString() : recent.value(i));
}

// Only files saved at least once come back, numbered without gaps; entries
// of earlier runs beyond nbFiles stay unread. One write, so that a failed
// one leaves the earlier list whole, never some of its paths replaced.
void ShutdownSequence::writeOpenFiles(bool reset)
{
    QList<std::pair<QString, QString>> keys;
    // Reopening is on unless Rouvrir is stored as something other than "1".
    const bool reopen = m_settings.getValue(kOpenFiles, QStringLiteral("Rouvrir"), QStringLiteral("1")) == u"1";
    if (reopen && !reset) {
        for (const LibraryNode *file : openFileNodes(m_library.store())) {
            // Files never saved (tag "<new>" or empty) are left out. For example, open files
            // tagged a, <new>, b give OF1=a, OF2=b and nbFiles=2.
            if (file->tag != u"<new>" && !file->tag.isEmpty())
                keys.append({QStringLiteral("OF") + number(int(keys.size()) + 1), file->tag});
        }
    }
    // nbFiles is appended last and always written. With reopening off or the reset marker set, the
    // list is just nbFiles=0.
    keys.append({QStringLiteral("nbFiles"), number(int(keys.size()))});
    m_settings.writeValues(kOpenFiles, keys);
}

void ShutdownSequence::writeGeometry()
{
    const ShutdownHost::Geometry geometry = m_host.geometry();
    const bool normal = geometry.state == ShutdownHost::WindowState::Normal;
    const bool minimised = geometry.state == ShutdownHost::WindowState::Minimised;
    // Only "2" (maximised) or "0" is stored, so a minimised window comes back unmaximised.
    write(kWindow, QStringLiteral("WindowState"),
          geometry.state == ShutdownHost::WindowState::Maximised ? QStringLiteral("2") : QStringLiteral("0"));
    // Only a normal window stores its rectangle; maximised and minimised windows store empty
    // texts, so the next start falls back to its own defaults.
    write(kWindow, QStringLiteral("Top"), normal ? number(geometry.normal.top()) : QString());
    write(kWindow, QStringLiteral("Left"), normal ? number(geometry.normal.left()) : QString());
    write(kWindow, QStringLiteral("Width"), normal ? number(geometry.normal.width()) : QString());
    write(kWindow, QStringLiteral("Height"), normal ? number(geometry.normal.height()) : QString());
    // Panel positions are cleared only for a minimised window, matching storedSplitters.
    write(kWindow, QStringLiteral("PanelX"), minimised ? QString() : number(geometry.panelX));
    write(kWindow, QStringLiteral("PanelYD"), minimised ? QString() : number(geometry.panelYD));
    write(kWindow, QStringLiteral("PanelYG"), minimised ? QString() : number(geometry.panelYG));
}

void ShutdownSequence::writeControls()
{
    const ShutdownHost::Controls controls = m_host.controls();
    write(kEditeur, QStringLiteral("Zoom"), number(controls.zoom));
    write(kEditeur, QStringLiteral("ScrollHScore"), number(controls.scrollH));
    write(kEditeur, QStringLiteral("SeeKbd"), flag(controls.seeKeyboard));
}

void ShutdownSequence::trimAndSaveTrash()
{
    // When nothing was removed, the trash file on disk is already current and is not rewritten.
    if (trimTrash(m_library, trashMaximum(m_settings)) == 0)
        return;
    const Status saved = m_host.saveTrash();
    // A failed save is reported and the shut-down continues; the earlier trash file stays as it
    // was.
    if (!saved)
        m_prompter.errorReport(kOperation, saved.error() + kCrLf + kCrLf + msg(QStringLiteral("<trashKept>")));
}

// Written after the trash is trimmed, so the places are those of the tree
// the next start rebuilds.
void ShutdownSequence::writeTuneList()
{
    write(QStringLiteral("TempList"), QStringLiteral("contents"),
          encodeSavedTunes(savedTunesOf(m_library, m_host.tuneListKeys())));
}

void ShutdownSequence::writeRunValues()
{
    const ShutdownHost::Controls controls = m_host.controls();
    write(kGeneral, QStringLiteral("Version"), programVersionText());
    write(kGeneral, QStringLiteral("dronePitch"), flag(controls.dronePitch));
    // A negative tablature index is stored as 0.
    write(kEditeur, QStringLiteral("tablaturesIndex"), number(std::max(controls.tablatureIndex, 0)));
}

// Only the cache is the program's: other files of the data folder, whatever
// their names, are the user's. Downloads have folders of their own in it.
void ShutdownSequence::removeWorkingFiles()
{
    // Hidden and system entries are included so the cache is emptied completely. The iterator is
    // not recursive: it lists only the cache's top level, and subfolders are removed whole below.
    QDirIterator entries(QDir(m_dataFolder).filePath(QStringLiteral("user/cache")),
                         QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // A symbolic link to a folder goes to QFile::remove, which deletes the link itself and not
        // the folder it points to.
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

// The result of writeValue is not checked, so a failed key write does not stop the sequence.
void ShutdownSequence::write(const QString &section, const QString &key, const QString &value)
{
    m_settings.writeValue(section, key, value);
}

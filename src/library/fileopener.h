#pragma once

#include "core/result.h"
#include "library/diskstamp.h"
#include "platform/textcodec.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A file read and normalised, ready to become a file node.
struct PreparedFile
{
    QString path;
    QString text;                                 // normalised, CR LF line ends
    TextEncoding encoding = TextEncoding::Utf8;   // saving writes the file back in it
    DiskStamp stamp;                              // what the file held when read
    bool isTrash = false;                         // its tunes go into the trash node
    bool skipAliasQuestion = false;
    bool readOnly = false;
};

// What opening needs of the library; the main window wires it to the tree.
class OpenTarget
{
public:
    struct OpenFile
    {
        QString key;
        QString path;
    };

    virtual ~OpenTarget() = default;
    // Every open file that has a path: the trash and files never saved are
    // left out.
    virtual QList<OpenFile> openFiles() const = 0;
    // Builds the file's nodes and returns the key of its file node. The
    // target shows nothing itself: the opener reports a failure.
    virtual Result<QString> addFile(const PreparedFile &file) = 0;
    // Puts the path first in the recent-files menu.
    virtual void addRecentFile(const QString &path) = 0;
};

// The progress panel of the main window.
class OpenProgress
{
public:
    virtual ~OpenProgress() = default;
    // Shows the panel with a fixed caption and lets it repaint, admitting no
    // user input.
    virtual void showCaption(const QString &caption) = 0;
    virtual void setProgress(int value, int maximum) = 0;
    virtual void hide() = 0;
};

struct OpenOptions
{
    bool isTrash = false;            // the trash file read at start-up into the trash node
    bool skipAliasQuestion = false;
    bool readOnly = false;
};

// The one door through which a file on disk enters the library: the
// already-open check, the .BAK copy, reading, normalising, adding. Only a
// regular file is read: a folder, a device or a pipe is refused with a
// message, whichever way it came.
class FileOpener
{
public:
    // The progress panel may be null.
    explicit FileOpener(OpenTarget &target, OpenProgress *progress = nullptr);

    // Opens one file as a command of its own: a .BAK copy that could not be
    // written is reported at once. Returns the file node's key, or empty.
    QString FichierOuvrir(const QString &fich, bool isPoubelle, bool shuntAskAlias, bool isReadOnly);

    // Opens one file of a command that may open several. Returns the key of
    // its file node (that of the open file when the same file is open
    // already), or empty when nothing was opened and the user has been told
    // why. A .BAK copy that could not be written does not stop the open; it
    // waits for reportFailedBackups. The trash file opened as an ordinary
    // file is read-only, so its edits never fight the program's own writes.
    QString openFile(const QString &path, const OpenOptions &options);

    // One message naming every .BAK copy that could not be written since the
    // last report; none when every copy was written.
    void reportFailedBackups();

private:
    QString openFileKey(const QString &path) const;
    QString identityOfOpenFile(const QString &path) const;
    bool wantsBackup(const OpenOptions &options) const;
    Status writeBackup(const QString &path);
    Result<PreparedFile> prepare(const QString &path, const OpenOptions &options);
    void showCaption(const QString &caption);

    OpenTarget &m_target;
    OpenProgress *m_progress;
    QStringList m_failedBackups;
    mutable QHash<QString, QString> m_openFileIdentities;   // by path
};

// True when both paths name one file by pathIdentity, the rule that Save As
// and the recent files follow too.
bool isSameFile(const QString &path, const QString &otherPath);

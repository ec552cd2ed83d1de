#pragma once

#include "core/result.h"

#include <QList>
#include <QString>

class FileOpener;
class FileSaver;
class Library;
class TuneChangeListener;
class TuneCommandsView;

// An open file a trash tune can be restored into, as the trash panel's
// list lst_fichOuverts shows it: two files of the same name are two targets.
struct RestoreTarget
{
    QString caption;
    QString fileKey;
};

// The options of the trash panel when its restore button is pressed.
struct RestoreChoice
{
    bool toOrigin = false;      // opt_Rest(0)
    bool elsewhere = false;     // opt_Rest(1)
    QString elsewhereFile;      // the key kept in the chosen lst_fichOuverts item
};

// Deleting tunes into the trash or for good, and restoring, deleting and
// emptying the trash. The trash file is rewritten after every change of
// the trash. A tune leaves its file only once its copy is in the trash
// file, so a failed write never loses it.
class TuneTrash
{
public:
    TuneTrash(Library &library, FileSaver &saver, TuneCommandsView &view, TuneChangeListener &changes);

    // Deletes tune kTune of an open file, asking first with flagConfirm,
    // into the trash with sendToTrash, else for good. True when deleted;
    // false on No and on a failure, which is reported.
    bool DelTune(const QString &kTune, bool flagConfirm, bool sendToTrash);
    // Index 0 sends the current tune to the trash, 1 erases it.
    void mnu_delTune_Click(int index);

    // Appends trash tune kT, without its marks, to file targetFile, selects
    // it and takes it out of the trash. Returns its new key; empty when
    // nothing was restored (a failure is reported).
    QString restoreTo(const QString &kT, const QString &targetFile);
    // The same into the file the tune came from, opened first when it is
    // not open; nothing when that file does not exist or cannot be opened.
    QString restoreToOrigin(const QString &kT, FileOpener &opener);
    // The restore button: elsewhere wins over the origin; with neither, or
    // elsewhere without a chosen file, nothing is restored.
    QString bt_Rest_Click(const QString &kT, const RestoreChoice &choice, FileOpener &opener);
    // Removes trash tune kT for good. False when the trash file could not
    // be written, which is reported.
    bool deleteForGood(const QString &kT);
    // Asks, then removes every tune of the trash. True when emptied.
    bool emptyTrash();

    // The path of the trash tune's origin mark: the file it came from, or
    // "<new>"; empty when the tune has no origin mark.
    static QString originPath(const Library &library, const QString &kT);
    // The open files after the trash, in tree order.
    static QList<RestoreTarget> restoreTargets(const Library &library);

private:
    bool confirmDelete(const QString &kTune, const QString &kFile, bool sendToTrash) const;
    Result<QString> copyIntoTrash(const QString &kTune);
    Status saveTrash();
    void reportTrashWrite(const QString &operation, const Status &saved);
    void removeTune(const QString &kTune);

    Library &m_library;
    FileSaver &m_saver;
    TuneCommandsView &m_view;
    TuneChangeListener &m_changes;
};

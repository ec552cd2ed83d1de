#pragma once

#include "app/prompter.h"
#include "core/result.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

class Library;
class RecentFiles;
class SaveDialog;
struct SaveChoice;

// Writes open files from the library to disk: the file format of the
// program, Save, Save As (line end chosen by the dialog's filter) and Save
// all. A file is written whole through a temporary file, in the encoding it
// was read in; a failed write leaves the old file and the file's modified
// state as they were. Writing over a file's own path asks first when another
// program has changed the file since it was read or last written.
class FileSaver : public QObject
{
    Q_OBJECT

public:
    enum Command { Save = 0, SaveAs = 1 };

    FileSaver(Library &library, SaveDialog &dialog, RecentFiles &recents, QObject *parent = nullptr);

    // The trash file in the per-user data folder.
    static QString trashFilePath();

    // Writes file kFile to fichname; crlf "cr" or "lf" ends its lines so,
    // anything else with CR LF; the last line end is always CR LF. Changes
    // nothing in the tree. True when written; false when the text holds a
    // character the file's encoding cannot hold and the user declined UTF-8.
    Result<bool> FichierSaveFromKey(const QString &kFile, const QString &fichname, const QString &crlf);
    // Save (index 0) or Save As (1) of one file; a never-saved or read-only
    // file always takes Save As, the trash a copy to a chosen path. True only when the
    // file was written; failures have been reported.
    bool FichierEnregistrer(const QString &kFile, int index);
    // The Save command on the current file gKFileCur; true when it was written.
    bool mnu_save_Click(int index);
    // Saves every modified open file, each on its own: a cancelled Save As
    // or a failure does not stop the others.
    void mnu_SaveAll_Click();
    // Writes the modified file kFile before it closes: Save As for a file
    // never saved or read-only, else over its own path with CR LF line ends,
    // asking first as Save does. A file written over its own path does not
    // become the most recent file. True only when the file was written;
    // failures have been reported.
    bool saveBeforeClosing(const QString &kFile);

signals:
    // kFile was written to its path and is plain now: Save and the toolbar's
    // Save button go off.
    void fileSaved(const QString &kFile);

private:
    // What a write over the file's own path is for.
    enum class Purpose { Save, Close };

    Result<bool> writeFile(const QString &kFile, const QString &fichname, const QString &crlf);
    Result<QString> textToWrite(const QString &kFile, const QString &crlf);
    std::optional<QByteArray> encodeForFile(const QString &kFile, const QString &fichname,
                                            const QString &text);
    bool writeReported(const QString &kFile, const QString &path, const QString &crlf,
                       const QString &context);
    bool saveInPlace(const QString &kFile, const QString &path, Purpose purpose);
    Prompter::Answer changedFileAnswer(const QString &kFile, const QString &path) const;
    bool saveAs(const QString &kFile, const QString &oldPath);
    bool saveTrashCopy();
    std::optional<SaveChoice> chooseTarget(const QString &oldPath);
    bool isRefusedTarget(const QString &path) const;
    void takeNewPath(const QString &kFile, const QString &path);
    void markSaved(const QString &kFile, const QString &path);
    bool trashHoldsTunes() const;

    Library &m_library;
    SaveDialog &m_dialog;
    RecentFiles &m_recents;
};

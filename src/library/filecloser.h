#pragma once

#include <QObject>
#include <QString>

class FileSaver;
class Library;

// The Yes/No/Cancel question asked before a modified file is closed or the
// program ends: "<fileModified>", the file's caption, "<saveModif>".
QString saveModifiedQuestion(const QString &fileCaption);

// The open-file state kept in each file node (modified, read-only) and the
// commands that close files, asking first whether to save a modified one.
class FileCloser : public QObject
{
    Q_OBJECT

public:
    FileCloser(Library &library, FileSaver &saver, QObject *parent = nullptr);

    // Marks file kFile modified (plain or read-only alike).
    void SetFlagModifFile(const QString &kFile);
    // Replaces the whole content of file kFile by strFile, keeping its key,
    // place, path, encoding and read-only state; it comes back unmodified.
    // The observer is told where the file's tunes went.
    // On failure the error is reported and the file stays exactly as it was.
    bool SwapStringFile(const QString &strFile, QString &kFile);
    // Closes file kFile after the save question. False when it stays open:
    // the trash, Cancel, or Yes without the file being written.
    bool FichierFermer(const QString &kFile);
    // Closes the current file gKFileCur.
    void mnu_closeFile_Click();
    // Closes every open file in tree order, stopping at one that stays open.
    void mnu_closeAll_Click();

    // opt_Rest(1) ("restore elsewhere") after a choice in lst_fichOuverts:
    // entry 0 is "<chooseFile>", the others open files.
    struct RestoreElsewhere
    {
        bool enabled = false;
        bool checked = false;
    };
    static RestoreElsewhere lst_fichOuverts_Click(int selectedIndex);

signals:
    // Save, Save As and the toolbar's Save button go on.
    void fileModified(const QString &kFile);
    // Files were closed: the root becomes the selection and the tune list
    // drops the closed files' tunes.
    void filesClosed();

private:
    void afterClosing();

    Library &m_library;
    FileSaver &m_saver;
};

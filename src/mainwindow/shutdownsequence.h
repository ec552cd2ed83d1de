#pragma once

#include <QString>

class IniFile;
class Library;
class Prompter;
class ShutdownHost;

// The main window's shut-down (Form_Unload), in its order: the questions
// that may stop it (unsaved work of another window, an edit in progress, an
// unsaved tune in the tune clipboard, each modified file), all asked before
// anything is dropped, so that a Cancel at any of them has lost nothing;
// then the edit is dropped, what the next start reads is written, the trash
// trimmed and the working files removed. A Yes that saves nothing (Save As
// cancelled, a refused or failed write) stops it with the file still open
// and modified. From the first write on nothing stops it; a failed trash
// rewrite is told and the old trash file stays.
class ShutdownSequence
{
public:
    ShutdownSequence(Library &library, IniFile &settings, ShutdownHost &host, Prompter &prompter,
                     QString dataFolder);

    // True when the program may end; false keeps it running (Cancel).
    bool Form_Unload();

private:
    bool confirmDroppingEdit();
    bool confirmDroppingTuneClipboard();
    bool confirmQuitting(const QString &lossKey);
    bool saveModifiedFiles();
    bool askToSave(const QString &fileKey, const QString &caption);
    void writeRecentFiles(bool reset);
    void writeOpenFiles(bool reset);
    void writeGeometry();
    void writeControls();
    void trimAndSaveTrash();
    void writeTuneList();
    void writeRunValues();
    void removeWorkingFiles();
    void write(const QString &section, const QString &key, const QString &value);

    Library &m_library;
    IniFile &m_settings;
    ShutdownHost &m_host;
    Prompter &m_prompter;
    QString m_dataFolder;
};

#pragma once

#include <QString>

class FileOpener;
class OpenCommandHooks;

// A file picked in the open dialog.
struct ChosenFile
{
    QString path;
    bool readOnlyTicked = false;
};

// The open command after its dialog: opens the chosen file, selects it or
// its first tune, tells about duplicate reference numbers and remembers the
// folder for the next dialog of the run.
class OpenFileCommand
{
public:
    OpenFileCommand(FileOpener &opener, OpenCommandHooks &hooks);

    void openChosen(const ChosenFile &chosen);

private:
    void select(const QString &fileKey);
    void tellAboutDuplicates(const QString &fileKey, const QString &path);

    FileOpener &m_opener;
    OpenCommandHooks &m_hooks;
};

#pragma once

#include "mainwindow/shutdownhost.h"

class f_main;

// The main window's side of the shut-down.
class MainShutdownHost : public ShutdownHost
{
public:
    explicit MainShutdownHost(f_main &window);

    bool mayDropWindowWork() override;
    // Edit mode is known by the editor's lock: a tune or a file header.
    bool isEditing() const override;
    void dropEdit() override;
    // FichierEnregistrer has told the user of any failure already: the
    // failure text stays empty.
    Status saveModifiedFile(const QString &fileKey) override;
    void releasePlayback() override;
    void savePersonalNotes() override;
    Status saveTrash() override;
    QStringList recentFiles() const override;
    QStringList tuneListKeys() const override;
    Geometry geometry() const override;
    Controls controls() const override;

private:
    f_main &m_window;
};

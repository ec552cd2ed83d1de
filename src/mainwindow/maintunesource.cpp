#include "mainwindow/maintunesource.h"

#include "app/general.h"
#include "library/library.h"
#include "mainwindow/f_main.h"

QString MainTuneSource::filePath() const
{
    const Result<QString> path = m_window.library().GetPathFile(gKFileCur);
    return path ? *path : QString();
}

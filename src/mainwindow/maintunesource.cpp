/*
 * Gives the score the current file's path and source file name from the library; a failed path
 * look-up yields an empty path.
 */
#include "mainwindow/maintunesource.h"

#include "app/general.h"
#include "library/library.h"
#include "mainwindow/f_main.h"
#include "score/printabc.h"

QString MainTuneSource::filePath() const
{
    const Result<QString> path = m_window.library().GetPathFile(gKFileCur);
    return path ? *path : QString();
}

QString MainTuneSource::fileName() const
{
    return abcSourceFileName(m_window.library(), gKFileCur);
}

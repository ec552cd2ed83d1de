#pragma once

#include "core/result.h"
#include "mainwindow/splittersettings.h"

#include <QDate>
#include <QSize>
#include <QString>

class IniFile;

// "%%abc-creator Fiddlecrest x.y.z [date]", the date in the system's short
// date format.
QString creatorLine(const QDate &date);

// Creates user, user/grp, user/tmpl, user/msk, user/cache and user/drone
// under the data folder; existing folders are left alone.
Status ensureWorkingFolders(const QString &dirUser);

// The window's placement from [Window], in twips. The splitters are only
// known once the window's inner size is (readSplitters): their texts are
// kept as stored, empty when the stored geometry is not used.
struct WindowPlacement
{
    bool maximized = false;
    int top = 300;
    int left = 500;
    int width = 0;
    int height = 0;
    StoredSplitters splitters;
};

WindowPlacement readWindowPlacement(const IniFile &ini, QSize screenTwips);

// [Player] tempoDef in beats per minute, kept to what a tempo can be.
int readTempoDef(const IniFile &ini);

#pragma once

#include "app/result.h"
#include "mainwindow/splittersettings.h"

#include <QDate>
#include <QSize>
#include <QString>

class IniFile;

// One blank, the value without its leading and trailing blanks, one blank:
// the form in which the tool options are joined into command lines.
QString padOption(const QString &value);

// A setting that must be a number as a whole (blanks around it allowed),
// rounded halves to the even one; the default when empty or not a number.
int wholeNumberSetting(const QString &text, int defaultValue);

// The leading number of a setting ("2.5x" -> 2, "abc" -> 0), rounded halves
// to the even one.
int leadingNumberSetting(const QString &text);

// "%%abc-creator Fiddlecrest x.y.z [date]", the date in the system's short
// date format.
QString creatorLine(const QDate &date);

// Creates user, user/grp, user/tmpl, user/msk, user/cache and user/drone
// under the data folder; existing folders are left alone.
Status ensureWorkingFolders(const QString &dirUser);

// The paths and option texts of the external programs, from [Tools].
struct ToolSettings
{
    QString abc2midi, abcm2ps, abc2abc, midi2abc, fmtFile;
    QString cmdAbc2midi, cmdAbcm2ps, locAbcm2ps, cmdAbc2abc, cmdMidi2abc;
};

// The Debian programs with their usual options, and the program's own
// tablature format file.
ToolSettings defaultToolSettings();

// A tool or viewer path names something that can run: a file, or a program
// found on PATH.
bool isToolPresent(const QString &path);

// Reads [Tools]; a program that isToolPresent refuses, or a format file that
// is not an ordinary file, gets its default path, which is written back to
// its key.
ToolSettings readToolSettings(IniFile &ini);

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

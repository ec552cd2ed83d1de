#pragma once

#include <QString>

class IniFile;

// One blank, the value without its leading and trailing blanks, one blank:
// the form in which the tool options are joined into command lines.
QString padOption(const QString &value);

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

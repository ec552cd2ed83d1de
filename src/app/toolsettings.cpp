/*
 * Reads the tool paths and options from [Tools]. Each program path is checked with isToolPresent
 * and the format file with isOrdinaryFile, and a refused path is replaced by its default, which is
 * also written back to the ini. Option texts are padded with one blank at each end so they can be
 * joined into command lines. The defaults are fixed paths under /usr/bin and a format file in the
 * resource folder.
 */
#include "app/toolsettings.h"

#include "app/inifile.h"
#include "app/resourcefolder.h"
#include "app/trimspaces.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kTools = QStringLiteral("Tools");

// A stored path that the check refuses is replaced by its default, which is
// written back to its key.
QString acceptedPathOrDefault(IniFile &ini, const QString &key, const QString &defaultPath,
                              bool (*isAccepted)(const QString &))
{
    // An empty stored path fails both checks, so it is replaced as well.
    const QString path = ini.getValue(kTools, key, defaultPath);
    if (isAccepted(path))
        return path;
    // After the write-back the next read finds the default, so the old path is not tried again
    // even if a tool appears there later.
    ini.writeValue(kTools, key, defaultPath);
    return defaultPath;
}

QString programPathOrDefault(IniFile &ini, const QString &key, const QString &defaultPath)
{
    return acceptedPathOrDefault(ini, key, defaultPath, isToolPresent);
}

bool isOrdinaryFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

QString option(const IniFile &ini, const QString &key, const QString &defaultValue)
{
    return padOption(ini.getValue(kTools, key, defaultValue));
}

} // namespace

bool isToolPresent(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A bare name such as "abcm2ps" passes when it is found on PATH; a full path passes when it is
    // a file, even one without execute permission.
    return QFileInfo(path).isFile() || !QStandardPaths::findExecutable(path).isEmpty();
}

QString padOption(const QString &value)
{
    // "  -s0.65 -O" becomes " -s0.65 -O ", and an empty value becomes two spaces; tabs stay, since
    // trimSpaces cuts spaces only.
    return u' ' + trimSpaces(value) + u' ';
}

ToolSettings defaultToolSettings()
{
    ToolSettings tools;
    tools.abc2midi = QStringLiteral("/usr/bin/abc2midi");
    tools.cmdAbc2midi = QStringLiteral(" -o ");
    tools.abcm2ps = QStringLiteral("/usr/bin/abcm2ps");
    tools.cmdAbcm2ps = QStringLiteral(" -s0.65 -O ");
    tools.abc2abc = QStringLiteral("/usr/bin/abc2abc");
    tools.cmdAbc2abc = QStringLiteral(" -t ");
    tools.midi2abc = QStringLiteral("/usr/bin/midi2abc");
    tools.cmdMidi2abc = QStringLiteral(" -o ");
    tools.fmtFile = resourcePath(QStringLiteral("fmt/whistle_new.fmt"));
    return tools;
}

ToolSettings readToolSettings(IniFile &ini)
{
    // The ordering of the reads is the one the settings file documents.
    const ToolSettings defaults = defaultToolSettings();
    ToolSettings tools;
    tools.abc2midi = programPathOrDefault(ini, QStringLiteral("Tool2midi"), defaults.abc2midi);
    tools.cmdAbc2midi = option(ini, QStringLiteral("cmd2midi"), defaults.cmdAbc2midi);
    tools.abcm2ps = programPathOrDefault(ini, QStringLiteral("Tool2ps"), defaults.abcm2ps);
    tools.cmdAbcm2ps = option(ini, QStringLiteral("cmd2ps"), defaults.cmdAbcm2ps);
    // With an empty default, Loc2ps is never checked or written back.
    tools.locAbcm2ps = option(ini, QStringLiteral("Loc2ps"), QString());
    tools.abc2abc = programPathOrDefault(ini, QStringLiteral("Tool2abc"), defaults.abc2abc);
    tools.cmdAbc2abc = option(ini, QStringLiteral("cmd2abc"), defaults.cmdAbc2abc);
    tools.midi2abc = programPathOrDefault(ini, QStringLiteral("ToolMidi2abc"), defaults.midi2abc);
    tools.cmdMidi2abc = option(ini, QStringLiteral("cmdMidi2abc"), defaults.cmdMidi2abc);
    // Only the file test applies here, with no PATH search, so a bare name passes only when that
    // file exists in the current folder.
    tools.fmtFile = acceptedPathOrDefault(ini, QStringLiteral("FmtFile"), defaults.fmtFile, isOrdinaryFile);
    return tools;
}

#include "mainwindow/framesettings.h"

#include "app/inifile.h"
#include "app/resourcefolder.h"
#include "library/abclines.h"
#include "platform/numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <limits>

namespace {

const QString kTools = QStringLiteral("Tools");
const QString kWindow = QStringLiteral("Window");

// A stored path that the check refuses is replaced by its default, which is
// written back to its key.
QString acceptedPathOrDefault(IniFile &ini, const QString &key, const QString &defaultPath,
                              bool (*isAccepted)(const QString &))
{
    const QString path = ini.getValue(kTools, key, defaultPath);
    if (isAccepted(path))
        return path;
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
    return QFileInfo(path).isFile() || !QStandardPaths::findExecutable(path).isEmpty();
}

QString padOption(const QString &value)
{
    return u' ' + trimSpaces(value) + u' ';
}

int wholeNumberSetting(const QString &text, int defaultValue)
{
    bool isNumber = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &isNumber);
    // Written so that "nan", which compares false with everything, fails too.
    const bool inRange = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    if (!isNumber || !inRange)
        return defaultValue;
    return int(roundHalfEven(value));
}

int leadingNumberSetting(const QString &text)
{
    const double value = Val(text);
    return int(std::clamp<qint64>(roundHalfEven(value), std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

QString creatorLine(const QDate &date)
{
    return QStringLiteral("%%abc-creator Fiddlecrest %1.%2.%3 [%4]")
        .arg(FIDDLECREST_VERSION_MAJOR)
        .arg(FIDDLECREST_VERSION_MINOR)
        .arg(FIDDLECREST_VERSION_PATCH)
        .arg(QLocale::system().toString(date, QLocale::ShortFormat));
}

Status ensureWorkingFolders(const QString &dirUser)
{
    static const char *const kFolders[] = {"user", "user/grp", "user/tmpl",
                                           "user/msk", "user/cache", "user/drone"};
    for (const char *folder : kFolders) {
        const QString path = dirUser + u'/' + QLatin1String(folder);
        if (QFileInfo(path).isDir())
            continue;
        if (!QDir().mkpath(path))
            return Failure{QStringLiteral("The working folder %1 cannot be created.")
                               .arg(QDir::toNativeSeparators(path))};
    }
    return {};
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
    tools.locAbcm2ps = option(ini, QStringLiteral("Loc2ps"), QString());
    tools.abc2abc = programPathOrDefault(ini, QStringLiteral("Tool2abc"), defaults.abc2abc);
    tools.cmdAbc2abc = option(ini, QStringLiteral("cmd2abc"), defaults.cmdAbc2abc);
    tools.midi2abc = programPathOrDefault(ini, QStringLiteral("ToolMidi2abc"), defaults.midi2abc);
    tools.cmdMidi2abc = option(ini, QStringLiteral("cmdMidi2abc"), defaults.cmdMidi2abc);
    tools.fmtFile = acceptedPathOrDefault(ini, QStringLiteral("FmtFile"), defaults.fmtFile, isOrdinaryFile);
    return tools;
}

WindowPlacement readWindowPlacement(const IniFile &ini, QSize screenTwips)
{
    WindowPlacement placement;
    placement.width = std::max(0, screenTwips.width() - 1000);
    placement.height = std::max(0, screenTwips.height() - 1000);
    if (ini.getValue(kWindow, QStringLiteral("UseRecordedData"), QStringLiteral("1")) != u"1")
        return placement;

    const auto read = [&ini](const char *key, int defaultValue) {
        return wholeNumberSetting(ini.getValue(kWindow, QLatin1String(key), QString()), defaultValue);
    };
    // A minimised start (1) opens normal; only 2 maximises.
    placement.maximized = read("WindowState", 0) == 2;
    placement.top = read("Top", placement.top);
    placement.left = read("Left", placement.left);
    placement.width = std::max(0, read("Width", placement.width));
    placement.height = std::max(0, read("Height", placement.height));
    placement.splitters = {ini.getValue(kWindow, QStringLiteral("PanelX"), QString()),
                           ini.getValue(kWindow, QStringLiteral("PanelYD"), QString()),
                           ini.getValue(kWindow, QStringLiteral("PanelYG"), QString())};
    return placement;
}

int readTempoDef(const IniFile &ini)
{
    const int tempo = wholeNumberSetting(ini.getValue(QStringLiteral("Player"), QStringLiteral("tempoDef"),
                                                      QStringLiteral("100")), 100);
    return std::clamp(tempo, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}

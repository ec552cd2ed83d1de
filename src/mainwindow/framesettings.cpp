/*
 * Turns settings into the values the main window needs at start: the creator line, the working
 * folders, the window placement read from [Window], and the default tempo. Stored numbers are read
 * as whole numbers and held within bounds.
 */
#include "mainwindow/framesettings.h"

#include "app/inifile.h"
#include "app/numbersettings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <limits>

namespace {
const QString kWindow = QStringLiteral("Window");
} // namespace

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
        // The first folder that cannot be made ends the loop, so the folders after it are not
        // attempted.
        if (!QDir().mkpath(path))
            return Failure{QStringLiteral("The working folder %1 cannot be created.")
                               .arg(QDir::toNativeSeparators(path))};
    }
    return {};
}

WindowPlacement readWindowPlacement(const IniFile &ini, QSize screenTwips)
{
    WindowPlacement placement;
    // The default size is the screen less 1000 twips each way and never negative: 19200 by 10800
    // gives 18200 by 9800. Top and left keep 300 and 500.
    placement.width = std::max(0, screenTwips.width() - 1000);
    placement.height = std::max(0, screenTwips.height() - 1000);
    // Any value other than "1" returns these defaults, with the splitter texts left empty.
    if (ini.getValue(kWindow, QStringLiteral("UseRecordedData"), QStringLiteral("1")) != u"1")
        return placement;

    const auto read = [&ini](const char *key, int defaultValue) {
        return wholeNumberSetting(ini.getValue(kWindow, QLatin1String(key), QString()), defaultValue);
    };
    // A minimised start (1) opens normal; only 2 maximises.
    placement.maximized = read("WindowState", 0) == 2;
    // Each read passes the current value as its default, and width and height are kept at zero or
    // more.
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
    // Held to the qint16 range, so 40000 becomes 32767.
    return std::clamp(tempo, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}

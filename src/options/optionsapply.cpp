/*
 * Turns the options window's choices into stored settings and running state. applyOptions runs
 * fixed steps in order: language, template, programmable keys, check boxes, numbers, viewers, tool
 * programs, format file and editor font. It then calls refreshScore, so the tune is engraved with
 * everything just applied. One SettingsWriter collects write failures and missing paths across the
 * steps and becomes the ApplyOutcome. Several steps also update globals that other code reads,
 * such as gLangue, gTempoDef, the tool paths and gFmtFile.
 */
#include "options/optionsapply.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/languagechoice.h"
#include "app/toolsettings.h"
#include "app/trimspaces.h"
#include "options/optionflags.h"
#include "options/optionrules.h"
#include "options/optionshost.h"

#include <QFileInfo>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kTools = QStringLiteral("Tools");
const QString kEditeur = QStringLiteral("Editeur");
const QString kPlayer = QStringLiteral("Player");

constexpr int kLowestTempo = 20;

// Ties one tool row to its two ini keys, to the ToolSettings members that hold its defaults (as
// pointers to members) and to the globals the running program uses.
struct ProgramSetting
{
    const char *pathKey;
    const char *optionKey;
    QString ToolSettings::*defaultPath;
    QString ToolSettings::*defaultOption;
    QString *sharedPath;
    QString *sharedOption;
};

const std::array<ProgramSetting, 4> &programSettings()
{
    // The row order must match OptionsChoices::programs, because applyPrograms pairs the two by
    // index.
    static const std::array<ProgramSetting, 4> settings = {{
        {"Tool2ps", "cmd2ps", &ToolSettings::abcm2ps, &ToolSettings::cmdAbcm2ps, &gToolAbcm2ps, &gCmdAbcm2ps},
        {"Tool2midi", "cmd2midi", &ToolSettings::abc2midi, &ToolSettings::cmdAbc2midi, &gToolAbc2midi, &gCmdAbc2midi},
        {"Tool2abc", "cmd2abc", &ToolSettings::abc2abc, &ToolSettings::cmdAbc2abc, &gToolAbc2abc, &gCmdAbc2abc},
        {"ToolMidi2abc", "cmdMidi2abc", &ToolSettings::midi2abc, &ToolSettings::cmdMidi2abc, &gToolMidi2abc,
         &gCmdMidi2abc},
    }};
    return settings;
}

// Writes every key and remembers whether one failed, so that one failure
// neither stops the rest nor goes unreported.
class SettingsWriter
{
public:
    void write(const QString &section, const QString &key, const QString &value)
    {
        // A failed write only clears the written flag; the writes after it still run.
        if (!gIni->writeValue(section, key, value))
            m_outcome.written = false;
    }
    void flag(const QString &section, const QString &key, bool ticked)
    {
        write(section, key, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    }
    void missing(const QString &path) { m_outcome.missingPaths.append(path); }
    ApplyOutcome outcome() const { return m_outcome; }

private:
    ApplyOutcome m_outcome;
};

void applyLanguage(const QString &language, OptionsHost &host, SettingsWriter &writer)
{
    // An empty or unchanged language skips the reload, but the lang key is written either way.
    if (!language.isEmpty() && language != gLangue) {
        gLangue = language;
        gLocAbcm2ps = abcm2psLanguageOption(language);
        host.setCyrillicFonts(language == QStringLiteral("Russian"));
        writer.write(kTools, QStringLiteral("Loc2ps"), trimSpaces(gLocAbcm2ps));
        host.LoadLang(gLangue);
    }
    writer.write(kGeneral, QStringLiteral("lang"), gLangue);
}

void applyFlags(const QHash<QString, bool> &flags, SettingsWriter &writer)
{
    for (const OptionFlag &flag : kOptionFlags) {
        // A check box absent from the hash leaves its stored value untouched.
        const auto ticked = flags.constFind(QLatin1String(flag.control));
        if (ticked != flags.cend())
            writer.flag(QLatin1String(flag.section), QLatin1String(flag.key), *ticked);
    }
}

void applyNumbers(const OptionsChoices &choices, SettingsWriter &writer)
{
    // -1 means that nothing was chosen, so the stored instrument stays.
    if (choices.instrument >= 0)
        writer.write(kPlayer, QStringLiteral("DefaultGM"), QString::number(choices.instrument));
    writer.write(kPlayer, QStringLiteral("nbRepeat"), QString::number(storedWholeNumber(choices.repeatCount, 1)));
    // Example: a typed tempo of "5" is stored and used as 20.
    gTempoDef = storedWholeNumber(choices.tempo, kLowestTempo);
    writer.write(kPlayer, QStringLiteral("tempoDef"), QString::number(gTempoDef));
    if (choices.doubleClickAction >= 0)
        writer.write(kGeneral, QStringLiteral("DblClcIdx"), QString::number(choices.doubleClickAction));
    writer.write(kGeneral, QStringLiteral("TrashMax"), QString::number(storedWholeNumber(choices.trashMax, 1)));
}

// An empty viewer is the desktop's own; one that names nothing goes back to it.
void applyViewer(const QString &path, const QString &key, SettingsWriter &writer)
{
    const QString viewer = trimSpaces(path);
    // The trimmed text is checked, but the text as typed is listed. Clearing the key sends the
    // viewer back to the desktop's own.
    if (!viewer.isEmpty() && !isToolPresent(viewer)) {
        writer.missing(path);
        writer.write(kTools, key, QString());
        return;
    }
    writer.write(kTools, key, viewer);
}

void applyPrograms(const std::array<OptionsChoices::Program, 4> &programs, SettingsWriter &writer)
{
    const ToolSettings defaults = defaultToolSettings();
    for (std::size_t row = 0; row < programs.size(); ++row) {
        const ProgramSetting &setting = programSettings()[row];
        const QString path = trimSpaces(programs[row].path);
        // For a missing tool, both the path and the options revert to their defaults, so options
        // typed for that tool are dropped.
        if (isToolPresent(path)) {
            *setting.sharedPath = path;
            *setting.sharedOption = padOption(programs[row].options);
        } else {
            writer.missing(programs[row].path);
            *setting.sharedPath = defaults.*setting.defaultPath;
            *setting.sharedOption = defaults.*setting.defaultOption;
        }
        // The globals are stored after the choice is made, so the settings file and the running
        // program agree.
        writer.write(kTools, QLatin1String(setting.pathKey), *setting.sharedPath);
        writer.write(kTools, QLatin1String(setting.optionKey), *setting.sharedOption);
    }
}

void applyFormatFile(const QString &typed, OptionsHost &host, SettingsWriter &writer)
{
    const QString path = trimSpaces(typed);
    const bool present = QFileInfo(path).isFile();
    // An unchanged, existing file writes nothing and keeps the tablature list as it is.
    if (present && path == gFmtFile)
        return;
    // An empty path is not listed as missing, but it still falls back to the default file.
    if (!path.isEmpty() && !present)
        writer.missing(typed);
    gFmtFile = present ? path : defaultToolSettings().fmtFile;
    writer.write(kTools, QStringLiteral("FmtFile"), gFmtFile);
    // The cached tablature options are cleared before the host refills its list from the new file.
    gOptTabs.clear();
    host.reloadTablatures();
}

void applyEditorFont(const QString &name, int size, OptionsHost &host, SettingsWriter &writer)
{
    // Without a font name or a positive size, both the stored font and the editor stay as they
    // are.
    if (name.isEmpty() || size <= 0)
        return;
    writer.write(kEditeur, QStringLiteral("FontName"), name);
    writer.write(kEditeur, QStringLiteral("FontSize"), QString::number(size));
    host.setEditorFont(name, size);
}

} // namespace

ApplyOutcome applyOptions(const OptionsChoices &choices, OptionsHost &host)
{
    SettingsWriter writer;
    applyLanguage(choices.language, host, writer);
    writer.write(kGeneral, QStringLiteral("ModeleDef"), choices.defaultTemplate);
    // The keys are named ToucheProgr0 to ToucheProgr3.
    for (std::size_t index = 0; index < choices.programmableKeys.size(); ++index)
        writer.write(kEditeur, QStringLiteral("ToucheProgr%1").arg(index), choices.programmableKeys[index]);
    applyFlags(choices.flags, writer);
    // When the score check box is absent from the hash, automatic score counts as on.
    host.setAutomaticScore(choices.flags.value(QStringLiteral("chk_seeScore"), true));
    writer.write(kGeneral, QStringLiteral("dirDef"), choices.defaultFolder);
    applyNumbers(choices, writer);
    applyViewer(choices.bitmapViewer, QStringLiteral("VisuBitmap"), writer);
    applyViewer(choices.pdfViewer, QStringLiteral("VisuPdf"), writer);
    applyPrograms(choices.programs, writer);
    applyFormatFile(choices.formatFile, host, writer);
    applyEditorFont(choices.fontName, choices.fontSize, host, writer);
    host.refreshScore();
    return writer.outcome();
}

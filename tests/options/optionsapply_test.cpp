/*
 * Tests that applying the options window's choices stores each value twice: once in the globals
 * the program reads, and once in the settings file. Along the way it normalises numbers, program
 * paths, options and viewers, and asks the recording host for language, font, score and tablature
 * changes. presentChoices mirrors the current globals, so each test changes a few fields from a
 * state where applying alters nothing else.
 */
#include "options/optionsapply.h"

#include "app/resourcefolder.h"
#include "app/toolsettings.h"
#include "optionsfixture.h"
#include "options/optionrules.h"
#include "testpaths.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Choices as a fresh window holds them on this machine: the Debian tools,
// the default format file.
OptionsChoices presentChoices()
{
    // Reads gLangue and gFmtFile when called, so it must run after ApplyTest's SetUp has set
    // gFmtFile; the language and format file then match what is stored, and applying them loads no
    // texts and reloads no tablatures.
    OptionsChoices choices;
    choices.language = gLangue;
    choices.repeatCount = u"1"_s;
    choices.tempo = u"100"_s;
    choices.trashMax = u"50"_s;
    // Index 0 is abcm2ps and index 1 abc2midi, as the tests that replace programs[0] and
    // programs[1] check Tool2ps and Tool2midi.
    choices.programs = {{{u"/usr/bin/abcm2ps"_s, u"-s0.65 -O"_s},
                         {u"/usr/bin/abc2midi"_s, u"-o"_s},
                         {u"/usr/bin/abc2abc"_s, u"-t"_s},
                         {u"/usr/bin/midi2abc"_s, u"-o"_s}}};
    choices.formatFile = gFmtFile;
    return choices;
}

class ApplyTest : public OptionsTest
{
protected:
    void SetUp() override
    {
        OptionsTest::SetUp();
        // The format file is written so that it exists; presentChoices copies this path, leaving
        // the format file unchanged on apply.
        gFmtFile = gDirUser + u"/tabs.fmt"_s;
        writeBytes(gFmtFile, "%fidcx-begin\n");
    }
};

} // namespace

TEST(OptionRules, NumbersAreStoredAsWholeSixteenBitValues)
{
    // Values below the minimum rise to it, a half goes to the even neighbour (2.5 gives 2),
    // anything past 32767 is clamped, even text beyond a double's range, and an empty box gives
    // the minimum.
    struct Case
    {
        const char *why;
        QString text;
        int minimum;
        int stored;
    } const cases[] = {
        {"tempo below the lowest", u"5"_s, 20, 20},
        {"plain value", u"120"_s, 20, 120},
        {"half goes to the even neighbour", u"2.5"_s, 1, 2},
        {"above a 16-bit number is clamped", u"40000"_s, 1, 32767},
        {"huge number does not overflow", u"1e400"_s, 1, 32767},
        {"empty box", u""_s, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(storedWholeNumber(c.text, c.minimum), c.stored);
    }
}

TEST(OptionRules, BoxesNeverHoldLessThanOne)
{
    // An empty or zero repeat count becomes 1; a trash limit of zero or of text that is no number
    // becomes 50.
    EXPECT_EQ(repeatCountText(u""_s), u"1"_s);
    EXPECT_EQ(repeatCountText(u"0"_s), u"1"_s);
    EXPECT_EQ(repeatCountText(u"3"_s), u"3"_s);
    EXPECT_EQ(trashMaxText(u"0"_s), u"50"_s);
    EXPECT_EQ(trashMaxText(u"many"_s), u"50"_s);
    EXPECT_EQ(trashMaxText(u"12"_s), u"12"_s);
}

TEST_F(ApplyTest, StoresTheTempoAtLeastTwenty)
{
    OptionsChoices choices = presentChoices();
    choices.tempo = u"5"_s;
    applyOptions(choices, host);
    EXPECT_EQ(gTempoDef, 20);
    EXPECT_EQ(get(u"Player"_s, u"tempoDef"_s), u"20"_s);
}

TEST_F(ApplyTest, RussianSetsTheCyrillicFontOptionAndAnotherLanguageClearsIt)
{
    QTemporaryDir resources;
    writeBytes(resources.filePath(u"lang/English.txt"_s), "[Options]\n");
    writeBytes(resources.filePath(u"lang/Russian.txt"_s), "[Options]\n");
    const QByteArray previous = qgetenv("FIDDLECREST_RESOURCES");
    qputenv("FIDDLECREST_RESOURCES", resources.path().toUtf8());

    OptionsChoices choices = presentChoices();
    choices.language = u"Russian"_s;
    applyOptions(choices, host);
    EXPECT_EQ(gLangue, u"Russian"_s);
    EXPECT_TRUE(host.cyrillic);
    // Russian adds a -F option naming rufnt.fmt in quotes, with a leading blank in the global and
    // trimmed in Tools/Loc2ps.
    EXPECT_TRUE(gLocAbcm2ps.startsWith(u" -F \""_s)) << gLocAbcm2ps.toStdString();
    EXPECT_TRUE(gLocAbcm2ps.contains(resources.filePath(u"rufnt.fmt"_s)));
    EXPECT_EQ(get(u"Tools"_s, u"Loc2ps"_s), gLocAbcm2ps.trimmed()) << "stored without the blanks around";
    EXPECT_EQ(host.loadedLanguages, QStringList{u"Russian"_s});

    choices.language = u"English"_s;
    applyOptions(choices, host);
    EXPECT_FALSE(host.cyrillic);
    EXPECT_EQ(gLocAbcm2ps, u" "_s);
    EXPECT_EQ(get(u"Tools"_s, u"Loc2ps"_s), u""_s);

    // Applying English a second time calls LoadLang no more, so loadedLanguages holds just Russian
    // and English.
    applyOptions(choices, host);
    EXPECT_EQ(host.loadedLanguages.size(), 2) << "the same language reloads no texts";
    EXPECT_EQ(get(u"General"_s, u"lang"_s), u"English"_s);
    qputenv("FIDDLECREST_RESOURCES", previous);
}

TEST_F(ApplyTest, MissingProgramGivesItsDefaultAtEveryApply)
{
    OptionsChoices choices = presentChoices();
    choices.programs[1] = {u"/nowhere/abc2midi"_s, u"-x"_s};
    // On both applies the missing path is reported and the whole entry, path and options, falls
    // back to the default; the global pads the options with one blank each side.
    for (int apply = 0; apply < 2; ++apply) {
        const ApplyOutcome outcome = applyOptions(choices, host);
        EXPECT_EQ(outcome.missingPaths, QStringList{u"/nowhere/abc2midi"_s});
        EXPECT_EQ(get(u"Tools"_s, u"Tool2midi"_s), u"/usr/bin/abc2midi"_s);
        EXPECT_EQ(get(u"Tools"_s, u"cmd2midi"_s), u"-o"_s) << "the settings file keeps no blanks around";
        EXPECT_EQ(gCmdAbc2midi, u" -o "_s);
        EXPECT_EQ(gToolAbc2midi, u"/usr/bin/abc2midi"_s);
    }
}

TEST_F(ApplyTest, ProgramsFoundOnPathAndOptionsKeptWithOneBlankAround)
{
    OptionsChoices choices = presentChoices();
    // A bare name found on PATH is kept as typed, and extra blanks around the options shrink to
    // one on each side.
    choices.programs[0] = {u"abcm2ps"_s, u"  -s0.8 "_s};
    const ApplyOutcome outcome = applyOptions(choices, host);
    EXPECT_TRUE(outcome.missingPaths.isEmpty());
    EXPECT_EQ(gToolAbcm2ps, u"abcm2ps"_s);
    EXPECT_EQ(gCmdAbcm2ps, u" -s0.8 "_s);
    EXPECT_EQ(get(u"Tools"_s, u"cmd2ps"_s), u"-s0.8"_s);
}

TEST_F(ApplyTest, TheNextStartKeepsTheProgramsApplyStored)
{
    const QString script = gDirUser + u"/my-abcm2ps"_s;
    writeBytes(script, "#!/bin/sh\n");
    struct Case
    {
        const char *why;
        QString typed;
        QString kept;
    } const cases[] = {
        {"a program found on PATH", u"abcm2ps"_s, u"abcm2ps"_s},
        {"a file", script, script},
        {"a missing file", u"/nowhere/abcm2ps"_s, u"/usr/bin/abcm2ps"_s},
        {"a folder", gDirUser, u"/usr/bin/abcm2ps"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        OptionsChoices choices = presentChoices();
        choices.programs[0].path = c.typed;
        applyOptions(choices, host);
        ASSERT_EQ(get(u"Tools"_s, u"Tool2ps"_s), c.kept);

        // readToolSettings stands for the next start: reading the settings back must give the
        // stored path and leave it unchanged.
        EXPECT_EQ(readToolSettings(*gIni).abcm2ps, c.kept);
        EXPECT_EQ(get(u"Tools"_s, u"Tool2ps"_s), c.kept);
    }
}

TEST_F(ApplyTest, ViewersEmptyMeanTheDesktopsAndMissingOnesAreReplacedByIt)
{
    struct Case
    {
        const char *why;
        QString typed;
        QString stored;
        bool warned;
    } const cases[] = {
        {"empty: the desktop's viewer", u""_s, u""_s, false},
        {"a program on PATH", u"sh"_s, u"sh"_s, false},
        {"a Windows name found nowhere", u"mspaint.exe"_s, u""_s, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        OptionsChoices choices = presentChoices();
        // Both viewers get the same text, so a missing one yields two missing paths.
        choices.bitmapViewer = c.typed;
        choices.pdfViewer = c.typed;
        const ApplyOutcome outcome = applyOptions(choices, host);
        EXPECT_EQ(get(u"Tools"_s, u"VisuBitmap"_s), c.stored);
        EXPECT_EQ(get(u"Tools"_s, u"VisuPdf"_s), c.stored);
        EXPECT_EQ(outcome.missingPaths.size(), c.warned ? 2 : 0);
    }
}

TEST_F(ApplyTest, TablatureListIsRebuiltOnlyWhenTheFormatFileChanges)
{
    gOptTabs = u" -F tabs.fmt -T1 "_s;
    OptionsChoices choices = presentChoices();
    applyOptions(choices, host);
    EXPECT_EQ(host.tablatureReloads, 0);
    EXPECT_FALSE(gOptTabs.isEmpty());

    choices.formatFile.clear();
    // An empty box resets gFmtFile to the bundled whistle_new.fmt and clears gOptTabs; the box
    // stays empty, so each apply reloads again.
    for (int apply = 1; apply <= 2; ++apply) {
        applyOptions(choices, host);
        EXPECT_EQ(host.tablatureReloads, apply) << "an empty box goes back to the default every time";
        EXPECT_TRUE(gOptTabs.isEmpty());
        EXPECT_EQ(gFmtFile, resourcePath(u"fmt/whistle_new.fmt"_s));
    }
}

TEST_F(ApplyTest, StoresFlagsListsAndTheEditorFont)
{
    OptionsChoices choices = presentChoices();
    // Checkbox names map to settings in several sections, e.g. chk_Bak to General/FichBak;
    // unticking chk_seeScore also turns off the host's automatic score.
    choices.flags = {{u"chk_Bak"_s, false}, {u"chk_openFiles"_s, true}, {u"chk_seeScore"_s, false}};
    choices.instrument = 40;
    choices.doubleClickAction = 2;
    choices.programmableKeys = {u"a"_s, u""_s, u" c "_s, u"d"_s};
    choices.fontName = u"DejaVu Sans"_s;
    choices.fontSize = 12;
    applyOptions(choices, host);
    EXPECT_EQ(get(u"General"_s, u"FichBak"_s), u"0"_s);
    EXPECT_EQ(get(u"OpenFiles"_s, u"Rouvrir"_s), u"1"_s);
    EXPECT_EQ(get(u"Editeur"_s, u"seeScore"_s), u"0"_s);
    EXPECT_FALSE(host.automaticScore);
    EXPECT_EQ(get(u"Player"_s, u"DefaultGM"_s), u"40"_s);
    EXPECT_EQ(get(u"General"_s, u"DblClcIdx"_s), u"2"_s);
    EXPECT_EQ(get(u"Editeur"_s, u"ToucheProgr2"_s), u"c"_s) << "the settings file trims its values";
    EXPECT_EQ(get(u"Editeur"_s, u"FontSize"_s), u"12"_s);
    EXPECT_EQ(host.font.pointSize(), 12);

    // An empty font name and instrument -1 mean nothing chosen; DefaultGM is set to 7 first to
    // show apply leaves it.
    choices.fontName.clear();
    choices.instrument = -1;
    ini->writeValue(u"Player"_s, u"DefaultGM"_s, u"7"_s);
    applyOptions(choices, host);
    EXPECT_EQ(host.fontChanges, 1) << "no font chosen: the font stays";
    EXPECT_EQ(get(u"Player"_s, u"DefaultGM"_s), u"7"_s) << "no instrument chosen: the setting stays";
}

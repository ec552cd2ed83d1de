/*
 * Tests how a tune becomes the text that abc2midi plays. choosePlayTempo picks the base tempo and
 * any tempo line from the tune, the file header or a default, and says whether the speed slider
 * should go back to 100 %; buildWorkingText then places the instrument block and the tempo line
 * after the first line and applies the chord, grace and repeat filters. The helpers for the
 * instrument block and for finding a single V: field are checked alone.
 */
#include "player/workingtext.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
constexpr int kDefaultTempo = 100;

struct WorkingTextCase
{
    const char *why;
    // Never a whole file: a file's header is passed apart as fileHeader and is used only for its
    // Q: field.
    QString source;            // the editor's or the clipboard's text, played whole
    QString fileHeader;
    bool removeChords;
    bool removeGraces;
    bool removeRepeats;
    int instrument;
    double baseTempo;
    // True when the tune or its header names a tempo; with the default tempo the slider keeps its
    // place.
    bool resetsSlider;
    // The expected output ends with an added empty line whenever the source has more than one
    // line.
    QString expected;          // "@MIDI@" stands for the instrument block
};

const QString kTune = u"X:1\r\nT:Tune\r\nM:4/4\r\nK:C\r\nCDEF|\r\n"_s;

const WorkingTextCase kCases[] = {
    {"own Q:1/4=120: no tempo line, slider back to 100", u"X:1\r\nQ:1/4=120\r\nK:C\r\nCDEF|\r\n"_s, {},
     false, false, false, 0, 120, true, u"X:1\r\n@MIDI@\r\nQ:1/4=120\r\nK:C\r\nCDEF|\r\n\r\n"_s},
    {"own Q:120 without a note length", u"X:1\r\nQ:120\r\nK:C\r\nCDEF|\r\n"_s, u"Q:1/4=96\r\n"_s,
     false, false, false, 0, 120, true, u"X:1\r\n@MIDI@\r\nQ:120\r\nK:C\r\nCDEF|\r\n\r\n"_s},
    {"own Q:3/8=60 counts its value after =", u"X:1\r\nM:6/8\r\nQ:3/8=60\r\nK:G\r\nGAB|\r\n"_s, {},
     false, false, false, 0, 60, true, u"X:1\r\n@MIDI@\r\nM:6/8\r\nQ:3/8=60\r\nK:G\r\nGAB|\r\n\r\n"_s},
    {"a %Q:90 comment is no tempo: the header's tempo is used",
     u"X:1\r\n%Q:90\r\nK:C\r\nCDEF|\r\n"_s, u"%abc\r\nQ:1/4=96\r\n"_s, false, false, false, 0, 96, true,
     u"X:1\r\n@MIDI@\r\nQ:96\r\n%Q:90\r\nK:C\r\nCDEF|\r\n\r\n"_s},
    {"header Q:1/4=96 becomes Q:96 after the first line and the instruments", kTune,
     u"%abc-2.1\r\nQ:1/4=96\r\nL:1/8\r\n"_s, false, false, false, 0, 96, true,
     u"X:1\r\n@MIDI@\r\nQ:96\r\nT:Tune\r\nM:4/4\r\nK:C\r\nCDEF|\r\n\r\n"_s},
    {"header Q:80 without =", kTune, u"Q:80\r\n"_s, false, false, false, 0, 80, true,
     u"X:1\r\n@MIDI@\r\nQ:80\r\nT:Tune\r\nM:4/4\r\nK:C\r\nCDEF|\r\n\r\n"_s},
    {"no Q: anywhere: the default tempo, slider kept", kTune, u"%abc\r\n"_s, false, false, false, 0,
     kDefaultTempo, false, u"X:1\r\n@MIDI@\r\nQ:100\r\nT:Tune\r\nM:4/4\r\nK:C\r\nCDEF|\r\n\r\n"_s},
    {"the chosen instrument ends the instrument block", u"X:1\r\nQ:1/4=120\r\nCDEF|\r\n"_s, {}, false,
     false, false, 73, 120, true, u"X:1\r\n@MIDI@\r\nQ:1/4=120\r\nCDEF|\r\n\r\n"_s},
    {"chords, annotations, graces and rolls removed, blanks kept",
     u"X:1\r\nQ:120\r\n\"Am\"A2 {g}B ~c \"^rit.\"d|\r\n"_s, {}, true, true, false, 0, 120, true,
     u"X:1\r\n@MIDI@\r\nQ:120\r\nA2 B c d|\r\n\r\n"_s},
    {"double quotes spanning two lines stay", u"X:1\r\nQ:120\r\n\"A2 B\r\nc\" d|\r\n"_s, {}, true, true,
     false, 0, 120, true, u"X:1\r\n@MIDI@\r\nQ:120\r\n\"A2 B\r\nc\" d|\r\n\r\n"_s},
    {"chords alone leave graces", u"X:1\r\nQ:120\r\n\"Am\"A2 {g}B ~c|\r\n"_s, {}, true, false, false, 0,
     120, true, u"X:1\r\n@MIDI@\r\nQ:120\r\nA2 {g}B ~c|\r\n\r\n"_s},
    {"graces alone leave chords", u"X:1\r\nQ:120\r\n\"Am\"A2 {g}B ~c|\r\n"_s, {}, false, true, false, 0,
     120, true, u"X:1\r\n@MIDI@\r\nQ:120\r\n\"Am\"A2 B c|\r\n\r\n"_s},
    {"repeats and endings become plain bars", u"X:1\r\nQ:120\r\n|: abc :|\r\n|1 ab :|2 cd |\r\nde::fg|\r\n"_s,
     {}, false, false, true, 0, 120, true,
     u"X:1\r\n@MIDI@\r\nQ:120\r\n| abc |\r\n| ab | cd |\r\nde|fg|\r\n\r\n"_s},
    {"one line without a line end is written unchanged", u"CDEF|"_s, {}, false, false, false, 0,
     kDefaultTempo, false, u"CDEF|\r\n"_s},
    {"a clipboard text without X: gets no X: added", u"T:Clip\r\nK:C\r\nCDEF|"_s, {}, false, false,
     false, 0, kDefaultTempo, false, u"T:Clip\r\n@MIDI@\r\nQ:100\r\nK:C\r\nCDEF|\r\n"_s},
};
} // namespace

TEST(WorkingText, TempoFiltersAndInstrumentBlockMakeTheTextForAbc2midi)
{
    for (const WorkingTextCase &c : kCases) {
        SCOPED_TRACE(c.why);
        const PlayTempo tempo = choosePlayTempo(c.source, c.fileHeader, kDefaultTempo);
        EXPECT_EQ(tempo.baseTempo, c.baseTempo);
        EXPECT_EQ(tempo.resetsSlider, c.resetsSlider);
        const WorkingTextOptions options{c.instrument, c.removeChords, c.removeGraces, c.removeRepeats,
                                         tempo.tempoLine};
        QString expected = c.expected;
        // "@MIDI@" is replaced by the real block for the row's instrument, so the expected texts
        // do not spell out its 128 lines.
        expected.replace(u"@MIDI@"_s, midiProgramHeader(c.instrument));
        EXPECT_EQ(buildWorkingText(c.source, options).toStdString(), expected.toStdString());
    }
}

TEST(WorkingText, InstrumentBlockNamesEveryProgramThenTheChosenOne)
{
    const QStringList lines = midiProgramHeader(73).split(u"\r\n"_s);
    // Programs 1 to 127 and then the chosen one, joined by CR LF.
    ASSERT_EQ(lines.size(), 128);
    EXPECT_EQ(lines.first(), u"%%MIDI program 1"_s);
    EXPECT_EQ(lines[126], u"%%MIDI program 127"_s);
    EXPECT_EQ(lines.last(), u"%%MIDI program 73"_s);
}

TEST(WorkingText, OnlyASingleVoiceFieldIsFound)
{
    // Offset 5 is the start of "V:1", just past "X:1" and its CR LF.
    EXPECT_EQ(loneVoiceFieldOffset(u"X:1\r\nV:1\r\nK:C\r\n"), 5);
    EXPECT_EQ(loneVoiceFieldOffset(u"X:1\r\nV:1\r\nK:C\r\nV:2\r\n"), std::nullopt);
    EXPECT_EQ(loneVoiceFieldOffset(u"X:1\r\nK:C\r\n"), std::nullopt);
}

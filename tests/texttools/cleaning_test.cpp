/*
 * Checks cleanText against fixed examples. A table of short texts pairs each option set with its
 * exact expected output. A whole tune with header text and free text checks that each option
 * changes only the tune body. The progress test compares the step labels reported while cleaning
 * with those cleanSteps plans, and the last test runs abc2midi through toolVerdicts to show that
 * bar-line and join rewrites leave the notes unchanged. All texts use "\r\n" line ends, so each
 * expected string shows which line ends a change keeps or removes.
 */
#include "texttools/cleaning.h"
#include "toolcheck.h"

#include <gtest/gtest.h>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// Sets each listed option on an empty CleanOptions; an empty list gives no option set.
CleanOptions optionsOf(std::initializer_list<CleanOption> ticked)
{
    CleanOptions options;
    for (CleanOption option : ticked)
        options.set(option);
    return options;
}

// One table row: why names the case in failure traces, options are the boxes ticked, text is the
// input and cleaned the exact expected output.
struct CleanCase
{
    const char *why;
    std::initializer_list<CleanOption> options;
    QString text;
    QString cleaned;
};

using O = CleanOption;

// Rows run independently; most tick one option so a failure points at one pass, while a few check
// how passes combine. For example, the join comes before the blank collapse, so "a  \\\r\nb  c"
// ends as "a b c".
const CleanCase kCleanCases[] = {
    {"no box ticked changes nothing", {}, u"T:  a\r\nabc %x ~\r\n"_s, u"T:  a\r\nabc %x ~\r\n"_s},
    {"a trailing comment goes, its blank and line end stay", {O::RemoveComments}, u"abc %x\r\nd"_s,
     u"abc \r\nd"_s},
    {"a whole comment line goes with its line end", {O::RemoveComments}, u"abc\r\n%x\r\ndef"_s, u"abc\r\ndef"_s},
    {"a comment line after blanks goes too", {O::RemoveComments}, u"abc\r\n  %x\r\ndef"_s, u"abc\r\ndef"_s},
    {"directives and %% inside a line stay", {O::RemoveComments}, u"%%MIDI program 1\r\na%%b"_s,
     u"%%MIDI program 1\r\na%%b"_s},
    {"a % opening the text stays", {O::RemoveComments}, u"%abc-2.1\r\nX:1"_s, u"%abc-2.1\r\nX:1"_s},
    {"a lone % ending the text stays", {O::RemoveComments}, u"abc%"_s, u"abc%"_s},
    {"a comment on a directive line goes", {O::RemoveComments}, u"%%MIDI program 1 % piano"_s,
     u"%%MIDI program 1 "_s},
    {"blanks after a field's colon go, the letter keeps its case", {O::FieldColonBlanks},
     u"T:  Title\r\nw: la la\r\n1: x"_s, u"T:Title\r\nw:la la\r\n1: x"_s},
    {"blanks around bar lines", {O::BarBlanks}, u"|  a b  |: c :| d"_s, u"|a b|:c:|d"_s},
    {"double colons", {O::BarBlanks}, u"a :: b"_s, u"a::b"_s},
    // Two bar lines never become one.
    {"a bar line and a colon stay apart", {O::BarBlanks}, u"| :a b |"_s, u"| :a b|"_s},
    {"a bar line and a repeat", {O::BarBlanks}, u"ab |  |: cd :|   |:e"_s, u"ab| |:cd:| |:e"_s},
    {"two bar lines", {O::BarBlanks}, u"ab |  | cd"_s, u"ab| |cd"_s},
    {"a bar line and a digit stay apart, no ending", {O::BarBlanks}, u"EEEE | 4=A2F2 | =G2F2E2- | E4"_s,
     u"EEEE| 4=A2F2|=G2F2E2-|E4"_s},
    {"repeats and a digit stay apart", {O::BarBlanks}, u"ab :|  2 cd |:  3 ef :: 4 g"_s,
     u"ab:| 2 cd|: 3 ef:: 4 g"_s},
    {"an ending stays one", {O::BarBlanks}, u"ab |1 cd :|2 ef |] 2"_s, u"ab|1 cd:|2 ef|] 2"_s},
    {"a field's digits are no bar line's", {O::BarBlanks}, u"M:  3/4"_s, u"M:  3/4"_s},
    {"a field value that opens with a bar line", {O::BarBlanks}, u"d:    |   |*  P"_s, u"d: | |*  P"_s},
    {"a field colon before a bar line keeps a blank", {O::FieldColonBlanks}, u"d:   |*  |\r\nT:  a|b"_s,
     u"d: |*  |\r\nT:a|b"_s},
    {"both decoration forms go, a lone ! stays", {O::Exclamations, O::Pluses},
     u"a!trill!b+fermata+c\r\nd!e"_s, u"abc\r\nd!e"_s},
    {"exclamations alone leave pluses", {O::Exclamations}, u"a!trill!b+f+c"_s, u"ab+f+c"_s},
    {"a { without } stays", {O::Graces}, u"a{gb c"_s, u"a{gb c"_s},
    {"grace groups go", {O::Graces}, u"{g}a {ag}b"_s, u"a b"_s},
    // What held only a removed group goes with it.
    {"a slur around a grace group alone goes", {O::Graces}, u"({ef})g2 (3{g}abc ({g}a b)"_s, u"g2 (3abc (a b)"_s},
    {"slurs emptied one inside the other", {O::Graces}, u"A(({g}) {a})B"_s, u"AB"_s},
    {"a slur around a decoration alone goes", {O::Exclamations}, u"(!trill!)c"_s, u"c"_s},
    {"a slur around a chord symbol alone goes", {O::ChordSymbols}, u"( \"Am\" )c"_s, u"c"_s},
    {"a slur that was empty stays", {O::Graces}, u"()a {g}b"_s, u"()a b"_s},
    {"five blanks become one", {O::CollapseBlanks}, u"a     b"_s, u"a b"_s},
    {"the join comes first, the collapse last", {O::JoinBackslash, O::CollapseBlanks}, u"a  \\\r\nb  c"_s,
     u"a b c"_s},
    {"a line ending in a star joins the next", {O::LineEndStars}, u"abc*\r\ndef"_s, u"abcdef"_s},
    {"tabs become blanks", {O::TabsToBlanks}, u"a\tb"_s, u"a b"_s},
    {"HTML references are decoded", {O::DecodeHtml}, u"T:Caf&eacute; &amp; co"_s, u"T:Café & co"_s},
    {"rolls go", {O::Rolls}, u"~a b~c"_s, u"a bc"_s},
    {"chord symbols and annotations go", {O::ChordSymbols}, u"\"Am\"a \"^x\"b"_s, u"a b"_s},
    {"an inline remark goes", {O::RemarkFields}, u"abc[r:x]def"_s, u"abcdef"_s},

    // A comment or field line never swallows the next line.
    {"a star banner keeps the X: line after it", {O::LineEndStars}, u"%*****\r\nX:2\r\nT:b"_s,
     u"%*****\r\nX:2\r\nT:b"_s},
    {"a comment ending in a backslash stays alone", {O::JoinBackslash}, u"%note \\\r\nX:2"_s,
     u"%note \\\r\nX:2"_s},
    {"a field line ending in a backslash stays alone", {O::JoinBackslash}, u"T:a \\\r\nabc"_s,
     u"T:a \\\r\nabc"_s},
    {"music never joins a field line", {O::JoinBackslash}, u"abc \\\r\nK:D\r\ndef"_s,
     u"abc \\\r\nK:D\r\ndef"_s},
    {"the empty line between tunes stays", {O::LineEndStars}, u"abc*\r\n\r\nX:2"_s, u"abc*\r\n\r\nX:2"_s},
    // A join never makes one bar line of two.
    {"a bar line and a repeat stay apart", {O::JoinBackslash}, u"abc|\\\r\n|:def:|"_s, u"abc| |:def:|"_s},
    {"a repeat end after a star", {O::LineEndStars}, u"abc|*\r\n:|d"_s, u"abc| :|d"_s},
    {"a thick bar line and a thin one", {O::JoinBackslash}, u"abc|]\\\r\n[|def"_s, u"abc|] [|def"_s},
    // Nor a variant ending of a bar line and a digit.
    {"a repeat and a digit", {O::JoinBackslash}, u"abc:|\\\r\n2 def"_s, u"abc:| 2 def"_s},
    {"a bar line and a digit after a star", {O::LineEndStars}, u"abc|*\r\n4=A2F2"_s, u"abc| 4=A2F2"_s},
    // Decorations, rolls, graces and quotes go from music lines only.
    {"directives, titles and lyrics keep their signs",
     {O::Exclamations, O::Pluses, O::Rolls, O::Graces, O::ChordSymbols},
     u"%%score {RH LH}\r\nT:Hey! Ho!\r\nw:a~b \"c\" +d+"_s, u"%%score {RH LH}\r\nT:Hey! Ho!\r\nw:a~b \"c\" +d+"_s},
    // No line is left empty inside a tune.
    {"an r: line goes with its line end", {O::RemarkFields}, u"X:1\r\nr:remark\r\nabc"_s, u"X:1\r\nabc"_s},
    {"a music line of a chord alone goes", {O::ChordSymbols}, u"X:1\r\n\"Am\"\r\nabc"_s, u"X:1\r\nabc"_s},
    {"a music line of decorations alone goes", {O::Exclamations}, u"X:1\r\n!coda!\r\nabc"_s, u"X:1\r\nabc"_s},
    // Quoted texts and inline fields are read before the signs in them.
    {"a + inside an inline field or an annotation is no decoration", {O::Pluses},
     u"[K:treble+8]\"^treble+8\"G,CEG|+trill+c"_s, u"[K:treble+8]\"^treble+8\"G,CEG|c"_s},
    {"a ~ or ! inside a quoted text stays", {O::Rolls, O::Exclamations}, u"\"^Hey!\"~a \"~\"b!x!"_s,
     u"\"^Hey!\"a \"~\"b"_s},
    {"the text of a variant ending stays", {O::ChordSymbols}, u"G4:|[\"last time\"A2 \"Am\"B2|"_s,
     u"G4:|[\"last time\"A2 B2|"_s},
    // A block is foreign text: PostScript, text to print.
    {"a PostScript block stays whole",
     {O::RemoveComments, O::CollapseBlanks, O::TabsToBlanks, O::BarBlanks, O::Graces},
     u"%%beginps\r\n/x { 1  2 } def % (50%)\r\n%%endps"_s, u"%%beginps\r\n/x { 1  2 } def % (50%)\r\n%%endps"_s},
    {"a begin without its end starts no block", {O::Graces}, u"%%beginps\r\n{g}a"_s, u"%%beginps\r\na"_s},
    // A comment line after a tune is no free text.
    {"a comment line after a tune goes, free text stays", {O::RemoveComments},
     u"X:1\r\nK:D\r\nabc\r\n\r\n% by ear\r\nPlay it 50% slower"_s, u"X:1\r\nK:D\r\nabc\r\n\r\nPlay it 50% slower"_s},
};

} // namespace

TEST(Cleaning, EachOptionCleansWhatItNames)
{
    for (const CleanCase &c : kCleanCases) {
        // The loop shows no row of its own, so the trace names the failing case.
        SCOPED_TRACE(c.why);
        EXPECT_EQ(cleanText(c.text, optionsOf(c.options)), c.cleaned);
    }
}

// After the empty line that ends a tune comes free text, and a header line
// before K: that is no field is header text: abcm2ps reads neither as music,
// and no option changes them, whatever they hold. The tune itself is cleaned.
TEST(Cleaning, FreeTextAndHeaderTextComeBackExactly)
{
    // Holds every sign some option acts on: bar line, double blank, quotes, decorations, roll,
    // grace, remark, tab, comment sign and HTML reference. Any option that touches header text
    // therefore shows up in the comparison.
    const QString headerText = u"Learnt from my grandfather | twice  \"ok\" !x! +x+ ~g {g} [r:x]\t50% &amp; end"_s;
    const QString header = u"X:1\r\nT:Reel\r\n"_s + headerText + u"\r\nK:D\r\n"_s;
    // The body holds each construct once, including a backslash join and a star join, and ends
    // with a w: line whose signs are lyrics, not music.
    const QString body = u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\n"
                         u"w:  la  &amp; la"_s;
    // Free text after the blank line repeats the same signs, plus a field-like N: line and a
    // trailing backslash and star, none of which may change.
    const QString freeText = u"Play A part | then B part  twice \"ok\"  :: end\r\n"
                             u"Trills !x! and +x+, rolls ~g, graces {g} [r:x] \\\r\n"
                             u"\ta tab, 50% of the time &amp; more*\r\nThanks for playing\r\nN:  played slowly\r\n"_s;
    struct BodyCase
    {
        const char *why;
        std::initializer_list<CleanOption> options;
        QString cleanedBody;
    };
    // One row per option, then all of them; each expected body differs from the input only where
    // that option acts. With all options, "w:  la  &amp; la" becomes "w:la & la": the colon's
    // blanks go, the double blanks collapse and the reference is decoded.
    const BodyCase cases[] = {
        {"join at \\", {O::JoinBackslash},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: cAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"double blanks", {O::CollapseBlanks},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2 |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw: la &amp; la"_s},
        {"tabs", {O::TabsToBlanks},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  | [r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"comments", {O::RemoveComments},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| \r\nw:  la  &amp; la"_s},
        {"HTML", {O::DecodeHtml},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  & la"_s},
        {"field colon blanks", {O::FieldColonBlanks},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:la  &amp; la"_s},
        {"exclamations", {O::Exclamations},
         u"|: \"D\"d2 f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"pluses", {O::Pluses},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"join at *", {O::LineEndStars},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4dfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"bar blanks", {O::BarBlanks},
         u"|:\"D\"d2 !trill!f2 ~g2{a}b2 +x+a2|\t[r:x]afdf::\\\r\ncAeA d4*\r\ndfed d4:|% end\r\nw:  la  &amp; la"_s},
        {"rolls", {O::Rolls},
         u"|: \"D\"d2 !trill!f2 g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"graces", {O::Graces},
         u"|: \"D\"d2 !trill!f2 ~g2b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"remarks", {O::RemarkFields},
         u"|: \"D\"d2 !trill!f2 ~g2{a}b2 +x+a2  |\tafdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"chord symbols", {O::ChordSymbols},
         u"|: d2 !trill!f2 ~g2{a}b2 +x+a2  |\t[r:x]afdf :: \\\r\ncAeA d4*\r\ndfed d4 :| % end\r\nw:  la  &amp; la"_s},
        {"all options",
         {O::JoinBackslash, O::CollapseBlanks, O::TabsToBlanks, O::RemoveComments, O::DecodeHtml, O::FieldColonBlanks,
          O::Exclamations, O::Pluses, O::LineEndStars, O::BarBlanks, O::Rolls, O::Graces, O::RemarkFields,
          O::ChordSymbols},
         u"|:d2 f2 g2b2 a2|afdf::cAeA d4dfed d4:|\r\nw:la & la"_s},
    };
    // Adding an option to CleanOptions stops the build until a row for it is added here.
    static_assert(std::size(cases) == CleanOptions::kCount + 1, "every option, then all of them");
    for (const BodyCase &c : cases) {
        SCOPED_TRACE(c.why);
        // Header and free text are expected exactly as given, so any change there fails the row.
        EXPECT_EQ(cleanText(header + body + u"\r\n\r\n"_s + freeText, optionsOf(c.options)),
                  header + c.cleanedBody + u"\r\n\r\n"_s + freeText);
    }
}

// Each label is "done/ticked": the denominator counts the ticked options, and the numerator how
// many are done after a pass, so a pass serving two options moves by two. In the first row,
// JoinBackslash's pass gives 1/3 and the shared Exclamations and Pluses pass gives 3/3. The order
// of the list does not matter: CollapseBlanks listed first still comes last.
TEST(Cleaning, ProgressCountsTheTickedOptionsInTheOrderOfTheirPasses)
{
    struct StepCase
    {
        const char *why;
        std::initializer_list<CleanOption> options;
        QStringList labels;
    };
    const StepCase cases[] = {
        {"6 and 7 share one pass after 0", {O::JoinBackslash, O::Exclamations, O::Pluses}, {u"1/3"_s, u"3/3"_s}},
        {"the shared pass comes before 8", {O::Exclamations, O::Pluses, O::LineEndStars}, {u"2/3"_s, u"3/3"_s}},
        {"12 before 13", {O::ChordSymbols, O::RemarkFields}, {u"1/2"_s, u"2/2"_s}},
        {"7 alone", {O::Pluses}, {u"1/1"_s}},
        {"1 runs last", {O::CollapseBlanks, O::JoinBackslash}, {u"1/2"_s, u"2/2"_s}},
    };
    for (const StepCase &c : cases) {
        SCOPED_TRACE(c.why);
        QStringList shown;
        // The callback sees each step as it runs, and the text is irrelevant: a step is reported
        // for every ticked option even on "abc".
        cleanText(u"abc"_s, optionsOf(c.options), [&](const CleanStep &step) { shown.append(step.label()); });
        EXPECT_EQ(shown, c.labels);
        QStringList planned;
        // The plan made before cleaning must name the same steps in the same order as the run.
        for (const CleanStep &step : cleanSteps(optionsOf(c.options)))
            planned.append(step.label());
        EXPECT_EQ(planned, c.labels);
    }
}

// abc2midi reads a digit right after a bar line as a variant ending: the
// blanks that keep them apart stay, a join puts one between them, and every
// note is played as before.
TEST(Cleaning, BarBlanksAndJoinsLeaveWhatAbc2midiPlays)
{
    // Each tune has a digit after a bar line or repeat, which abc2midi would read as a variant
    // ending if the blank between them went, or if a join put them side by side.
    const std::pair<CleanOption, QString> tunes[] = {
        {O::BarBlanks, u"EEEE | 4=A2F2 | =G2F2E2- | E4 |]"_s},
        {O::BarBlanks, u"|: ABcd | efga :|  2 gfed | cBA2 |]"_s},
        {O::BarBlanks, u"|: ABcd :: 3 efga | gfed :|"_s},
        {O::BarBlanks, u"ABcd |1 efga :|2 gfed |]"_s},
        {O::JoinBackslash, u"|: ABcd efga :|\\\r\n2 gfed cBA2 |]"_s},
        {O::LineEndStars, u"EEEE |*\r\n4=A2F2 | E4 |]"_s},
    };
    // Runs come in pairs, original then cleaned, both asking for notes; the loop below steps by
    // two on that order.
    QList<AbcRun> runs;
    for (const auto &[option, music] : tunes) {
        // A minimal header makes each text one tune, X:1, so its notes are stored under key 1.
        const QString tune = u"X:1\r\nT:t\r\nM:4/4\r\nL:1/8\r\nK:C\r\n"_s + music + u"\r\n"_s;
        runs.append({tune.toUtf8(), true});
        runs.append({cleanText(tune, optionsOf({option})).toUtf8(), true});
    }
    const QList<ToolVerdict> verdicts = toolVerdicts(runs);
    for (qsizetype i = 0; i < verdicts.size(); i += 2) {
        SCOPED_TRACE(runs[i + 1].text.toStdString());
        // Checks that the original was played at all, since an empty comparison would pass.
        EXPECT_TRUE(verdicts[i].played.contains(1));
        // Every tune played before must give the same note events after cleaning.
        EXPECT_TRUE(playedOtherwise(verdicts[i], verdicts[i + 1]).isEmpty());
        // The cleaned text may bring no new message in its tune.
        EXPECT_EQ(messageLines(newMessages(verdicts[i].messages, verdicts[i + 1].messages, MessagePlace::Tune)),
                  QString());
    }
}

/*
 * Builds web sites from ABC files through SiteBuild and checks what lands under the site root: one
 * page, ABC copy, PDF and MIDI file per tune in abcweb's folders, an index page linking them in
 * tree order, and a full copy of the source in abcweb/abcf. SiteTest supplies the library, the
 * request, the export hooks and the prompter; the hooks count PDF and MIDI calls and can cancel or
 * answer with a failure at a chosen call. Later tests swap in real tools under file-size limits or
 * with cut output, checking that a failed conversion stops the build before the index and leaves
 * the last published files in place.
 */
#include "publish/sitebuild.h"

#include "sitechecks.h"
#include "sitefixture.h"

#include "app/langtexts.h"
#include "core/tooloutcome.h"
#include "platform/filesizesignal.h"

#include "filesizelimit.h"

#include <csignal>

using namespace Qt::StringLiterals;

namespace {
// One tune in CRLF lines, with extra header lines placed before M:, L: and K:; more must end in
// CRLF itself.
QString tune(const QString &x, const QString &title, const QString &more = {})
{
    return u"X:"_s + x + u"\r\nT:"_s + title + u"\r\n"_s + more + u"M:4/4\r\nL:1/8\r\nK:G\r\nGABc dedB|dBAG FGAB|\r\n\r\n"_s;
}

// Titles with what a page must escape, quote and encode.
const QStringList kTitles{u"R&B<3"_s, u"\"Quoted\" l'été"_s, u"Ωδή στη χαρά"_s};

QByteArray threeTunes()
{
    // Declares latin1, yet the text is turned to UTF-8; the copy in abcf is expected to declare
    // utf-8 instead. X numbers 7, 3, 9 out of order check that file order is kept, and the first
    // tune's C:, m: and %%MIDI lines feed the page checks.
    const QString text = u"%abc-2.1\r\n%%abc-charset latin1\r\n\r\n"_s
                         + tune(u"7"_s, kTitles[0], u"C:Ann & Bob\r\nm:~g2 = agfg\r\n%%MIDI program 1\r\n"_s)
                         + tune(u"3"_s, kTitles[1]) + tune(u"9"_s, kTitles[2]);
    return text.toUtf8();
}

QByteArray numberedTunes(const QList<int> &numbers, const QString &title = u"Reel"_s)
{
    QString text = u"%abc\r\n\r\n"_s;
    for (qsizetype n = 0; n < numbers.size(); ++n)
        text += tune(QString::number(numbers[n]), title + (title == u"Reel" ? QString::number(n + 1) : QString()));
    return text.toUtf8();
}

QStringList xLines(const QString &text)
{
    // The X: lines in order, used to check how the copies are numbered.
    QStringList lines;
    for (const QString &line : text.split(u"\r\n"_s))
        if (line.startsWith(u"X:"_s))
            lines.append(line);
    return lines;
}
} // namespace

class SiteBuildTest : public SiteTest
{
};

TEST_F(SiteBuildTest, AFileGivesATuneSetEachAndAnIndexInTreeOrder)
{
    const QString file = addFile(threeTunes(), u"my tunes.abc"_s);
    ASSERT_EQ(build(request(SiteMode::File, tuneKeys(file))), SiteBuild::Outcome::Built);

    // Names join the cleaned title and the X number with _: R&B<3 with X:7 gives R&B_3_7; each run
    // of quotes, spaces and signs such as < becomes one _, é loses its accent, and & and the Greek
    // letters stay.
    const QStringList names{u"R&B_3_7"_s, u"_Quoted_l_ete_3"_s, u"Ωδή_στη_χαρά_9"_s};
    for (const auto &[folder, extension] : {std::pair(u"htm"_s, u".htm"_s), std::pair(u"abct"_s, u".abc"_s),
                                           std::pair(u"pdf"_s, u".pdf"_s), std::pair(u"midi"_s, u".mid"_s)}) {
        QStringList expected;
        for (const QString &name : names) {
            expected.append(name + extension);
            EXPECT_GT(QFileInfo(sitePath(u"abcweb/"_s + folder + u'/' + name + extension)).size(), 0);
        }
        expected.sort();
        EXPECT_EQ(filesIn(u"abcweb/"_s + folder), expected) << folder.toStdString();
    }
    const QString index = siteText(u"abcindex.htm"_s);
    static const QRegularExpression tuneLink(uR"(<p class='tunelst'><a href='abcweb/htm/([^']*)'>)"_s);
    QStringList linked;
    for (auto match = tuneLink.globalMatch(index); match.hasNext();)
        linked.append(QUrl::fromPercentEncoding(match.next().captured(1).toUtf8()));
    // Index order 7, 3, 9 is the file's order, not number order.
    EXPECT_EQ(linked, (QStringList{names[0] + u".htm"_s, names[1] + u".htm"_s, names[2] + u".htm"_s}));

    const QString copy = siteText(u"abcweb/abcf/my tunes.abc"_s);
    // The full copy is re-declared utf-8 and holds the Greek title as is, in the source's X order.
    EXPECT_TRUE(copy.contains(u"%%abc-charset utf-8\r\n"_s));
    EXPECT_FALSE(copy.contains(u"latin1"_s));
    EXPECT_TRUE(copy.contains(kTitles[2]));
    EXPECT_EQ(xLines(copy), (QStringList{u"X:7"_s, u"X:3"_s, u"X:9"_s}));
    // The per-tune ABC keeps the raw title and composer, unescaped.
    EXPECT_TRUE(siteText(u"abcweb/abct/R&B_3_7.abc"_s).startsWith(u"X:7\r\nT:R&B<3\r\nC:Ann & Bob\r\n"_s));
}

TEST_F(SiteBuildTest, EveryPageIsValidHtmlWhoseLinksReachFilesOfTheSite)
{
    const QString file = addFile(threeTunes());
    ASSERT_EQ(build(request(SiteMode::File, tuneKeys(file))), SiteBuild::Outcome::Built);

    const QStringList pages = sitePages(root());
    // Three tune pages plus the index.
    ASSERT_EQ(pages.size(), 4);
    QStringList titles;
    for (const QString &page : pages) {
        SCOPED_TRACE(page.toStdString());
        const SgmlReport report = validatePage(page);
        EXPECT_EQ(report.errors, QString());
        if (!page.endsWith(u"abcindex.htm"_s))
            titles.append(report.title);
        EXPECT_EQ(brokenLinks(page), QStringList());
    }
    titles.sort();
    QStringList expected = kTitles;
    expected.sort();
    EXPECT_EQ(titles, expected);
    const QString tunePage = siteText(u"abcweb/htm/R&B_3_7.htm"_s);
    // MIDI directives and m: lines stay off the page, while the composer is shown as a field with
    // its ampersand escaped.
    EXPECT_FALSE(tunePage.contains(u"MIDI program"_s));
    EXPECT_FALSE(tunePage.contains(u"agfg"_s));
    EXPECT_TRUE(tunePage.contains(u"<p class='field'><b>Composer</b> : Ann &amp; Bob</p>"_s));
}

TEST_F(SiteBuildTest, AListCopyNumbersItsTunesFromOneAndIsNamedAfterTheIndex)
{
    // X numbers 7, 3, 7 hold a repeat; the list copy renumbers them 1, 2, 3 in list order, takes
    // the index name with .abc, and starts with gCreatorLine after %abc.
    const QString file = addFile(numberedTunes({7, 3, 7}));
    const QStringList keys = tuneKeys(file);
    SiteBuildRequest r = request(SiteMode::List, {keys[0], keys[1], keys[2]});
    r.indexName = u"index.htm"_s;
    ASSERT_EQ(build(r), SiteBuild::Outcome::Built);

    const QString copy = siteText(u"abcweb/abcf/index.abc"_s);
    EXPECT_TRUE(copy.startsWith(u"%abc\r\n"_s + gCreatorLine + u"\r\n\r\nX:1\r\n"_s));
    EXPECT_EQ(xLines(copy), (QStringList{u"X:1"_s, u"X:2"_s, u"X:3"_s}));
    EXPECT_TRUE(siteText(u"index.htm"_s).contains(u"href='abcweb/abcf/index.abc'"_s));
    for (const QString &page : sitePages(root()))
        EXPECT_EQ(brokenLinks(page), QStringList()) << page.toStdString();
}

TEST_F(SiteBuildTest, TunesOfOneTitleAndNumberKeepPagesOfTheirOwn)
{
    const QString file = addFile(numberedTunes({1, 1}, u"Same"_s));
    ASSERT_EQ(build(request(SiteMode::File, tuneKeys(file))), SiteBuild::Outcome::Built);
    // Both tunes are titled Same with X:1; the first gets Same_1 and the second _2 more to keep a
    // page of its own, and MIDI files follow the same names.
    EXPECT_EQ(filesIn(u"abcweb/htm"_s), (QStringList{u"Same_1.htm"_s, u"Same_1_2.htm"_s}));
    EXPECT_EQ(filesIn(u"abcweb/midi"_s), (QStringList{u"Same_1.mid"_s, u"Same_1_2.mid"_s}));
}

TEST_F(SiteBuildTest, WithoutFullCopyAndFooterTheirRowsAndFileAreLeftOut)
{
    const QString file = addFile(numberedTunes({1}));
    SiteBuildRequest r = request(SiteMode::File, tuneKeys(file));
    // Turning off fullCopy leaves abcf empty and the index without its fullabc row; resetting
    // footer takes footer out of the index and the tune pages.
    r.fullCopy = false;
    r.footer.reset();
    ASSERT_EQ(build(r), SiteBuild::Outcome::Built);
    EXPECT_EQ(filesIn(u"abcweb/abcf"_s), QStringList());
    EXPECT_FALSE(siteText(u"abcindex.htm"_s).contains(u"fullabc"_s));
    EXPECT_FALSE(siteText(u"abcindex.htm"_s).contains(u"footer"_s));
    EXPECT_FALSE(siteText(u"abcweb/htm/Reel1_1.htm"_s).contains(u"footer"_s));
}

TEST_F(SiteBuildTest, CancelStopsWithoutIndexAndTheNextBuildPublishesAll)
{
    const struct
    {
        const char *why;
        // Call numbers of the MIDI hook start at 1 for each build.
        int cancelAtMidi;   // the tune whose MIDI wait sees the Cancel
    } cases[] = {
        {"during the second tune", 2},
        {"during the last tune", 5},
    };
    const QString file = addFile(numberedTunes({1, 2, 3, 4, 5}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QDir(root()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root()));
        SiteBuild siteBuild(library, *exports, request(SiteMode::File, tuneKeys(file)));
        // Reset so each case counts its calls from the start.
        exports->midiCalls = 0;
        // Cancel at call n lets tune n finish, so n pages exist, while the index and the full copy
        // are never written.
        exports->midiHook = [&siteBuild, &c](int call, const QString &) -> std::optional<QString> {
            if (call == c.cancelAtMidi)
                siteBuild.cancel();
            return std::nullopt;
        };
        EXPECT_EQ(build(siteBuild), SiteBuild::Outcome::Cancelled);
        EXPECT_EQ(filesIn(u"abcweb/htm"_s).size(), c.cancelAtMidi) << "the tune under way is finished";
        EXPECT_FALSE(QFileInfo::exists(sitePath(u"abcindex.htm"_s)));
        EXPECT_EQ(filesIn(u"abcweb/abcf"_s), QStringList());

        exports->midiHook = {};
        // The same SiteBuild object runs again with the hook removed and now writes all five pages
        // and the index.
        EXPECT_EQ(build(siteBuild), SiteBuild::Outcome::Built);
        EXPECT_EQ(filesIn(u"abcweb/htm"_s).size(), 5);
        EXPECT_TRUE(QFileInfo::exists(sitePath(u"abcindex.htm"_s)));
    }
}

TEST_F(SiteBuildTest, AFailedTuneStopsTheBuildWithoutIndex)
{
    struct Case
    {
        const char *why;
        bool pdf;                       // the PDF conversion fails, else the MIDI one
        QString answer;                 // what the failing conversion answers
        SiteBuild::Outcome outcome;
        QString box;                    // the first box shown
    } cases[] = {
        {"the export engine reports a failure", true, kExportFailedText, SiteBuild::Outcome::Failed,
         u"ABC>PS>PDF conversion failure\r\n\r\n"_s},
        {"the MIDI export answers without a file", false, u"* * * Return message from abc2midi * * *\r\n"_s,
         SiteBuild::Outcome::Failed, u"ABC>MIDI conversion failure\r\n\r\n"_s},
        {"the MIDI export timed out", false, kTimeoutText, SiteBuild::Outcome::Failed,
         u"ABC>MIDI conversion failure\r\n\r\n"_s},
        {"Esc during the MIDI wait cancels", false, kEscapeText, SiteBuild::Outcome::Cancelled, {}},
    };
    const QString file = addFile(numberedTunes({1, 2, 3, 4, 5}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        QDir(root()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(root()));
        prompter->shown.clear();
        exports->pdfCalls = exports->midiCalls = 0;
        // Every case fails the second call only, so tune 1 is fully published and tune 2's ABC
        // copy is already written when its conversion fails.
        const HookedSiteExports::Hook failSecond = [&c](int call, const QString &) -> std::optional<QString> {
            return call == 2 ? std::optional<QString>(c.answer) : std::nullopt;
        };
        // Only one hook is set per case; the other is emptied so a previous case's hook cannot
        // fire.
        exports->pdfHook = c.pdf ? failSecond : HookedSiteExports::Hook();
        exports->midiHook = c.pdf ? HookedSiteExports::Hook() : failSecond;

        EXPECT_EQ(build(request(SiteMode::File, tuneKeys(file))), c.outcome);
        EXPECT_EQ(filesIn(u"abcweb/htm"_s), QStringList{u"Reel1_1.htm"_s});
        EXPECT_TRUE(QFileInfo::exists(sitePath(u"abcweb/abct/Reel2_2.abc"_s)));
        EXPECT_FALSE(QFileInfo::exists(sitePath(u"abcindex.htm"_s)));
        const QStringList boxes = boxTexts();
        // Esc gives Cancelled and no box; each failure gives two boxes, the conversion failure
        // ending with the tune's key, then <fail2htm>.
        if (c.box.isEmpty()) {
            EXPECT_EQ(boxes, QStringList());
        } else {
            ASSERT_EQ(boxes.size(), 2);
            EXPECT_EQ(boxes[0], c.box + tuneKeys(file)[1]);
            EXPECT_EQ(boxes[1], GetLangString(u"Msg"_s, u"<fail2htm>"_s));
        }
    }
}

// The first build published the tune; the second cannot write its PDF (the
// folder fills up: a file-size limit, under which the export's Ghostscript
// helper starts) or its MIDI file. What the first build wrote stays.
TEST_F(SiteBuildTest, AFailedConversionKeepsTheFilesOfTheLastBuild)
{
    // The handler is reset to the default before ignoreFileSizeSignal is called, so the test
    // starts from the same state whatever an earlier test left.
    std::signal(SIGXFSZ, SIG_DFL);
    ignoreFileSizeSignal();
    const QString file = addFile(manyFontsTune().toUtf8());
    ASSERT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Built);
    const QString pdf = sitePath(u"abcweb/pdf/Fonts_1.pdf"_s);
    const QString midi = sitePath(u"abcweb/midi/Fonts_1.mid"_s);
    const QByteArray pdfBytes = readBytes(pdf);
    const QByteArray midiBytes = readBytes(midi);
    // Over 64 KiB, so under the 64 KiB limit below the second build cannot write it.
    ASSERT_GT(pdfBytes.size(), 64 * 1024);
    ASSERT_FALSE(midiBytes.isEmpty());

    // A Ghostscript helper of its own, started under the limit, or after it.
    const auto newExports = [this] {
        // Each layer is reset before the object it wraps, then all three are made again from the
        // bottom up.
        exports.reset();
        realExports.reset();
        exporter = std::make_unique<GhostscriptExport>(host, dialogs, gsHostPath());
        realExports = std::make_unique<ProgramSiteExports>(library, *exporter, midiDialog);
        exports = std::make_unique<HookedSiteExports>(*realExports);
    };
    prompter->shown.clear();
    {
        // The limit holds only inside this block; the helper started inside it inherits it as a
        // child process, and it is lifted before the next helper starts.
        const FileSizeLimit limit(64 * 1024);
        newExports();
        EXPECT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Failed);
    }
    ASSERT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(boxTexts()[0].startsWith(u"Context: ExportViaGs\r\n\r\n"_s)) << boxTexts()[0].toStdString();
    EXPECT_EQ(boxTexts()[1], u"ABC>PS>PDF conversion failure\r\n\r\n"_s + tuneKeys(file)[0]);
    // The failed build leaves the first build's PDF byte for byte and adds no file beside it.
    EXPECT_EQ(readBytes(pdf), pdfBytes);
    EXPECT_EQ(filesIn(u"abcweb/pdf"_s), QStringList{u"Fonts_1.pdf"_s});

    prompter->shown.clear();
    newExports();
    // An empty answer from the MIDI hook counts as an export without a file; the build fails and
    // the published MIDI stays as it was.
    exports->midiHook = [](int, const QString &) { return std::optional<QString>(QString()); };
    EXPECT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Failed);
    EXPECT_EQ(boxTexts(), QStringList{u"ABC>MIDI conversion failure\r\n\r\n"_s + tuneKeys(file)[0]});
    EXPECT_EQ(readBytes(midi), midiBytes);
}

// abc2midi runs out of room (a file-size limit on it alone), exits with 1
// and leaves its file cut: the build fails and the tune keeps the MIDI file
// the first build published.
TEST_F(SiteBuildTest, ACutMidiFileIsNotPublished)
{
    ignoreFileSizeSignal();
    const QString file = addFile(longTune(30).toUtf8());
    ASSERT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Built);
    const QString midi = sitePath(u"abcweb/midi/Long_1.mid"_s);
    const QByteArray midiBytes = readBytes(midi);
    ASSERT_GT(midiBytes.size(), 1024);

    prompter->shown.clear();
    // Points the build at a wrapper that runs the system abc2midi under ulimit -f 1, so only that
    // process is limited and this one keeps writing.
    gToolAbc2midi = homePath(u"bin/abc2midi"_s);
    writeExecutable(gToolAbc2midi, "#!/bin/sh\nulimit -f 1\nexec /usr/bin/abc2midi \"$@\"\n");
    EXPECT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Failed);
    ASSERT_EQ(boxTexts().size(), 2);
    EXPECT_TRUE(boxTexts()[0].startsWith(u"Context: ExportToMidi\r\n\r\nabc2midi could not finish its MIDI file"_s))
        << boxTexts()[0].toStdString();
    EXPECT_EQ(boxTexts()[1], u"ABC>MIDI conversion failure\r\n\r\n"_s + tuneKeys(file)[0]);
    EXPECT_EQ(readBytes(midi), midiBytes);
    EXPECT_EQ(filesIn(u"abcweb/midi"_s), QStringList{u"Long_1.mid"_s});
}

// abcm2ps's file in the cache is cut (the data folder's disk is full), yet
// abcm2ps exits with 0 and says it wrote every page: the build fails and the
// tune keeps the PDF the first build published.
TEST_F(SiteBuildTest, APdfOfACutPostScriptFileIsNotPublished)
{
    const QString file = addFile(twoPageTunes().toUtf8());
    const QStringList keys = tuneKeys(file);
    ASSERT_EQ(build(request(SiteMode::Tune, keys.mid(0, 1))), SiteBuild::Outcome::Built);
    const QString pdf = sitePath(u"abcweb/pdf/One_1.pdf"_s);
    const QByteArray pdfBytes = readBytes(pdf);
    ASSERT_FALSE(pdfBytes.isEmpty());

    prompter->shown.clear();
    // From here abcm2ps leaves a cut PostScript file while still exiting 0, so only the check on
    // that file can stop the PDF.
    useCutAbcm2ps();
    EXPECT_EQ(build(request(SiteMode::Tune, keys.mid(0, 1))), SiteBuild::Outcome::Failed);
    ASSERT_EQ(boxTexts().size(), 2);
    // <psNotWhole> takes the PostScript path as its argument.
    EXPECT_TRUE(boxTexts()[0].contains(GetLangString(u"Msg"_s, u"<psNotWhole>"_s).arg(exporter->postScriptPath())))
        << boxTexts()[0].toStdString();
    EXPECT_EQ(boxTexts()[1], u"ABC>PS>PDF conversion failure\r\n\r\n"_s + keys[0]);
    EXPECT_EQ(readBytes(pdf), pdfBytes);
    EXPECT_EQ(filesIn(u"abcweb/pdf"_s), QStringList{u"One_1.pdf"_s});
}

// Many collections leave T: empty. Such a tune is called by its file's
// name and X: number wherever the site shows it; its files keep their names.
TEST_F(SiteBuildTest, AnUntitledTuneIsCalledByItsFileAndNumberEverywhere)
{
    // The untitled X:10 is named _10, an empty title then the number, while its caption everywhere
    // is the file name and X number.
    const QString file = addFile((tune(u"10"_s, {}) + tune(u"11"_s, u"Named"_s)).toUtf8(), u"session.abc"_s);
    ASSERT_EQ(build(request(SiteMode::File, tuneKeys(file))), SiteBuild::Outcome::Built);

    const QString caption = u"session.abc X:10"_s;
    EXPECT_TRUE(siteText(u"abcindex.htm"_s)
                    .contains(u"<p class='tunelst'><a href='abcweb/htm/_10.htm'>"_s + caption + u"</a></p>"_s));
    const QString page = siteText(u"abcweb/htm/_10.htm"_s);
    EXPECT_TRUE(page.contains(u"<title>"_s + caption + u"</title>"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"<h1 class='h1tune'>"_s + caption + u"</h1>"_s)) << page.toStdString();
    EXPECT_EQ(pdfTitle(sitePath(u"abcweb/pdf/_10.pdf"_s)), caption);
    EXPECT_EQ(pdfTitle(sitePath(u"abcweb/pdf/Named_11.pdf"_s)), u"Named"_s);
}

TEST_F(SiteBuildTest, DollarFInATunesPdfPrintsItsFileName)
{
    const QString file = addFile(tune(u"1"_s, u"Reel"_s, u"%%footer \"From $F\"\r\n"_s).toUtf8(), u"my reels.abc"_s);
    ASSERT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Built);
    // $F in a %%footer is printed as the source file's name in the tune's PDF.
    const QString text = pdfText(sitePath(u"abcweb/pdf/Reel_1.pdf"_s));
    EXPECT_TRUE(text.contains(u"From my reels.abc"_s)) << text.toStdString();
}

TEST_F(SiteBuildTest, AnAbcFileNameTheSystemRefusesIsAskedAgain)
{
    // A 300-character title gives a name the system refuses, so the build asks for another;
    // ../escape is refused as well and asked again, and "  short one " is trimmed to short one.
    const QString longTitle(300, u'a');
    const QString file = addFile(numberedTunes({1}, longTitle));
    prompter->inputs = {u"../escape"_s, u"  short one "_s};
    ASSERT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Built);
    EXPECT_EQ(prompter->prompts.size(), 2);
    EXPECT_EQ(filesIn(u"abcweb/htm"_s), QStringList{u"short one.htm"_s});
    EXPECT_EQ(filesIn(u"abcweb/pdf"_s), QStringList{u"short one.pdf"_s});
    EXPECT_FALSE(QFileInfo::exists(sitePath(u"abcweb/escape.abc"_s)));

    QDir(root()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(root()));
    // A nullopt answer to the name prompt ends the build Cancelled before any page is written.
    prompter->inputs = {std::nullopt};
    EXPECT_EQ(build(request(SiteMode::Tune, tuneKeys(file))), SiteBuild::Outcome::Cancelled);
    EXPECT_EQ(filesIn(u"abcweb/htm"_s), QStringList());
}

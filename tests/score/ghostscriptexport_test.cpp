/*
 * Exercises the Ghostscript export end to end through ExportViaGs. Each test adds ABC text to the
 * fixture's library, exports a tune key, a file key or raw ABC text to PDF, images or the printer,
 * and checks the written files, the working files in the cache and what the user was told. An
 * empty string from ExportViaGs means the export ran or was cancelled; kExportFailedText means it
 * failed. The fixture's driver answers the format window, dialogs supplies save paths and printer
 * output, prompter records and answers questions, and host records status messages, progress and
 * score refreshes. Several tests swap abcm2ps for a shell script or cap file sizes to force a
 * failure.
 */
#include "encodingcases.h"
#include "exportfixture.h"

#include "app/langtexts.h"
#include "platform/filesizesignal.h"
#include "score/exportcommands.h"
#include "score/exportstaging.h"
#include "score/formatpreview.h"

#include "filesizelimit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

QString readText(const QString &path)
{
    // Decodes the whole file as UTF-8. It is used for the working ABC, PostScript and format
    // files, which the tests expect to hold UTF-8.
    return QString::fromUtf8(readBytes(path));
}

// Plain runs of letters, so that the PDF's text can be compared whatever
// its spacing.
QString lettersOnly(QString text)
{
    // Every character outside the ASCII letters goes, accented letters included, so "Morning
    // (Star)" becomes "MorningStar". Both sides of a comparison are stripped the same way, so
    // dropped accents still compare equal.
    text.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    return text;
}

} // namespace

TEST_F(ExportTest, AnEmptySourceDoesNothing)
{
    // An empty source is success with no work done: no window is driven and no question is shown.
    EXPECT_TRUE(exporter->ExportViaGs("", "pdf").isEmpty());
    EXPECT_TRUE(driver.seen.isEmpty());
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(ExportTest, PdfOfATuneHasAbcm2psPagesAndItsTitle)
{
    // longTune(30, ...) is the fixture's tune that abcm2ps engraves on three pages, as the second
    // page count asserts.
    addFile(longTune(30, "Three pages").toUtf8());
    const QString pdf = homePath("tune.pdf");
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "pdf", pdf).isEmpty());
    EXPECT_TRUE(driver.seen.isEmpty()) << "a caller-given file needs no window";
    // abcm2ps is run directly on the export's working ABC file with the user's format file. Equal
    // counts show that Ghostscript neither adds nor drops a page.
    EXPECT_EQ(pdfPageCount(pdf), abcm2psPageCount(exporter->abcPath(), {"-F", f_export::formatFilePath()}));
    EXPECT_EQ(pdfPageCount(pdf), 3);
    EXPECT_TRUE(pdfText(pdf).contains("Three pages"));
    // The status line gets the in-progress text, led by CR LF and a space, and is then cleared
    // once the export is done.
    EXPECT_EQ(host.messages, (QStringList{"\r\n " + GetLangString("Msg", "<expInProc>"), "<cleared>"}));
}

// A published PDF names what it holds; the user's folders stay out of it.
TEST_F(ExportTest, PdfTitleIsTheTunesTheFilesOrTheListsName)
{
    // Three tunes: the first has two titles and characters that PDF strings and abcm2ps treat
    // specially, and the third, X:30, has an empty title and so needs a fallback.
    const QString file = addFile(QStringLiteral("X:1\r\nT:Morning (Star) \\ é\r\nT:Second title\r\nK:C\r\nCDEF|\r\n"
                                                "X:2\r\nT:Night\r\nK:C\r\nGABc|\r\n"
                                                "X:30\r\nT:\r\nK:C\r\nABcd|\r\n")
                                     .toUtf8(),
                                 QStringLiteral("reels.abc"));
    const struct
    {
        const char *why;
        QString source;
        QString title;
    } cases[] = {
        {"a tune: its first title, brackets, backslash and accent kept", gKTuneCur, "Morning (Star) \\ é"},
        {"an untitled tune: its file and number", file + "_tune3", "reels.abc X:30"},
        {"a file: its name", file, "reels.abc"},
        {"the tune list's tunes: the list's name", "X:1\r\nT:Listed\r\nK:C\r\nC|\r\n",
         GetLangString("MainForm", "<lstTunes>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString pdf = homePath("title.pdf");
        // Every case writes to the same PDF path, so each export must replace the previous case's
        // file.
        ASSERT_TRUE(exporter->ExportViaGs(c.source, "pdf", pdf).isEmpty());
        EXPECT_EQ(pdfTitle(pdf), c.title);
        // The PDF must carry neither the user's folder path nor the working file's name
        // "export.abc", in its title or anywhere else.
        EXPECT_FALSE(readBytes(pdf).contains(dirUser.toUtf8()));
        EXPECT_FALSE(readBytes(pdf).contains(QByteArrayLiteral("export.abc")));
    }
}

// abcm2ps prints the path of the file it reads for $F, which would be a
// working file in the user's data folder.
TEST_F(ExportTest, DollarFPrintsTheTunesOwnFileName)
{
    // wholeFile picks the file's key instead of the current tune. neverSaved turns the file into a
    // new, unsaved one. format is written to the user's format file, and an empty value empties
    // that file.
    const struct
    {
        const char *why;
        QByteArray text;
        QByteArray format;
        bool wholeFile;
        bool neverSaved;
        QString printed;
    } cases[] = {
        {"a tune's header", "X:1\r\nT:Jig\r\n%%header \"Head $F\"\r\nK:C\r\nCDEF|\r\n", "", false, false,
         "Head my reels.abc"},
        {"a file's footer", "%%footer \"Foot $F\"\r\n\r\nX:1\r\nT:Jig\r\nK:C\r\nCDEF|\r\n", "", true, false,
         "Foot my reels.abc"},
        {"the engraving format's footer", "X:1\r\nT:Jig\r\nK:C\r\nCDEF|\r\n", "footer Format $F\t\t\n", false, false,
         "Format my reels.abc"},
        {"a file never saved: its caption", "X:1\r\nT:Jig\r\nI:footer Foot $F\r\nK:C\r\nCDEF|\r\n", "", false, true,
         "Foot " + GetLangString("Msg", "<newAbcFile>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString file = addFile(c.text, "my reels.abc");
        if (c.neverSaved) {
            // Tagging the node "<new>" and captioning it with the new-file text makes $F print
            // that caption, since no file name exists yet.
            library.store().node(file)->tag = "<new>";
            library.store().setText(library.store().node(file), GetLangString("Msg", "<newAbcFile>"));
        }
        // The format is written on every pass, even when it is empty, so an earlier case's footer
        // cannot carry over.
        writeBytes(f_export::formatFilePath(), c.format);
        const QString pdf = homePath("dollar.pdf");
        ASSERT_TRUE(exporter->ExportViaGs(c.wholeFile ? file : gKTuneCur, "pdf", pdf).isEmpty());
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(c.printed)) << text.toStdString();
        // Neither working file name may leak into the printed text in place of the tune's own file
        // name.
        EXPECT_FALSE(text.contains("export")) << text.toStdString();
        // The export puts the file name in place of $F in a working copy; the user's format file
        // keeps its bytes and its $F.
        EXPECT_EQ(readBytes(f_export::formatFilePath()), c.format) << "the user's format is left as it is";
    }
}

// abcm2ps reads a double quote, a backslash or a percent sign of the name
// as a sign of its own: each must still print as itself.
TEST_F(ExportTest, DollarFPrintsANameWithAbcm2psSignsWhole)
{
    const struct
    {
        const char *why;
        QString footer;
        QString name;
    } cases[] = {
        {"double quotes inside a quoted footer", "%%footer \"Foot $F\"", "my \"best\" tunes.abc"},
        {"a backslash before a double quote", "%%footer \"Foot $F\"", "odd\\\"name.abc"},
        {"a percent sign in a footer without quotes", "I:footer Foot $F", "50% reels.abc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // Each case adds a file under a name that holds abcm2ps's special characters. The footer
        // is quoted in the first two cases and unquoted in the third.
        addFile(("X:1\r\nT:Jig\r\n" + c.footer + "\r\nK:C\r\nCDEF|\r\n").toUtf8(), c.name);
        const QString pdf = homePath("names.pdf");
        ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "pdf", pdf).isEmpty());
        const QString text = pdfText(pdf);
        // The whole name must print unchanged: quotes, backslash and percent sign included, with
        // nothing cut after them.
        EXPECT_TRUE(text.contains("Foot " + c.name)) << text.toStdString();
    }
}

// The preview engraves with the format file too: "$F" typed in its footer
// prints the name of the file that the previewed text comes from.
TEST_F(ExportTest, TheFormatPreviewsDollarFPrintsTheTunesOwnFileName)
{
    const QString tune = "X:1\r\nT:Jig\r\nK:C\r\nCDEF|\r\n";
    const struct
    {
        const char *why;
        bool neverSaved;
        bool tuneList;
        QString printed;
    } cases[] = {
        {"a saved file", false, false, "my reels.abc"},
        {"a file never saved: its caption", true, false, GetLangString("Msg", "<newAbcFile>")},
        {"the tune list: the list's name", false, true, GetLangString("MainForm", "<lstTunes>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString file = addFile(tune.toUtf8(), "my reels.abc");
        if (c.neverSaved) {
            library.store().node(file)->tag = "<new>";
            library.store().setText(library.store().node(file), GetLangString("Msg", "<newAbcFile>"));
        }
        QByteArray preview;
        // Inside the format window, the left footer gets $F, the first preview page is engraved,
        // and the test waits up to 60 seconds for the page to be shown and the preview to go idle.
        // Only then is the preview's PostScript read.
        answerFormatWindow([&preview](f_export &window) {
            window.txt_ftrL->setText("Format $F");
            QSignalSpy shown(&window.preview(), &FormatPreview::pageShown);
            window.Preview(1, false, false);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !window.preview().isBusy(); }, 60000));
            preview = readBytes(window.preview().postScriptPath());
        });
        // "setup" only opens the format window; the preview inside it is what is checked. The tune
        // list is reached by passing raw ABC text instead of a key.
        ASSERT_TRUE(exporter->ExportViaGs(c.tuneList ? tune : gKTuneCur, "setup").isEmpty());
        // Takes 80 bytes from the PostScript string "(Format ". Requiring ')' right after the name
        // proves the string holds the name alone.
        const QByteArray printed = preview.mid(preview.indexOf("(Format "), 80);
        EXPECT_TRUE(printed.startsWith(("(Format " + c.printed + ')').toUtf8())) << printed.toStdString();
        EXPECT_TRUE(readText(f_export::formatFilePath()).contains("Format $F")) << "the user's format keeps $F";
        // The preview's own substitution leaves nothing at the export's working format path.
        EXPECT_FALSE(QFile::exists(exporter->formatPath())) << "the export's working format is the export's";
    }
}

TEST_F(ExportTest, TheTuneListsDollarFIsTheListsName)
{
    const QString pdf = homePath("list.pdf");
    // Raw ABC text counts as the tune list's text, so $F prints the list's name.
    ASSERT_TRUE(exporter->ExportViaGs("X:1\r\nT:Listed\r\n%%footer \"Foot $F\"\r\nK:C\r\nC|\r\n", "pdf", pdf).isEmpty());
    EXPECT_TRUE(pdfText(pdf).contains("Foot " + GetLangString("MainForm", "<lstTunes>"))) << pdfText(pdf).toStdString();
}

TEST_F(ExportTest, TheCorpusFooterNamesItsFile)
{
    SKIP_WITHOUT_CORPUS();
    // This corpus file's footer uses the file's name; the working file's name must not show
    // instead.
    const QString key = addFile(readBytes(corpusPath("debian-abcm2ps/sample3.abc")), "sample3.abc");
    const QString pdf = homePath("sample3.pdf");
    ASSERT_TRUE(exporter->ExportViaGs(key, "pdf", pdf).isEmpty());
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("sample3.abc")) << text.toStdString();
    EXPECT_FALSE(text.contains("export.abc")) << text.toStdString();
}

TEST_F(ExportTest, PdfOfAWholeCorpusFileHasEveryTitle)
{
    SKIP_WITHOUT_CORPUS();
    // The bytes are later decoded as Latin-1, so every byte maps to one character. Any non-ASCII
    // letters are then removed by lettersOnly on both sides anyway.
    const QByteArray file = readBytes(corpusPath("nmd-original/reelsu-z.abc"));
    const QString key = addFile(file);
    const QString pdf = homePath("reels.pdf");
    ASSERT_TRUE(exporter->ExportViaGs(key, "pdf", pdf).isEmpty());

    // As in the three-page test, Ghostscript's page count must equal abcm2ps's own count for the
    // same working file and format.
    EXPECT_EQ(pdfPageCount(pdf), abcm2psPageCount(exporter->abcPath(), {"-F", f_export::formatFilePath()}));
    const QString text = lettersOnly(pdfText(pdf));
    // Matches an X: line, its number and optional CR, then captures the T: line right after it.
    // Only each tune's first title counts, and a tune whose title does not follow X: directly is
    // missed.
    const QRegularExpression firstTitle(QStringLiteral(R"(X:\s*\d+\s*\r?\nT:([^\r\n]*))"));
    int titles = 0;
    for (const QRegularExpressionMatch &title : firstTitle.globalMatch(QString::fromLatin1(file))) {
        ++titles;
        EXPECT_TRUE(text.contains(lettersOnly(title.captured(1)))) << title.captured(1).toStdString();
    }
    // Guards the regular expression: the file holds 34 tunes whose title line follows the X: line.
    EXPECT_EQ(titles, 34);
}

TEST_F(ExportTest, TitlesOfEveryFileEncodingReachThePdf)
{
    int file = 0;
    for (const EncodingCase &c : kEncodingCases) {
        SCOPED_TRACE(c.why);
        const QString key = addFile(c.file, QStringLiteral("encoding%1.abc").arg(++file));
        const QString pdf = homePath(QStringLiteral("encoding%1.pdf").arg(file));
        // Each encoding is exported twice, first as the current tune and then as its whole file,
        // both into the same PDF.
        for (const QString &source : {gKTuneCur, key}) {
            ASSERT_TRUE(exporter->ExportViaGs(source, "pdf", pdf).isEmpty());
            EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Caf\u00e9"))) << pdfText(pdf).toStdString();
            // Ghostscript reads the euro back as another sign: the PostScript shows it.
            const QString postScript = readText(exporter->postScriptPath());
            // The working PostScript holds the title in UTF-8 inside abcm2ps's title comment, and
            // names the glyphs for é and the euro.
            EXPECT_TRUE(postScript.contains(QStringLiteral("% --- title Caf\u00e9 \u20ac\n")));
            EXPECT_TRUE(postScript.contains("/eacute") && postScript.contains("/Euro"));
            // The working ABC no longer declares the file's Latin-1 charset, because its text was
            // converted before abcm2ps reads it.
            EXPECT_FALSE(readText(exporter->abcPath()).contains("iso-8859-1"));
        }
    }
}

TEST_F(ExportTest, Latin2LettersOfTheCurrentFileArePlainUnlessPassedAsText)
{
    // The title holds two bytes above 0x7F, and the file declares iso-8859-2, so they are read as
    // Latin-2 letters.
    const QByteArray tune = "X:1\nT:\xb9\xe8" "ardas\nM:2/4\nK:Am\nABcd|\n";
    const QString latin2 = addFile("%%abc-charset iso-8859-2\n\n" + tune, "cz.abc");
    const QString latin2Tune = gKTuneCur;
    const QString pdf = homePath("cz.pdf");

    // Exported by its key, the tune reaches abcm2ps with those two letters written as plain ASCII
    // letters.
    ASSERT_TRUE(exporter->ExportViaGs(latin2Tune, "pdf", pdf).isEmpty());
    EXPECT_TRUE(readText(exporter->abcPath()).contains("T:scardas\r\n")) << readText(exporter->abcPath()).toStdString();
    ASSERT_TRUE(exporter->ExportViaGs(latin2, "pdf", pdf).isEmpty());
    // Exported as a whole file, the charset header is rewritten to utf-8 and the title again gets
    // the plain letters.
    EXPECT_TRUE(readText(exporter->abcPath()).contains("%%abc-charset utf-8\r\n"));
    EXPECT_TRUE(readText(exporter->abcPath()).contains("T:scardas\r\n"));

    // The tune's text is fetched and passed as ABC text. With no file behind it, the two
    // characters keep the code values of the original bytes and are not changed.
    const Result<QString> text = library.GetStringTune(latin2Tune, true, 0);
    ASSERT_TRUE(text);
    ASSERT_TRUE(exporter->ExportViaGs(*text, "pdf", pdf).isEmpty());
    EXPECT_TRUE(readText(exporter->abcPath()).contains("T:\u00b9\u00e8" "ardas\r\n"));

    // The latin1.abc file is added after the Latin-2 one. The same tune key is then exported with
    // this file's iso-8859-1 header deciding, so the title's characters are again left as they
    // are.
    addFile("%%abc-charset iso-8859-1\n\nX:1\nT:Other\nK:C\nC|\n", "latin1.abc");
    ASSERT_TRUE(exporter->ExportViaGs(latin2Tune, "pdf", pdf).isEmpty());
    EXPECT_TRUE(readText(exporter->abcPath()).contains("T:\u00b9\u00e8" "ardas\r\n"))
        << "the current file's header decides";
}

TEST_F(ExportTest, ImagesAreGreyPagesNumberedInTheirFolder)
{
    addFile(longTune(30, "Three pages").toUtf8());
    const struct
    {
        const char *type;
        const char *typed;
        const char *firstPage;
    } cases[] = {
        {"png", "out.v1/reel", "out.v1/reel1.png"},
        {"jpg", "out.v1/reel.jpg", "out.v1/reel1.jpg"},
        {"bmp", "out.v1/REEL.BMP", "out.v1/REEL1.BMP"},
    };
    QDir().mkpath(homePath("out.v1"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        answerFormatWindow();
        dialogs.paths = {homePath(c.typed)};
        ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, c.type).isEmpty());
        // Strips the page number to get the set's base name, for example out.v1/reel1.png becomes
        // out.v1/reel.png. The dot after "v1" is followed by a slash, so it is left alone.
        const QStringList pages = existingPageFiles(QString(homePath(c.firstPage)).replace("1.", "."));
        ASSERT_EQ(pages.size(), 3);
        EXPECT_EQ(pages.first(), homePath(c.firstPage));
        for (const QString &page : pages) {
            QImageReader reader(page);
            // Qt's image reader names the JPEG format "jpeg", so "jpg" is mapped before comparing.
            EXPECT_EQ(reader.format(), QByteArray(c.type).replace("jpg", "jpeg"));
            const QImage picture = reader.read();
            EXPECT_TRUE(picture.isGrayscale()) << page.toStdString();
        }
        // The last question offers to view the result, naming the type in upper case.
        EXPECT_EQ(prompter->shown.last().text, GetLangString("Msg", "<viewFile>") + " [" + QString(c.type).toUpper() + "] ?");
    }
}

TEST_F(ExportTest, TheSaveDialogProposesANameAndTheLastFolderWhenSoSet)
{
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    host.editor = "X:1\r\nT:Kesh\r\nK:G\r\nGABc|\r\n";
    gIni->writeValue("General", "dirDef", homePath("music"));
    QDir().mkpath(homePath("first"));
    // "1" keeps the last export folder between saves; "0" always starts from the default folder.
    for (const char *keep : {"1", "0"}) {
        SCOPED_TRACE(keep);
        gIni->writeValue("General", "keepLastExportDir", keep);
        // The kept folder is global, so it is cleared on each pass; otherwise case "1" would leak
        // into case "0".
        gLastExportDir.clear();
        dialogs.requests.clear();
        // Two windows are queued, one for each of the two exports below, and two paths are given
        // for their save dialogs.
        answerFormatWindow();
        answerFormatWindow();
        dialogs.paths = {homePath("first/kesh.pdf"), homePath("first/kesh2.pdf")};
        exporter->ExportViaGs(gKTuneCur, "pdf");
        exporter->ExportViaGs(gKTuneCur, "pdf");
        ASSERT_EQ(dialogs.requests.size(), 2);
        EXPECT_EQ(dialogs.requests[0].folder, homePath("music"));
        // With keeping on, the second dialog opens in the folder of the first chosen file, with a
        // trailing slash; with it off, the default folder is used again.
        EXPECT_EQ(dialogs.requests[1].folder, keep == QString("1") ? homePath("first/") : homePath("music"));
        EXPECT_EQ(gLastExportDir, keep == QString("1") ? homePath("first/") : QString());
        // The proposed name comes from the tune's title plus the type's extension.
        EXPECT_EQ(dialogs.requests[0].suggestedName, "Kesh.pdf");
        EXPECT_EQ(dialogs.requests[0].title, GetLangString("Msg", "<exportTuneTo>") + " PDF");
        EXPECT_EQ(dialogs.requests[0].filter, GetLangString("Msg", "<pdfFile>") + " PDF (*.pdf)");
    }
}

TEST_F(ExportTest, TheScorePanesOptionsReplaceTheFormatFile)
{
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    const QString arguments = homePath("abcm2ps-arguments");
    gToolAbcm2ps = homePath("abcm2ps");
    // The fake abcm2ps writes each argument on its own line to a file, then runs the installed
    // abcm2ps with the same arguments, so the export still gets real PostScript.
    writeBytes(gToolAbcm2ps, ("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + arguments + "'\nexec /usr/bin/abcm2ps \"$@\"\n").toUtf8());
    QFile::setPermissions(gToolAbcm2ps, QFile::permissions(gToolAbcm2ps) | QFileDevice::ExeOwner);
    // The score pane's options, with a quoted path and spaces around them as stored.
    gOptTabs = " -F \"/u/tabs.fmt\" -T2 ";

    // With the jump-format box checked, the pane's options take the place of the format file. The
    // quotes around the path are stripped and -F with the working format is not added.
    answerFormatWindow([](f_export &window) { window.chk_jumpFormat->setChecked(true); });
    dialogs.paths = {homePath("jump.pdf")};
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "pdf").isEmpty());
    EXPECT_EQ(readText(arguments).split('\n', Qt::SkipEmptyParts),
              (QStringList{exporter->abcPath(), "-F", "/u/tabs.fmt", "-T2", "-s0.65", "-O", exporter->postScriptPath()}));

    answerFormatWindow();
    dialogs.paths = {homePath("format.pdf")};
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "pdf").isEmpty());
    // Without the box, abcm2ps gets the export's working format, a byte copy of the user's format
    // file.
    EXPECT_EQ(readText(arguments).split('\n', Qt::SkipEmptyParts),
              (QStringList{exporter->abcPath(), "-O", exporter->postScriptPath(), "-F", exporter->formatPath()}));
    EXPECT_EQ(readBytes(exporter->formatPath()), readBytes(f_export::formatFilePath()));
}

TEST_F(ExportTest, TheWindowOpensWithTheTypesResolution)
{
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    const struct
    {
        const char *type;
        const char *printResolution;  // nullptr: not stored
        const char *shown;
    } cases[] = {{"prn", "150", "150"}, {"prn", nullptr, "120"}, {"pdf", "150", "300"}, {"jpg", "150", "120"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + (c.printResolution ? c.printResolution : "none"));
        // For the "not stored" case, an empty value is written and then the whole settings file is
        // removed, so no resolution is left at all.
        gIni->writeValue("Export", "printResolution", c.printResolution ? c.printResolution : "");
        if (!c.printResolution)
            QFile::remove(gIni->path());
        QString shown;
        driver.answer<f_export>([&](f_export &window) {
            shown = window.txt_resol->text();
            window.bt_cancel_Click();
        });
        // Cancelling the window counts as success: the empty string, not the failure text.
        EXPECT_TRUE(exporter->ExportViaGs(gKTuneCur, c.type).isEmpty());
        EXPECT_EQ(shown, c.shown);
    }
    EXPECT_FALSE(QFile::exists(exporter->postScriptPath())) << "a cancelled window engraves nothing";
}

TEST_F(ExportTest, MissingAbcm2psIsToldWithThePostScriptPathAndShownOnTheScorePane)
{
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    gToolAbcm2ps = homePath("no-such-abcm2ps");
    // Goes through the menu command to also see what the menu layer reports on the host.
    ExportCommands commands(host, dialogs, *exporter);
    answerFormatWindow();
    dialogs.paths = {homePath("kesh.pdf")};
    commands.mnu_ExportTuneViaGS_Click(0);

    ASSERT_EQ(prompter->shown.size(), 1);
    // The error text starts with the PostScript path it was meant to write, then three line
    // breaks, then the reason.
    EXPECT_TRUE(prompter->shown[0].text.startsWith(exporter->postScriptPath() + "\n\n\n"))
        << prompter->shown[0].text.toStdString();
    EXPECT_TRUE(prompter->shown[0].text.contains("could not be started"));
    EXPECT_EQ(host.messages, QStringList{kExportFailedText});
    // After a failed export the menu command does not draw the score again.
    EXPECT_EQ(host.refreshes, 0);
}

TEST_F(ExportTest, MissingGhostscriptLibrarySwitchesToManualMode)
{
    // The helper process gets a library that does not exist, so Ghostscript cannot load.
    exporter = std::make_unique<GhostscriptExport>(host, dialogs, gsHostPath(),
                                                   QStringList{"--library", "bogus"});
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    EXPECT_EQ(exporter->ExportViaGs(gKTuneCur, "pdf", homePath("kesh.pdf")), kExportFailedText);
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_TRUE(prompter->shown[0].text.startsWith(GetLangString("Msg", "<gsdllErr>")));
    // A missing Ghostscript library switches the host to manual mode and tells the user so on the
    // status line. No target file is created.
    EXPECT_TRUE(host.manualMode);
    EXPECT_EQ(host.messages.last(), GetLangString("Msg", "<gsDegrad>"));
    EXPECT_FALSE(QFile::exists(homePath("kesh.pdf")));
}

// A folder filled to the last byte, made by a file-size limit: abcm2ps's
// PostScript fits, the export does not. The helper started under the limit
// is bound by it.
TEST_F(ExportTest, AConversionCutShortKeepsTheOldFileAndSaysWhy)
{
    // The default action is restored first and then ignored, so a write past the limit fails with
    // an error that can be reported instead of killing the test.
    std::signal(SIGXFSZ, SIG_DFL);
    ignoreFileSizeSignal();
    const struct
    {
        const char *type;
        QString tune;
        // For bmp the first page file stands for the target, because image pages are numbered.
        const char *target;     // the file that must keep its bytes
        QString why;            // in the message
    } cases[] = {
        {"pdf", manyFontsTune(), "full/tune.pdf", "did not write " + homePath("full/tune.pdf") + " whole"},
        {"bmp", longTune(10), "full/tune1.bmp", "File too large"},
    };
    QDir().mkpath(homePath("full"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        addFile(c.tune.toUtf8(), QStringLiteral("%1.abc").arg(c.type));
        writeBytes(homePath(c.target), "old");
        prompter->shown.clear();
        // A fresh exporter per case keeps one case's helper state out of the next.
        exporter = std::make_unique<GhostscriptExport>(host, dialogs, gsHostPath());
        QString result;
        {
            // The limit lasts only for this block, so the checks below can read and write freely.
            const FileSizeLimit limit(64 * 1024);
            result = exporter->ExportViaGs(gKTuneCur, c.type, homePath(QStringLiteral("full/tune.") + c.type));
        }
        EXPECT_EQ(result, kExportFailedText);
        // abcm2ps's PostScript stayed under the limit, so the cut happened in the Ghostscript
        // step.
        EXPECT_LT(QFileInfo(exporter->postScriptPath()).size(), 64 * 1024) << "abcm2ps was not stopped by the limit";
        ASSERT_EQ(prompter->shown.size(), 1);
        EXPECT_TRUE(prompter->shown[0].text.startsWith("Context: ExportViaGs\r\n\r\n"));
        EXPECT_TRUE(prompter->shown[0].text.contains(c.why)) << prompter->shown[0].text.toStdString();
        EXPECT_EQ(readBytes(homePath(c.target)), "old");
        // The old file is the folder's only entry: no partial or temporary new file is left beside
        // it.
        EXPECT_EQ(QDir(homePath("full")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(c.target).fileName()})
            << "nothing of the new file is left beside it";
        QFile::remove(homePath(c.target));
    }
}

// abcm2ps's file in the cache is cut (the data folder's disk is full while
// the target's is not): nothing is made of it, and what the last export
// wrote stays.
TEST_F(ExportTest, ACutPostScriptFileReplacesNothingAndSaysWhy)
{
    const QString file = addFile(twoPageTunes().toUtf8());
    QDir().mkpath(homePath("out"));
    // Snapshots the out folder as file names mapped to their bytes, to prove below that a failed
    // export changes nothing there.
    const auto filesOut = [this] {
        QMap<QString, QByteArray> files;
        const QDir out(homePath("out"));
        for (const QString &name : out.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            files.insert(name, readBytes(out.filePath(name)));
        return files;
    };
    dialogs.printerOutput = homePath("printed.pdf");
    for (const char *type : {"pdf", "png", "prn"}) {
        SCOPED_TRACE(type);
        // Printing has no target file, so no earlier export is made for it and the format window
        // must be answered.
        const bool printing = QString(type) == "prn";
        const QString target = homePath(QStringLiteral("out/tunes.") + type);
        // Set on every pass so the good export runs the installed abcm2ps before useCutAbcm2ps
        // takes effect.
        gToolAbcm2ps = "/usr/bin/abcm2ps";
        if (!printing) {
            // A good export first, so there is an earlier result that the failing one must not
            // touch.
            ASSERT_TRUE(exporter->ExportViaGs(file, type, target).isEmpty());
        }
        const QMap<QString, QByteArray> before = filesOut();
        prompter->shown.clear();
        useCutAbcm2ps();
        if (printing)
            answerFormatWindow();

        EXPECT_EQ(exporter->ExportViaGs(file, type, printing ? QString() : target), kExportFailedText);
        ASSERT_EQ(prompter->shown.size(), 1);
        const QString told = prompter->shown[0].text;
        // The message names the cut PostScript file through the <psNotWhole> text, and gives the
        // reason.
        EXPECT_TRUE(told.contains(GetLangString("Msg", "<psNotWhole>").arg(exporter->postScriptPath())))
            << told.toStdString();
        EXPECT_TRUE(told.contains("stops before its end")) << told.toStdString();
        EXPECT_EQ(filesOut(), before);
    }
    // The PDF from the first pass's good export is still whole after all three failures.
    EXPECT_EQ(pdfPageCount(homePath("out/tunes.pdf")), 2);
    EXPECT_EQ(dialogs.printerQuestions, 0) << "nothing is printed";
}

TEST_F(ExportTest, AWholeConversionReplacesTheOldFiles)
{
    addFile(longTune(30, "Three pages").toUtf8());
    QDir().mkpath(homePath("out"));
    for (const char *name : {"out/tune.pdf", "out/tune1.png", "out/tune2.png"})
        writeBytes(homePath(name), "old");
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "pdf", homePath("out/tune.pdf")).isEmpty());
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "png", homePath("out/tune.png")).isEmpty());
    EXPECT_EQ(pdfPageCount(homePath("out/tune.pdf")), 3);
    for (const char *name : {"out/tune1.png", "out/tune2.png", "out/tune3.png"})
        EXPECT_TRUE(isCompleteExportFile(homePath(name), ExportType::Png)) << name;
    // One PDF and three PNG pages: the old files were replaced in place and nothing else was left.
    EXPECT_EQ(QDir(homePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4);
    EXPECT_TRUE(prompter->shown.isEmpty());
}

// A read-only file is kept and said so, as the MIDI export does: by its
// mode, so for root as well.
TEST_F(ExportTest, AReadOnlyTargetIsKeptAndSaidSo)
{
    addFile(longTune(10).toUtf8());
    QDir().mkpath(homePath("out"));
    // Only the owner, group and other mode bits are compared. Qt's per-user permission flags
    // depend on who runs the test, so they are left out.
    const QFileDevice::Permissions modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const struct
    {
        const char *type;
        const char *file;   // the target's (first) file
    } cases[] = {{"pdf", "out/tune.pdf"}, {"png", "out/tune1.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        writeBytes(homePath(c.file), "old");
        // The mode alone makes the file read-only, which holds even when the test runs as root.
        ASSERT_TRUE(QFile::setPermissions(homePath(c.file), readOnly));
        prompter->shown.clear();
        EXPECT_EQ(exporter->ExportViaGs(gKTuneCur, c.type, homePath(QStringLiteral("out/tune.") + c.type)),
                  kExportFailedText);
        EXPECT_EQ(prompter->shown.size(), 1);
        // The exact message: a context line, the quoted path of the file that cannot be written,
        // then the read-only text, separated by CR LF pairs.
        EXPECT_EQ(prompter->shown.value(0).text, "Context: ExportViaGs\r\n\r\n'" + homePath(c.file) + "'\r\n\r\n"
                                                     + GetLangString("Msg", "<readonlyFile>"));
        EXPECT_EQ(readBytes(homePath(c.file)), "old");
        EXPECT_EQ(QFile::permissions(homePath(c.file)) & modeBits, readOnly);
        EXPECT_EQ(QDir(homePath("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(c.file).fileName()});
        QFile::remove(homePath(c.file));
    }
}

// A link stays a link, and the file it names, in another folder, gets the
// export; nothing is left beside that file.
TEST_F(ExportTest, ALinkIsWrittenThroughToItsFile)
{
    addFile(longTune(10).toUtf8());
    QDir().mkpath(homePath("out"));
    QDir().mkpath(homePath("real"));
    const struct
    {
        const char *type;
        const char *link;
        const char *file;   // the file the link names
    } cases[] = {{"pdf", "out/linked.pdf", "real/score.pdf"}, {"png", "out/linked1.png", "real/page.png"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        writeBytes(homePath(c.file), "old");
        // QFile::link makes c.link a symbolic link naming c.file. The PNG link carries the first
        // page's number because that is the file the export writes.
        ASSERT_TRUE(QFile::link(homePath(c.file), homePath(c.link)));
        const QString target = homePath(QStringLiteral("out/linked.") + c.type);
        EXPECT_TRUE(exporter->ExportViaGs(gKTuneCur, c.type, target).isEmpty());
        // The link itself must stay a link and not be replaced by a plain file.
        EXPECT_TRUE(QFileInfo(homePath(c.link)).isSymLink());
        EXPECT_TRUE(isCompleteExportFile(homePath(c.file), exportTypeNamed(c.type)));
        // The real folder holds only the linked file: the write went through the link without
        // leaving a temporary file there.
        EXPECT_EQ(QDir(homePath("real")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(c.file).fileName()});
        QFile::remove(homePath(c.link));
        QFile::remove(homePath(c.file));
    }
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(ExportTest, PrintingSendsEachPageAsASheet)
{
    // longTune(87, ...) engraves on seven pages, as both page counts assert.
    addFile(longTune(87, "Seven pages").toUtf8());
    // Giving the dialogs a printer output makes the printer dialog accept and print to this PDF.
    dialogs.printerOutput = homePath("printed.pdf");
    answerFormatWindow();
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "prn").isEmpty());

    // One page file per page is made at the print path before the pages are sent.
    EXPECT_EQ(existingPageFiles(exporter->printPath()).size(), 7);
    EXPECT_EQ(pdfPageCount(homePath("printed.pdf")), 7);
    // The progress values recorded in order, ending with the progress bar hidden again.
    EXPECT_EQ(host.progress, (QList<int>{0, 1, 2, 3, 4, 5, 0, 1}));
    EXPECT_FALSE(host.progressShown);
    EXPECT_TRUE(dialogs.requests.isEmpty()) << "printing needs no file name";
}

TEST_F(ExportTest, CancellingThePrinterPrintsNothing)
{
    addFile(longTune(10).toUtf8());
    // No printer output is set here, so the printer dialog is cancelled; that still counts as
    // success.
    answerFormatWindow();
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "prn").isEmpty());
    EXPECT_EQ(dialogs.printerQuestions, 1);
    EXPECT_FALSE(QFile::exists(homePath("printed.pdf")));
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(ExportTest, AfterTheFormatAloneTheNextPrintShowsItsOutputAgain)
{
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    bool setupHidden = false;
    driver.answer<f_export>([&](f_export &window) {
        // The setup window hides the export choices and the file type list.
        setupHidden = window.opt_export[0]->isHidden() && window.lst_typFile->isHidden();
        window.chk_splitTune->setChecked(true);
        window.bt_ok_Click();
    });
    EXPECT_TRUE(exporter->ExportViaGs(gKTuneCur, "setup").isEmpty());
    EXPECT_TRUE(setupHidden);
    EXPECT_FALSE(QFile::exists(exporter->postScriptPath())) << "nothing is engraved";
    // Checking split tune in the setup window is saved in the format file as "splittune 1".
    EXPECT_TRUE(readText(f_export::formatFilePath()).contains("splittune 1"));

    bool printShown = false;
    driver.answer<f_export>([&](f_export &window) {
        // The next print's window shows the export choices again, with the first one checked, and
        // the type list.
        printShown = !window.opt_export[0]->isHidden() && window.opt_export[0]->isChecked()
            && !window.lst_typFile->isHidden();
        window.bt_cancel_Click();
    });
    EXPECT_TRUE(exporter->ExportViaGs(gKTuneCur, "prn").isEmpty());
    EXPECT_TRUE(printShown);
}

TEST_F(ExportTest, OtherWorkingFilesAreLeftAlone)
{
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    // Each working file of other features holds its own name, so any overwrite shows up below.
    for (const char *name : {"score.ps", "score.abc", "tmp.abc", "tmp1.bmp", "preview.ps", "play.mid"})
        writeBytes(cachePath(name), name);
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "pdf", homePath("kesh.pdf")).isEmpty());
    for (const char *name : {"score.ps", "score.abc", "tmp.abc", "tmp1.bmp", "preview.ps", "play.mid"})
        EXPECT_EQ(readBytes(cachePath(name)), QByteArray(name));
}

TEST_F(ExportTest, PagesOfAnEarlierExportAreReplacedOnlyWhenTheUserAgrees)
{
    addFile(longTune(30).toUtf8());
    writeBytes(homePath("reel1.png"), "earlier");
    // The user first refuses and then agrees to replace an earlier set of pages.
    for (const Prompter::Answer answer : {Prompter::Answer::No, Prompter::Answer::Yes}) {
        prompter->shown.clear();
        prompter->answers = {answer};
        answerFormatWindow();
        dialogs.paths = {homePath("reel.png")};
        // Refusing is not a failure: the result is still empty.
        EXPECT_TRUE(exporter->ExportViaGs(gKTuneCur, "png").isEmpty());
        EXPECT_EQ(prompter->shown.value(0).text, GetLangString("Msg", "<replacePages>"));
        // The tune's third page exists only after Yes. It is the clearest sign of a new export,
        // since only reel1.png existed before.
        EXPECT_EQ(QFile::exists(homePath("reel3.png")), answer == Prompter::Answer::Yes);
    }
    EXPECT_NE(readBytes(homePath("reel1.png")), "earlier");
}

TEST_F(ExportTest, YesReplacesTheWholeEarlierSetOfPages)
{
    addFile(longTune(30).toUtf8());
    // The dialog's extension names the earlier set, here five pages of each type, while the type
    // asked for stays png.
    for (const QString extension : {"png", "jpg", "bmp"}) {
        SCOPED_TRACE(extension.toStdString());
        for (int page = 1; page <= 5; ++page)
            writeBytes(homePath(QStringLiteral("reel%1.%2").arg(page).arg(extension)), "earlier");
        // Yes to replacing the earlier pages, No to the question after it.
        prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::No};
        answerFormatWindow();
        dialogs.paths = {homePath("reel." + extension)};
        ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "png").isEmpty());

        const QStringList pages = existingPageFiles(homePath("reel." + extension));
        // All five earlier pages are replaced by the tune's three, so pages 4 and 5 are removed
        // too and not kept beside the new set.
        EXPECT_EQ(pages.size(), 3) << "the tune's three pages, none of the earlier five";
        for (const QString &page : pages)
            EXPECT_NE(readBytes(page), "earlier");
        EXPECT_FALSE(QFile::exists(homePath("reel5." + extension)));
    }
}

TEST_F(ExportTest, AFailedConversionKeepsTheWholeEarlierSetOfPages)
{
    std::signal(SIGXFSZ, SIG_DFL);
    ignoreFileSizeSignal();
    addFile(longTune(10).toUtf8());
    for (int page = 1; page <= 5; ++page)
        writeBytes(homePath(QStringLiteral("reel%1.bmp").arg(page)), "earlier");
    // The user agrees to replace the earlier pages, but the conversion then fails under the
    // file-size limit.
    prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::No};
    answerFormatWindow();
    dialogs.paths = {homePath("reel.bmp")};
    {
        const FileSizeLimit limit(64 * 1024);
        EXPECT_EQ(exporter->ExportViaGs(gKTuneCur, "png"), kExportFailedText);
    }
    const QStringList pages = existingPageFiles(homePath("reel.bmp"));
    // All five earlier pages survive with their bytes; replacing only happens after a whole
    // conversion.
    ASSERT_EQ(pages.size(), 5);
    for (const QString &page : pages)
        EXPECT_EQ(readBytes(page), "earlier");
}

// abcm2ps runs in the folder of the tune's file, for the export and its
// preview alike, while the working files stay in the cache; ABC text of no
// file is engraved there, without the picture.
TEST_F(ExportTest, APictureBesideTheTuneFileIsEngraved)
{
    const QByteArray tune = readBytes(testDataPath("score/picture/picture.abc"));
    ASSERT_TRUE(QDir().mkpath(homePath("tunes")));
    ASSERT_TRUE(QFile::copy(testDataPath("score/picture/picture.eps"), homePath("tunes/picture.eps")));
    const QString file = addFile(tune, "tunes/picture.abc");
    const QString tuneKey = gKTuneCur;
    const struct
    {
        const char *why;
        QString source;
        bool pictured;
    } cases[] = {
        {"a tune", tuneKey, true},
        {"a file", file, true},
        {"ABC text", QString::fromUtf8(tune), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        QByteArray preview;
        answerFormatWindow([&preview](f_export &window) {
            // Previews the first page from the format window and waits up to 60 seconds, as in the
            // $F preview test, before reading the preview's PostScript.
            QSignalSpy shown(&window.preview(), &FormatPreview::pageShown);
            window.Preview(1, false, false);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !window.preview().isBusy(); }, 60000));
            preview = readBytes(window.preview().postScriptPath());
        });
        dialogs.paths = {homePath("picture.pdf")};
        ASSERT_TRUE(exporter->ExportViaGs(c.source, "pdf").isEmpty());
        // The working PostScript stays in the cache even though abcm2ps runs in the tune's folder.
        EXPECT_TRUE(exporter->postScriptPath().startsWith(cachePath("")));
        // The picture's caption in the PostScript shows the picture was found.
        EXPECT_EQ(readBytes(exporter->postScriptPath()).contains("(Beside the tune) show"), c.pictured);
        EXPECT_EQ(preview.contains("(Beside the tune) show"), c.pictured) << "the preview";
    }
}

TEST_F(ExportTest, TheCorpusPictureBesideItsTuneIsEngraved)
{
    SKIP_WITHOUT_CORPUS();
    ASSERT_TRUE(QFile::copy(corpusPath("debian-abcm2ps/sample3.eps"), homePath("sample3.eps")));
    addFile(readBytes(corpusPath("debian-abcm2ps/sample3.abc")), "sample3.abc");
    // The current file's key exports the whole corpus file, whose EPS was copied beside it.
    ASSERT_TRUE(exporter->ExportViaGs(gKFileCur, "pdf", homePath("sample3.pdf")).isEmpty());
    EXPECT_TRUE(readBytes(exporter->postScriptPath()).contains("(EPS) show"));
}

TEST_F(ExportTest, TheViewerOfTheSettingsOpensTheFirstPage)
{
    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    const QString opened = homePath("opened");
    const QString viewer = homePath("viewer");
    // The fake viewer writes its first argument to a .part file and then renames it, so the test
    // never reads a file that is only half written.
    writeBytes(viewer, ("#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + ".part' && mv '" + opened + ".part' '" + opened + "'\n").toUtf8());
    QFile::setPermissions(viewer, QFile::permissions(viewer) | QFileDevice::ExeOwner);
    gIni->writeValue("Tools", "VisuBitmap", viewer);
    prompter->answers = {Prompter::Answer::Yes};
    answerFormatWindow();
    // A name without an extension: the PNG pages get .png and numbers, so the first page is
    // kesh1.png.
    dialogs.paths = {homePath("kesh")};
    ASSERT_TRUE(exporter->ExportViaGs(gKTuneCur, "png").isEmpty());
    // The viewer is started without waiting for it, so the test polls for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 20000);
    EXPECT_EQ(readText(opened), homePath("kesh1.png"));
}

TEST_F(ExportTest, TheMenusDrawTheScoreAgainAfterAnExportButNotAfterAPrint)
{
    ExportCommands commands(host, dialogs, *exporter);
    // With no tune there is nothing to export: no window opens, but the score is still drawn
    // again.
    commands.mnu_ExportTuneViaGS_Click(0);
    EXPECT_EQ(host.refreshes, 1) << "no tune: nothing is exported, the score is drawn";
    EXPECT_TRUE(driver.seen.isEmpty());

    addFile("X:1\nT:Kesh\nK:G\nGABc|\n");
    driver.answer<f_export>([](f_export &window) { window.bt_cancel_Click(); });
    commands.mnu_ExportFileViaGS_Click(1);
    // Cancelling the export file window still draws the score again.
    EXPECT_EQ(host.refreshes, 2);
    driver.answer<f_export>([](f_export &window) { window.bt_cancel_Click(); });
    commands.mnu_printTune_Click();
    // Cancelling the print window does not draw the score.
    EXPECT_EQ(host.refreshes, 2);
    EXPECT_EQ(driver.seen, (QStringList{"f_export", "f_export"}));
}

/*
 * Checks the whistle tablature file shipped with the program: that it reads as whistleDefinition
 * and is exactly what saving that definition through the resource template writes, that the score
 * pane lists its pitches, and, where the tune corpus is present, that abcm2ps draws fingerings
 * with it. Drawing is judged by rendering the first page with Ghostscript and counting dark pixels
 * with and without the tablature.
 */
#include "app/langtexts.h"
#include "app/resourcefolder.h"
#include "platform/textfile.h"
#include "score/tablaturelist.h"
#include "tablature/tablaturefile.h"
#include "tablature/tablaturesaving.h"
#include "tablaturefixtures.h"
#include "testpaths.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString shippedWhistle()
{
    return resourcePath("fmt/whistle_new.fmt");
}

bool run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // Fails on a two-minute timeout, a crash or a non-zero exit code.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

// Dark pixels of the first page of a PostScript file drawn by Ghostscript.
qsizetype inkOf(const QString &postScript, const QString &folder)
{
    const QString picture = folder + "/page.png";
    if (!run("gs", {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pnggray", "-r60", "-dLastPage=1",
                    "-sOutputFile=" + picture, postScript}, folder))
        return -1;
    const QImage page(picture);
    qsizetype dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    return dark;
}

} // namespace

TEST(ShippedTablature, DefaultFileIsTheTemplatesOwnOutput)
{
    const Result<DecodedText> shipped = readTextFile(shippedWhistle());
    ASSERT_TRUE(shipped);
    const std::optional<TablatureDefinition> whistle = ReadTablatureFile(shipped->text);
    ASSERT_TRUE(whistle);
    EXPECT_EQ(*whistle, whistleDefinition());

    QTemporaryDir folder;
    const QString saved = folder.filePath("whistle.fmt");
    ASSERT_TRUE(saveTablatureFile(*whistle, resourcePath("fmt/tabs.tpl"), saved, resourceFolder()));
    // Byte equality means the shipped file can be written again from the template with no
    // difference.
    EXPECT_EQ(readBytes(saved), readBytes(shippedWhistle()));
}

TEST(ShippedTablature, ScorePaneListsTheDefaultFilesPitches)
{
    const std::optional<TablatureList> list = readTablatureList(shippedWhistle(), resourceFolder());
    ASSERT_TRUE(list);
    // The no-tablature entry comes first, then each pitch of the file in order.
    EXPECT_EQ(list->items, (QStringList{GetLangString("MainForm", "<noTabs>"), "Whistle D", "Whistle C",
                                        "Whistle Bb", "Whistle G"}));
    EXPECT_EQ(list->blankScorePicture, resourcePath("img/blank_std.png"));
}

TEST(ShippedTablature, Abcm2psDrawsFingeringsUnderTheNotes)
{
    SKIP_WITHOUT_CORPUS();
    QTemporaryDir folder;
    const QString tune = corpusPath("nmd-original/ashover.abc");
    ASSERT_TRUE(run("abcm2ps", {"-e1", "-O", "plain.ps", tune}, folder.path()));
    // -F loads the shipped file as a format file; the same tune is drawn both times, so only the
    // tablature differs.
    ASSERT_TRUE(run("abcm2ps", {"-F", shippedWhistle(), "-T1", "-e1", "-O", "tabs.ps", tune}, folder.path()));

    EXPECT_TRUE(readBytes(folder.filePath("tabs.ps")).contains("instrum_note"));
    const qsizetype plainInk = inkOf(folder.filePath("plain.ps"), folder.path());
    const qsizetype tabsInk = inkOf(folder.filePath("tabs.ps"), folder.path());
    // Also proves Ghostscript ran, since a failed run gives -1.
    ASSERT_GT(plainInk, 0);
    // Six holes under every note add much more ink than the staff alone.
    EXPECT_GT(tabsInk, plainInk * 3 / 2);
}

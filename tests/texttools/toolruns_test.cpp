#include "toolswindowfixture.h"

#include "app/langtexts.h"
#include "core/tooloutcome.h"
#include "editor/abceditor.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QStringList kThreeTunes = {
    u"X:1"_s, u"T:One"_s, u"K:G"_s, u"GABc dBGB|"_s, u""_s,
    u"X:2"_s, u"T:Two"_s, u"K:D"_s, u"DFA d2|"_s, u""_s,
    u"X:3"_s, u"T:Three"_s, u"K:A"_s, u"ABc e2|"_s,
};

QStringList items(const QListWidget &list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts.append(list.item(i)->text());
    return texts;
}

// True only once the script has written its pid and /proc holds no entry for it. An empty pid file
// counts as not gone, so a script that never started cannot pass.
bool isProcessGone(const QString &pidFile)
{
    const QByteArray pid = readBytes(pidFile).trimmed();
    return !pid.isEmpty() && !QFileInfo::exists(u"/proc/"_s + QString::fromLatin1(pid));
}

} // namespace

class ToolRuns : public ToolsWindowTest
{
protected:
    void SetUp() override
    {
        ToolsWindowTest::SetUp();
        ASSERT_TRUE(m_bin.isValid());
    }

    // An executable shell script standing in for a tool.
    QString fakeTool(const QString &name, const QByteArray &body)
    {
        const QString path = m_bin.filePath(name);
        writeBytes(path, "#!/bin/sh\n" + body);
        // Owner read and execute, so that /bin/sh can read and run it through the #! line.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    QString binPath(const QString &name) const { return m_bin.filePath(name); }

    // The limits are set before the tools open, and the file's node is clicked to make it current.
    // The Analyse panel is chosen before its button is clicked. The run goes on after the click
    // returns, so callers wait with waitForAnalysis.
    f_tools *analyse(const QString &kFile, const ToolLimits &limits)
    {
        window->tools().setLimits(limits);
        window->SimulerNodeClick(kFile);
        f_tools *tools = openTools(0);
        tools->selectPanel(f_tools::Analyse);
        tools->bt_analyse->click();
        return tools;
    }

    bool waitForAnalysis(f_tools &tools)
    {
        // The analyse button is enabled again when a run ends, so its state marks the end. The two
        // minutes leave room for the installed abcm2ps on whole collections.
        return QTest::qWaitFor([&] { return tools.bt_analyse->isEnabled(); }, 120000);
    }

    // The first tune edited, with the tune tools open on it.
    f_tools *tuneTools(const QStringList &lines, const ToolLimits &limits)
    {
        window->tools().setLimits(limits);
        const QString file = openFile(u"tune.abc"_s, lines);
        // A tune's node is keyed by the file key plus _tune and its number. editOrValidate puts
        // that tune in the editor, and index 1 opens the tools on it, where analyse uses index 0
        // for the file.
        window->SimulerNodeClick(file + u"_tune1"_s);
        window->editOrValidate();
        return openTools(1);
    }

private:
    QTemporaryDir m_bin;
};

TEST_F(ToolRuns, AnalysisListsOnlyTheTuneThatHangsAfterTwoTries)
{
    // On input holding an X:2 line, the script appends a line to tries and hangs. Otherwise it
    // writes to its last argument. Two lines in tries show the hanging tune was tried twice before
    // being listed.
    gToolAbcm2ps = fakeTool(u"abcm2ps"_s, "if grep -q '^X:2' \"$1\"; then echo try >> '" + binPath(u"tries"_s).toUtf8()
                                              + "'; exec sleep 60; fi\nfor a; do out=\"$a\"; done\necho ps > \"$out\"\n");
    const QString file = openFile(u"three.abc"_s, kThreeTunes);
    // Long enough for the healthy tunes' script on a loaded machine.
    f_tools *tools = analyse(file, {3000, 6000});
    ASSERT_TRUE(waitForAnalysis(*tools));
    EXPECT_EQ(items(*tools->lst_beurk), QStringList{caption(file + u"_tune2"_s)});
    EXPECT_EQ(readBytes(binPath(u"tries"_s)), "try\ntry\n");
    // The progress bar is hidden again once the run ends.
    EXPECT_TRUE(tools->prgA->isHidden());
}

TEST_F(ToolRuns, CancelStopsTheAnalysisAtOnce)
{
    // exec replaces the shell with sleep under the same pid, so the file names the very process
    // that must be killed.
    gToolAbcm2ps = fakeTool(u"abcm2ps"_s, "echo $$ > '" + binPath(u"pid"_s).toUtf8() + "'\nexec sleep 60\n");
    const QString file = openFile(u"three.abc"_s, kThreeTunes);
    f_tools *tools = analyse(file, {60000, 6000});
    // Esc is pressed only once the tool has started and written its pid.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !readBytes(binPath(u"pid"_s)).isEmpty(); }, 30000));
    EXPECT_TRUE(tools->bt_stopAnalyse->isEnabled());
    QTest::keyClick(tools, Qt::Key_Escape);
    // Checked straight after the key press with no wait, so the stop must take effect within the
    // key handling.
    EXPECT_TRUE(tools->bt_analyse->isEnabled()) << "stopped at once";
    EXPECT_FALSE(tools->isUnloaded()) << "Esc stops the run, not the window";
    // The stopped message is filled with 1 and 3 for this three-tune file.
    EXPECT_EQ(items(*tools->lst_beurk),
              QStringList{GetLangString(u"Tools"_s, u"<analyseStopped>"_s).arg(1).arg(3)});
    EXPECT_TRUE(isProcessGone(binPath(u"pid"_s)));
}

TEST_F(ToolRuns, AnAbcm2psThatCannotStartIsNamed)
{
    gToolAbcm2ps = u"/nonexistent/abcm2ps"_s;
    const QString file = openFile(u"three.abc"_s, kThreeTunes);
    f_tools *tools = analyse(file, {2000, 6000});
    ASSERT_TRUE(waitForAnalysis(*tools));
    // A tool that cannot start is reported through the prompter with its path, and no tune is
    // listed.
    ASSERT_FALSE(prompter->shown.isEmpty());
    EXPECT_TRUE(prompter->shown.last().text.contains(u"/nonexistent/abcm2ps"_s));
    EXPECT_EQ(tools->lst_beurk->count(), 0);
}

// abcm2ps runs in the file's folder: a picture named beside the file is
// found, and the tune is no tune with errors.
TEST_F(ToolRuns, AnalysisFindsAPictureBesideTheFile)
{
    gToolAbcm2ps = u"/usr/bin/abcm2ps"_s;
    // The test data ends lines with CR LF. SkipEmptyParts drops its empty lines, and openFile
    // writes the rest back with CR LF.
    const QStringList tune = QString::fromUtf8(readBytes(testDataPath(u"score/picture/picture.abc"_s)))
                                 .split(u"\r\n"_s, Qt::SkipEmptyParts);
    const QString file = openFile(u"picture.abc"_s, tune);
    f_tools *tools = analyse(file, {30000, 6000});
    ASSERT_TRUE(waitForAnalysis(*tools));
    // A tune with errors is listed as its trimmed caption, an em dash and the errors text.
    const QString withErrors =
        caption(file + u"_tune1"_s).trimmed() + u" — "_s + GetLangString(u"Tools"_s, u"<analyseErrors>"_s);
    EXPECT_EQ(items(*tools->lst_beurk), QStringList{withErrors}) << "no picture beside the file yet";

    // The picture goes into the fixture's tunes folder beside the opened file, and the same file
    // is analysed again with the button alone.
    ASSERT_TRUE(QFile::copy(testDataPath(u"score/picture/picture.eps"_s), filePath(u"picture.eps"_s)));
    tools->bt_analyse->click();
    ASSERT_TRUE(waitForAnalysis(*tools));
    EXPECT_EQ(items(*tools->lst_beurk), QStringList{GetLangString(u"Tools"_s, u"<analyseOk>"_s)});
}

TEST_F(ToolRuns, AnalysisOfRealCollections)
{
    SKIP_WITHOUT_CORPUS();
    gToolAbcm2ps = u"/usr/bin/abcm2ps"_s;
    // Copies: opening a file writes its backup copy beside it.
    const QString morris = window->FichierOuvrir(copyOfCorpusFile(u"nmd-original/morris.abc"_s), false, true, true);
    f_tools *tools = analyse(morris, {30000, 6000});
    ASSERT_TRUE(waitForAnalysis(*tools));
    EXPECT_EQ(items(*tools->lst_beurk), QStringList{GetLangString(u"Tools"_s, u"<analyseOk>"_s)});

    const QString reels = window->FichierOuvrir(copyOfCorpusFile(u"nmd-original/reelsm-q.abc"_s), false, true, true);
    // The second file opened is at index 1 of the tools' file list, and choosing it also makes it
    // the current file.
    tools->lst_fich->setCurrentIndex(1);
    tools->bt_analyse->click();
    ASSERT_TRUE(waitForAnalysis(*tools));
    const QStringList listed = items(*tools->lst_beurk);
    ASSERT_EQ(listed.size(), 1) << listed.join(u'\n').toStdString();
    // Only one tune of this collection is listed, with the [4] prefix.
    EXPECT_TRUE(listed[0].startsWith(u"[4] "_s));
    EXPECT_TRUE(listed[0].endsWith(u" — "_s + GetLangString(u"Tools"_s, u"<analyseErrors>"_s)));
    EXPECT_EQ(gKFileCur, reels);
}

TEST_F(ToolRuns, TransposingTheEditedTuneThroughAbc2abc)
{
    f_tools *tools = tuneTools({u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:G"_s, u"GABc dBGB|"_s}, {});
    tools->upd_transpose->setValue(2);
    tools->bt_transpose->click();
    const QString text = window->txt_ABC->Text();
    // Up two semitones, K:G becomes K:Amaj and each note moves a tone. The editor keeps CR LF
    // between lines.
    EXPECT_TRUE(text.contains(u"K:Amaj\r\nABcd ecAc|"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"\r\n\r\n"_s)) << "no empty line, at the end either:\n" << text.toStdString();
    EXPECT_TRUE(prompter->shown.isEmpty());

    // opt_tr[2] enables the key list and disables the semitone box, and opt_tr[1] turns them back.
    tools->opt_tr[2]->click();
    EXPECT_FALSE(tools->upd_transpose->isEnabled());
    EXPECT_TRUE(tools->lst_key->isEnabled());
    tools->opt_tr[1]->click();
    EXPECT_TRUE(tools->upd_transpose->isEnabled());
    EXPECT_FALSE(tools->lst_key->isEnabled());
}

TEST_F(ToolRuns, AbcMessagesInTheOutputAreAskedAbout)
{
    // The second bar holds GABc dBGB dd, 10 eighths against the 8 of M:4/4 with L:1/8, so abc2abc
    // writes a message.
    const QStringList tune = {u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:G"_s, u"GABc dBGB dd|abc|"_s};
    f_tools *tools = tuneTools(tune, {});
    const QString before = window->txt_ABC->Text();
    // Answering No keeps the tune as it was. Answering Yes below takes the output with its %Error
    // lines.
    prompter->answers = {Prompter::Answer::No};
    tools->bt_transpose->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].buttons, Prompter::Buttons::YesNo);
    EXPECT_EQ(window->txt_ABC->Text(), before);

    prompter->answers = {Prompter::Answer::Yes};
    tools->bt_transpose->click();
    EXPECT_TRUE(window->txt_ABC->Text().contains(u"%Error"_s));
}

TEST_F(ToolRuns, AnAccentedTuneKeptWithAbcMessagesHasEveryLetterAndNoEmptyLine)
{
    f_tools *tools =
        tuneTools({u"X:1"_s, u"T:Fjärran"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:G"_s, u"GABc déf2|"_s}, {});
    tools->upd_transpose->setValue(2);
    // The accented letters draw abc2abc messages, so the answer Yes keeps its output.
    prompter->answers = {Prompter::Answer::Yes};
    tools->bt_transpose->click();
    ASSERT_EQ(prompter->shown.size(), 1) << "abc2abc's messages are asked about";
    const QString text = window->txt_ABC->Text();
    EXPECT_TRUE(text.contains(u"T:Fjärran\r\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"K:Amaj\r\n"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"\r\n\r\n"_s)) << "no empty line cuts the tune:\n" << text.toStdString();
}

TEST_F(ToolRuns, ToAKeyFromNoSignatureSaysSoAndKeepsTheTune)
{
    f_tools *tools = tuneTools({u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:none"_s, u"GABc dBGB|"_s}, {});
    const QString before = window->txt_ABC->Text();
    tools->opt_tr[2]->click();
    // The item text is matched exactly, blanks included.
    tools->lst_key->setCurrentIndex(tools->lst_key->findText(u"D       |2"_s));
    tools->bt_transpose->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    // K:none has no signature to move from, so nothing is run, and the message names the K: value.
    EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Msg"_s, u"<trsNoKey>"_s).arg(u"none"_s));
    EXPECT_EQ(window->txt_ABC->Text(), before);
}

TEST_F(ToolRuns, UpFromAKeyWithoutATonicSaysSoAndKeepsTheTune)
{
    f_tools *tools = tuneTools({u"X:1"_s, u"T:t"_s, u"M:4/4"_s, u"L:1/8"_s, u"K:bass"_s, u"GABc dBGB|"_s}, {});
    const QString before = window->txt_ABC->Text();
    tools->opt_syntax[1]->click();
    tools->bt_transpose->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    // The message is filled with the K: value and the tune's name, its X: line and title.
    EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Msg"_s, u"<trsNoTonic>"_s).arg(u"bass"_s, u"X:1 t"_s));
    EXPECT_EQ(window->txt_ABC->Text(), before);
}

TEST_F(ToolRuns, AHangingAbc2abcTimesOutAndIsKilled)
{
    gToolAbc2abc = fakeTool(u"abc2abc"_s, "echo $$ > '" + binPath(u"pid"_s).toUtf8() + "'\nexec sleep 60\n");
    // The first four lines of kThreeTunes are one tune.
    f_tools *tools = tuneTools(kThreeTunes.mid(0, 4), {2000, 300});
    const QString before = window->txt_ABC->Text();
    tools->bt_transpose->click();
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, kTimeoutText);
    EXPECT_EQ(window->txt_ABC->Text(), before);
    EXPECT_TRUE(isProcessGone(binPath(u"pid"_s)));
}

TEST_F(ToolRuns, TheChordsTabWritesChordsAndWarnsOnceForKeysItCannotHandle)
{
    f_tools *tools = tuneTools({u"X:1"_s, u"T:t"_s, u"M:6/8"_s, u"L:1/8"_s, u"K:G"_s, u"|:G2B d2B|c2e A2c:|"_s,
                                u"K:none"_s, u"|\"Am\"G2B d2B|"_s, u"K:none"_s, u"c2e A2c|"_s},
                               {});
    EXPECT_FALSE(tools->lab_BG->isVisibleTo(tools)) << "no maker's page is set";
    tools->bt_addChords->click();
    const QStringList lines = window->txt_ABC->Text().split(u"\r\n"_s);
    EXPECT_EQ(lines.value(5), u"|: \"G\" G2B d2B| \"Am\" c2e A2c:|"_s);
    EXPECT_EQ(lines.value(7), u"|\"Am\"G2B d2B|"_s);
    // Two K:none lines, yet only one warning for the whole run.
    ASSERT_EQ(prompter->shown.size(), 1) << "one warning for the run";
    EXPECT_EQ(prompter->shown[0].text, GetLangString(u"Tools"_s, u"<keyNotHdl>"_s));
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Warning);
}

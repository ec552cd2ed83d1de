/*
 * Tests TuneTemplates against template files in the folder it derives from a temporary gDirUser,
 * with a scripted prompter standing in for dialogs. saveFromEditor asks for a name, refuses taken
 * or unsafe names and writes the trimmed text as a .txt file. useInEditor asks Yes, No or Cancel
 * to replace the editor text, insert at the caret or do nothing. The test also covers a listed
 * template that has no .txt file.
 */
#include "editor/tunetemplates.h"

#include "app/general.h"
#include "app/templatefiles.h"
#include "app/langtexts.h"
#include "editor/abceditor.h"
#include "scriptedprompter.h"
#include "testpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TuneTemplatesTest : public ::testing::Test
{
protected:
    // gDirUser must be set before any call to TuneTemplates::folder, since templateFile builds
    // paths from it.
    void SetUp() override
    {
        gLangue = "English";
        gDirUser = home.path();
        prompter = ScriptedPrompter::install();
        editor.setLocked(false);
    }

    QString templateFile(const QString &fileName) const
    {
        return TuneTemplates::folder() + '/' + fileName;
    }

    // Gathers the text of each message box shown so far, in order.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const auto &box : prompter->shown)
            texts.append(box.text);
        return texts;
    }

    QTemporaryDir home;
    ScriptedPrompter *prompter = nullptr;
    AbcEditor editor;
};

TEST_F(TuneTemplatesTest, SavesTheTrimmedTextUnderTheProposedName)
{
    writeBytes(templateFile("Template1.txt"), "X:1\r\n");
    // An empty input stands for a cancelled name prompt, which saves nothing.
    prompter->inputs = {std::nullopt};
    EXPECT_EQ(TuneTemplates::saveFromEditor("x"), std::nullopt);
    ASSERT_EQ(prompter->prompts, QStringList{GetLangString("Msg", "<chooseTmplName>")});

    prompter->inputs = {QString("Template2")};
    // Surrounding spaces and tabs are trimmed, inner ones are kept, and a CR LF is added.
    EXPECT_EQ(TuneTemplates::saveFromEditor("  X:1\r\nT:Reel\t  "), "Template2");
    EXPECT_EQ(readBytes(templateFile("Template2.txt")), "X:1\r\nT:Reel\t\r\n");
    prompter->inputs = {QString("Empty")};
    EXPECT_EQ(TuneTemplates::saveFromEditor(""), "Empty");
    // Even empty text is saved, as a single CR LF.
    EXPECT_EQ(readBytes(templateFile("Empty.txt")), "\r\n");
    EXPECT_TRUE(prompter->shown.isEmpty());
}

TEST_F(TuneTemplatesTest, RefusesTakenAndUnsafeNames)
{
    writeBytes(templateFile("Template1.abc"), "X:1\r\n");
    // "Template1" is taken because Template1.abc exists, whatever the extension. The other three
    // hold a path part, a leading dot or a backslash.
    const QStringList refused = {"Template1", "../outside", ".hidden", "a\\b"};
    for (const QString &name : refused)
        prompter->inputs.append(name);
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(TuneTemplates::saveFromEditor("X:1"), std::nullopt);
    }
    EXPECT_EQ(shownTexts(), QStringList({GetLangString("Msg", "<tmplExist>"), GetLangString("Msg", "<tmplBadName>"),
                                         GetLangString("Msg", "<tmplBadName>"), GetLangString("Msg", "<tmplBadName>")}));
    // No refused name left a file behind, hidden ones included.
    EXPECT_EQ(QDir(TuneTemplates::folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Template1.abc"});
    EXPECT_FALSE(QFile::exists(home.filePath("user/outside.txt")));
}

TEST_F(TuneTemplatesTest, ReplaceKeepsLeadingSpacesInsertTrimsAndBreaksTheLine)
{
    writeBytes(templateFile("reel.txt"), "  R:reel\r\nK:D\r\n");
    editor.setText("T:ab");
    prompter->answers = {Prompter::Answer::Yes};
    TuneTemplates::useInEditor(editor, "reel");
    // Yes replaces the whole text with the template exactly as stored, leading spaces included.
    EXPECT_EQ(editor.Text(), "  R:reel\r\nK:D\r\n");
    EXPECT_EQ(prompter->shown[0].title, GetLangString("Msg", "<useTmpl>"));
    EXPECT_EQ(prompter->shown[0].buttons, Prompter::Buttons::YesNoCancel);

    editor.setText("T:ab");
    editor.setSelStart(3);
    prompter->answers = {Prompter::Answer::No};
    TuneTemplates::useInEditor(editor, "reel");
    // No inserts at the caret, after "T:a". The template is trimmed to "R:reel\r\nK:D" and a CR LF
    // is added before the remaining "b".
    EXPECT_EQ(editor.Text(), "T:aR:reel\r\nK:D\r\nb");

    prompter->answers = {Prompter::Answer::Cancel};
    TuneTemplates::useInEditor(editor, "reel");
    EXPECT_EQ(editor.Text(), "T:aR:reel\r\nK:D\r\nb");
}

TEST_F(TuneTemplatesTest, TemplateWithoutTxtFileIsReportedAndTextStays)
{
    writeBytes(templateFile("jig.abc"), "X:1\r\n");
    // names lists the .abc template, but useInEditor reads only the .txt file.
    EXPECT_EQ(TuneTemplates::names(), QStringList{"jig"});
    editor.setText("T:ab");
    prompter->answers = {Prompter::Answer::Yes};
    TuneTemplates::useInEditor(editor, "jig");
    // The first box is the Yes/No/Cancel question; the second reports the failed open with the
    // OpenTemplate context.
    ASSERT_EQ(prompter->shown.size(), 2);
    EXPECT_TRUE(prompter->shown[1].text.startsWith("Context: OpenTemplate\r\n\r\n"));
    EXPECT_EQ(editor.Text(), "T:ab");
}

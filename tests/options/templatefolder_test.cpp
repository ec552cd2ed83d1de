/*
 * Tests the templates folder in the fixture's user/tmpl directory: the numbering of new templates,
 * refused renames, the General/ModeleDef default following renames and deletes, and the error when
 * a listed template has no .txt file.
 */
#include "options/templatefolder.h"

#include "optionsfixture.h"
#include "testpaths.h"

using namespace Qt::StringLiterals;

using TemplateFolderTest = OptionsTest;

TEST_F(TemplateFolderTest, NewTemplateTakesTheFirstFreeNumber)
{
    // Template1 and Template3 exist, so the first free number is 2; line ends are written as CR
    // LF.
    writeBytes(templatePath(u"Template1"_s), "X:1\r\n");
    writeBytes(templatePath(u"Template3"_s), "X:3\r\n");
    const Result<QString> created = TemplateFolder::create(u"X:0\nT:( title )\n"_s);
    ASSERT_TRUE(created);
    EXPECT_EQ(*created, u"Template2"_s);
    EXPECT_EQ(readBytes(templatePath(u"Template2"_s)), QByteArray("X:0\r\nT:( title )\r\n"));
}

TEST_F(TemplateFolderTest, RenameIsRefusedWithoutTouchingAnyFile)
{
    writeBytes(templatePath(u"Reel"_s), "reel");
    writeBytes(templatePath(u"Jig"_s), "jig");
    // An existing name, an empty one, a path out of the folder, a leading dot and a backslash are
    // each refused, and both files keep their bytes.
    const QString refused[] = {u"Jig"_s, u""_s, u"../Reel"_s, u".hidden"_s, u"a\\b"_s};
    for (const QString &name : refused) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(TemplateFolder::rename(u"Reel"_s, name));
        EXPECT_EQ(readBytes(templatePath(u"Reel"_s)), QByteArray("reel"));
        EXPECT_EQ(readBytes(templatePath(u"Jig"_s)), QByteArray("jig"));
    }
}

TEST_F(TemplateFolderTest, DefaultTemplateFollowsRenameAndDelete)
{
    writeBytes(templatePath(u"Reel"_s), "reel");
    writeBytes(templatePath(u"Jig"_s), "jig");
    ini->writeValue(u"General"_s, u"ModeleDef"_s, u"Reel"_s);

    ASSERT_TRUE(TemplateFolder::rename(u"Jig"_s, u"Slide"_s));
    EXPECT_EQ(get(u"General"_s, u"ModeleDef"_s), u"Reel"_s) << "another template's rename leaves it";
    ASSERT_TRUE(TemplateFolder::rename(u"Reel"_s, u"Polka"_s));
    EXPECT_EQ(get(u"General"_s, u"ModeleDef"_s), u"Polka"_s);
    EXPECT_EQ(readBytes(templatePath(u"Polka"_s)), QByteArray("reel"));

    // Removing another template leaves the default; removing the default template empties the
    // setting.
    TemplateFolder::remove(u"Slide"_s);
    EXPECT_EQ(get(u"General"_s, u"ModeleDef"_s), u"Polka"_s);
    TemplateFolder::remove(u"Polka"_s);
    EXPECT_EQ(get(u"General"_s, u"ModeleDef"_s), u""_s);
    EXPECT_TRUE(TemplateFolder::names().isEmpty());
}

TEST_F(TemplateFolderTest, UnreadableTemplateIsAFailureNamingTheFile)
{
    // names() lists the .abc file as Hornpipe, but read looks for Hornpipe.txt and fails naming
    // it.
    writeBytes(gDirUser + u"/user/tmpl/Hornpipe.abc"_s, "X:1");
    EXPECT_EQ(TemplateFolder::names(), QStringList{u"Hornpipe"_s});
    const Result<QString> text = TemplateFolder::read(u"Hornpipe"_s);
    ASSERT_FALSE(text);
    EXPECT_TRUE(text.error().contains(u"Hornpipe.txt"_s)) << text.error().toStdString();
}

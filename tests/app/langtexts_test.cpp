/*
 * Checks GetLangString against two language files written into a temporary resource folder. SetUp
 * points FIDDLECREST_RESOURCES at that folder, writes the Testing and Other files, and selects
 * Testing through the global gLangue. TearDown puts back both the variable and the language. Each
 * test reads texts by section and key and compares each one with what the file or the given
 * default should yield.
 */
#include "app/langtexts.h"

#include "app/general.h"

#include "testpaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A resource folder of its own with two small language files.
class LangTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both values are saved before they are overwritten, so tests that run later see the
        // environment and language as they were.
        m_savedResources = qgetenv("FIDDLECREST_RESOURCES");
        m_savedLanguage = gLangue;
        qputenv("FIDDLECREST_RESOURCES", m_resources.path().toUtf8());
        // Testing uses CRLF line ends, blanks around a value, a key with nothing after '=', and a
        // quoted value, one line for each case in the table below.
        writeLanguage(u"Testing"_s, "[Msg]\r\n"
                                    "<prevInstance>=  Already running  \r\n"
                                    "<empty>=\r\n"
                                    "[TTText]\r\n"
                                    "<titleDef>=\"Title\"\r\n");
        // Other uses a lower-case section name, LF line ends and UTF-8 accented bytes. Reading it
        // under "Msg" therefore checks both case-insensitive sections and UTF-8 decoding.
        writeLanguage(u"Other"_s, "[msg]\n<prevInstance>=D\xC3\xA9j\xC3\xA0 lanc\xC3\xA9\n");
        gLangue = u"Testing"_s;
    }
    void TearDown() override
    {
        qputenv("FIDDLECREST_RESOURCES", m_savedResources);
        gLangue = m_savedLanguage;
    }

    void writeLanguage(const QString &language, const QByteArray &bytes)
    {
        // The file lands at lang/<language>.txt under the temporary folder, which is the layout
        // the lookups are expected to read.
        writeBytes(m_resources.filePath(u"lang/"_s + language + u".txt"_s), bytes);
    }

private:
    QTemporaryDir m_resources;
    QByteArray m_savedResources;
    QString m_savedLanguage;
};

} // namespace

TEST_F(LangTexts, FindsTextsWithTheProfileRules)
{
    const struct
    {
        const char *why;
        QString section;
        QString key;
        QString defaultText;
        QString text;
    } cases[] = {
        {"trimmed", u"Msg"_s, u"<prevInstance>"_s, u"fallback"_s, u"Already running"_s},
        {"section in another case", u"msg"_s, u"<prevInstance>"_s, {}, u"Already running"_s},
        {"quotes removed", u"TTText"_s, u"<titleDef>"_s, {}, u"Title"_s},
        {"present but empty beats the default", u"Msg"_s, u"<empty>"_s, u"fallback"_s, u""_s},
        {"absent key", u"Msg"_s, u"<missing>"_s, u"fallback"_s, u"fallback"_s},
        {"absent section", u"GM"_s, u"<gm0>"_s, {}, u""_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        // An empty default stands for no default. An absent section with an empty default must
        // give an empty text, not a null lookup failure.
        EXPECT_EQ(GetLangString(c.section, c.key, c.defaultText), c.text);
    }
}

TEST_F(LangTexts, MissingOrForeignFileGivesTheDefault)
{
    // The three names are a file that does not exist, an empty name, and a path that climbs out
    // and back in to the Testing file. All three must give the default, so a language name cannot
    // reach a file by relative path.
    for (const QString &language : {u"Nowhere"_s, u""_s, u"../lang/Testing"_s}) {
        SCOPED_TRACE(language.toStdString());
        gLangue = language;
        EXPECT_EQ(GetLangString(u"Msg"_s, u"<prevInstance>"_s, u"fallback"_s), u"fallback"_s);
    }
}

TEST_F(LangTexts, NewLanguageOrChangedFileTakesEffectAtOnce)
{
    // There is no caching between calls: both a change of gLangue and a rewrite of the file must
    // show in the very next lookup.
    EXPECT_EQ(GetLangString(u"Msg"_s, u"<prevInstance>"_s), u"Already running"_s);
    gLangue = u"Other"_s;
    EXPECT_EQ(GetLangString(u"Msg"_s, u"<prevInstance>"_s), u"Déjà lancé"_s);

    writeLanguage(u"Other"_s, "[Msg]\n<prevInstance>=Encore\n");
    EXPECT_EQ(GetLangString(u"Msg"_s, u"<prevInstance>"_s), u"Encore"_s);
}

TEST_F(LangTexts, LongTextsComeBackWhole)
{
    // A 1000-character value checks that the text comes back whole and is not cut to some shorter
    // length.
    const QByteArray longText(1000, 'x');
    writeLanguage(u"Testing"_s, "[Tips]\n<tip1>=" + longText + "\n");
    EXPECT_EQ(GetLangString(u"Tips"_s, u"<tip1>"_s), QString::fromLatin1(longText));
}

/*
 * Checks that abcHelpUrl gives an existing local page for each help topic in English and French.
 * It checks that other languages fall back to English, and that ids with no topic give an empty
 * URL.
 */
#include "editor/abchelp.h"

#include "app/helptopics.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(AbcHelp, HasAPageForEveryTopicInBothLanguages)
{
    // The topics are 101, 103 to 130 and 140 to 147, so 102 and 131 fall in the gaps tested below.
    QList<int> topics = {101};
    for (int id = 103; id <= 130; ++id)
        topics.append(id);
    for (int id = 140; id <= 147; ++id)
        topics.append(id);
    for (const QString &language : {u"English"_s, u"Francais"_s}) {
        setHelpLanguage(language);
        for (int id : topics) {
            SCOPED_TRACE(id);
            const QUrl url = abcHelpUrl(id);
            EXPECT_TRUE(url.toLocalFile().contains(u"/help/"_s + language + u'/'));
            EXPECT_TRUE(QFile::exists(url.toLocalFile())) << url.toLocalFile().toStdString();
        }
    }
    setHelpLanguage(u"Deutsch"_s);
    EXPECT_TRUE(abcHelpUrl(101).toLocalFile().endsWith(u"/help/English/abc.html"_s)) << "other languages read English";
    EXPECT_TRUE(abcHelpUrl(102).isEmpty());
    EXPECT_TRUE(abcHelpUrl(131).isEmpty());
    // The help language is reset so that later tests do not inherit it.
    setHelpLanguage({});
}

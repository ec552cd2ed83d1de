/*
 * Checks that every key the options window looks up exists in both the English and the Francais
 * language files. The keys come from the kOptionTexts table and from fixed lists under [Options]
 * and [Msg].
 */
#include "options/optiontexts.h"

#include "app/resourcefolder.h"
#include "platform/profiletext.h"
#include "platform/textfile.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The texts the options window asks for by table, which the scan of
// GetLangString literals cannot see.
TEST(OptionTexts, EveryTextOfTheWindowIsInBothLanguageFiles)
{
    QList<std::pair<QString, QString>> keys;
    for (const OptionText &text : kOptionTexts)
        keys.append({QLatin1String(text.section), QLatin1String(text.key)});
    // Tab titles, double-click choices and one warning are read under [Options]; the messages
    // below are read under [Msg].
    for (const char *key : {"<options>", "<tabFiles>", "<tabTmpl>", "<tabEditor>", "<tabTools>", "<tabAudio>",
                            "<tabMisc>", "<dblClc1>", "<dblClc2>", "<dblClc3>", "<dblClc4>", "<gsFWarn>"})
        keys.append({u"Options"_s, QLatin1String(key)});
    for (const char *key : {"<noHdrAdv>", "<chooseTool>", "<confToolsDef>", "<toolNotExist>", "<FileNotFound>",
                            "<emptyFilename>", "<delTmpl>", "<tmplModified>", "<replaceTmpl>", "<allFiles>"})
        keys.append({u"Msg"_s, QLatin1String(key)});
    for (const char *language : {"English", "Francais"}) {
        const Result<DecodedText> file = readTextFile(resourcePath(u"lang/%1.txt"_s.arg(QLatin1String(language))));
        // A language file that cannot be read stops the test instead of failing each key.
        ASSERT_TRUE(file);
        const ProfileText texts = ProfileText::parse(file->text);
        for (const auto &[section, key] : keys)
            EXPECT_TRUE(texts.value(section, key).has_value())
                << language << ": [" << section.toStdString() << "] " << key.toStdString();
    }
}

/*
 * Tests the language chooser and the helpers behind it. The chooser lists the language files in
 * the resources' lang folder and preselects English when it is listed. Enter or a double-click
 * sets gLangue and gLocAbcm2ps and stores General/lang and Tools/Loc2ps; closing without a choice
 * writes no settings file. abcm2psLanguageOption gives a font option only for exactly "Russian".
 * fallbackLanguage picks English, otherwise the first language.
 */
#include "startup/f_lg.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/languagechoice.h"

#include "scriptedprompter.h"
#include "startfolders.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QStringList kThreeLanguages{QStringLiteral("English"), QStringLiteral("Francais"),
                                  QStringLiteral("Russian")};

// The list's texts in row order.
QStringList listed(const f_lg &chooser)
{
    QStringList texts;
    for (int row = 0; row < chooser.lst_lang->count(); ++row)
        texts.append(chooser.lst_lang->item(row)->text());
    return texts;
}

void doubleClick(f_lg &chooser, const QString &language)
{
    // value(0) gives nullptr when nothing matches, and the ASSERT then leaves the helper before it
    // clicks.
    QListWidgetItem *item = chooser.lst_lang->findItems(language, Qt::MatchExactly).value(0);
    ASSERT_NE(item, nullptr);
    const QPoint centre = chooser.lst_lang->visualItemRect(item).center();
    // A real double-click: a click, then the second press reported as a double-click.
    QTest::mouseClick(chooser.lst_lang->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(chooser.lst_lang->viewport(), Qt::LeftButton, {}, centre);
}

// The stored Tools/Loc2ps value has no blanks around it, while gLocAbcm2ps gets one on each side.
QString russianOption(const StartFolders &folders)
{
    return QStringLiteral("-F \"%1/rufnt.fmt\"").arg(folders.resources());
}

} // namespace

TEST(LanguageChooser, ListsEveryLanguageFileWithEnglishSelected)
{
    StartFolders folders(kThreeLanguages);
    // Neither extra file is listed: .md is not a language file, and an upper-case .TXT extension
    // is not taken either.
    writeBytes(folders.resources() + QStringLiteral("/lang/notes.md"), "not a language");
    // Its texts would be looked up in Deutsch.txt, which does not exist.
    writeBytes(folders.resources() + QStringLiteral("/lang/Deutsch.TXT"), "[Options]\n");
    f_lg chooser;
    EXPECT_EQ(listed(chooser), kThreeLanguages);
    ASSERT_EQ(chooser.lst_lang->selectedItems().size(), 1);
    EXPECT_EQ(chooser.lst_lang->selectedItems().first()->text(), QStringLiteral("English"));
}

TEST(LanguageChooser, EnterConfirmsEnglishAtOnce)
{
    StartFolders folders(kThreeLanguages);
    f_lg chooser;
    chooser.show();
    QTest::keyClick(chooser.lst_lang, Qt::Key_Return);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(gLangue, QStringLiteral("English"));
    // For English the option is one blank and Loc2ps is stored empty.
    EXPECT_EQ(gLocAbcm2ps, QStringLiteral(" "));
    EXPECT_EQ(folders.setting(QStringLiteral("General"), QStringLiteral("lang")),
              QStringLiteral("English"));
    EXPECT_EQ(folders.setting(QStringLiteral("Tools"), QStringLiteral("Loc2ps")), QString());
}

TEST(LanguageChooser, WithoutEnglishNothingIsSelectedAndADoubleClickChooses)
{
    StartFolders folders({QStringLiteral("Francais"), QStringLiteral("Russian")});
    // Set to a language that is not available, so the test can see it stay unchanged.
    gLangue = QStringLiteral("Deutsch");
    f_lg chooser;
    chooser.show();
    EXPECT_TRUE(chooser.lst_lang->selectedItems().isEmpty());

    // Enter with nothing selected leaves the dialog open.
    QTest::keyClick(chooser.lst_lang, Qt::Key_Return);   // no choice yet: nothing stored
    EXPECT_TRUE(chooser.isVisible());
    EXPECT_EQ(gLangue, QStringLiteral("Deutsch"));
    EXPECT_EQ(folders.setting(QStringLiteral("General"), QStringLiteral("lang")),
              QStringLiteral("(absent)"));

    doubleClick(chooser, QStringLiteral("Russian"));
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(gLangue, QStringLiteral("Russian"));
    EXPECT_EQ(folders.setting(QStringLiteral("General"), QStringLiteral("lang")),
              QStringLiteral("Russian"));
    EXPECT_EQ(folders.setting(QStringLiteral("Tools"), QStringLiteral("Loc2ps")),
              russianOption(folders));
    EXPECT_EQ(gLocAbcm2ps, QLatin1Char(' ') + russianOption(folders) + QLatin1Char(' '));
}

TEST(LanguageChooser, ClosedWithoutAChoiceStoresNothing)
{
    StartFolders folders(kThreeLanguages);
    gLangue = QStringLiteral("Deutsch");
    f_lg chooser;
    chooser.show();
    chooser.close();
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
    EXPECT_EQ(gLangue, QStringLiteral("Deutsch"));
    EXPECT_FALSE(QFile::exists(folders.settingsPath()));
}

TEST(LanguageChooser, ASettingsFileThatCannotBeWrittenIsReported)
{
    StartFolders folders(kThreeLanguages);
    ScriptedPrompter *prompter = ScriptedPrompter::install();
    // A regular file where a folder is needed makes the settings path below it impossible to
    // write.
    writeBytes(folders.resources() + QStringLiteral("/file"), "a file, not a folder");
    IniFile unwritable(folders.resources() + QStringLiteral("/file/fidcrest.ini"));
    gIni = &unwritable;
    f_lg chooser;
    chooser.show();
    QTest::keyClick(chooser.lst_lang, Qt::Key_Return);
    ASSERT_EQ(prompter->shown.size(), 1);
    // The message names the handler that failed and the path it could not write.
    EXPECT_TRUE(prompter->shown[0].text.startsWith(QStringLiteral("Context: lst_lang_DblClick\r\n\r\n")));
    EXPECT_TRUE(prompter->shown[0].text.contains(QStringLiteral("file/fidcrest.ini")));
    EXPECT_EQ(gLangue, QStringLiteral("English"));   // the run goes on in the chosen language
}

TEST(LanguageChoice, OnlyRussianGetsTheFontOption)
{
    StartFolders folders(kThreeLanguages);
    // The only case expected to carry the font option.
    const QString russian = QStringLiteral(" -F \"%1/rufnt.fmt\" ").arg(folders.resources());
    const struct
    {
        const char *language;
        QString option;
    } cases[] = {
        {"Russian", russian},
        {"russian", QStringLiteral(" ")},   // names compare exactly
        {"English", QStringLiteral(" ")},
        {"", QStringLiteral(" ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(abcm2psLanguageOption(QString::fromUtf8(c.language)), c.option);
    }
}

TEST(LanguageChoice, FallbackIsEnglishElseTheFirstLanguage)
{
    const struct
    {
        const char *why;
        QStringList available;
        QString fallback;
    } cases[] = {
        {"English listed", kThreeLanguages, QStringLiteral("English")},
        {"no English", {QStringLiteral("Francais"), QStringLiteral("Russian")}, QStringLiteral("Francais")},
        {"english in another case is not English", {QStringLiteral("Deutsch"), QStringLiteral("english")}, QStringLiteral("Deutsch")},
        {"no language at all", {}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(fallbackLanguage(c.available), c.fallback);
    }
}

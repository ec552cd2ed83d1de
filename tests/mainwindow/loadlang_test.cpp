/*
 * Checks that LoadLang fills the main window's texts from a language file. It covers plain texts
 * and tooltips, combo entries, tab captions, composite labels, help folders and Qt's own dialog
 * texts. LoadLangTest builds a private resource folder with its own lang subfolder, links the
 * program's img and ref folders into it, copies English.txt and Francais.txt there, and points
 * FIDDLECREST_RESOURCES at it. Tests can then write extra languages without touching the program's
 * files. Most tests set gLangue before build(), so the window loads that language as it is built.
 * Others call LoadLang again on a built window to check a change of language.
 */
#include "mainwindowfixture.h"

#include "app/general.h"
#include "app/helptopics.h"
#include "app/langtexts.h"
#include "mainwindow/commanddispatch.h"
#include "app/resourcefolder.h"
#include "mainwindow/mainlangtargets.h"
#include "platform/urlopener.h"
#include "testpaths.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include "library/librarytreeview.h"

namespace {

// What a target of LoadLang shows, found the way a user sees it.
QString shownText(const f_main &window, const LangTarget &target)
{
    // A Tab target names its tab as "prefix:key". The part after the first colon is compared with
    // each tab's data, not with its caption.
    if (target.kind == LangTarget::Kind::Tab) {
        const QString key = target.target.section(u':', 1);
        for (int i = 0; i < window.ongl_G->count(); ++i) {
            if (window.ongl_G->tabBar()->tabData(i).toString() == key)
                return window.ongl_G->tabText(i);
        }
        ADD_FAILURE() << "no tab " << key.toStdString();
        return {};
    }
    // Other targets are found by object name, trying actions first and then widgets, because menus
    // and buttons can share a name.
    QObject *object = window.findChild<QAction *>(target.target);
    if (!object)
        object = window.findChild<QWidget *>(target.target);
    if (!object) {
        ADD_FAILURE() << "no control " << target.target.toStdString();
        return {};
    }
    // FirstEntry targets are combo boxes whose first item carries the text.
    if (target.kind == LangTarget::Kind::FirstEntry)
        return qobject_cast<QComboBox *>(object)->itemText(0);
    // Tooltip targets are read from the toolTip property, and every other kind from text.
    return object->property(target.kind == LangTarget::Kind::ToolTip ? "toolTip" : "text").toString();
}

QStringList entries(const QComboBox *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->itemText(i));
    return texts;
}

// Language files of the test's own, beside the program's pictures and reference texts.
class LoadLangTest : public MainWindowTest
{
protected:
    // The base fixture is set up first. The real resource folder is saved before the variable is
    // pointed elsewhere, so TearDown can restore it.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        m_programResources = resourceFolder();
        QDir().mkpath(m_resources.filePath(QStringLiteral("lang")));
        for (const QString &folder : {QStringLiteral("img"), QStringLiteral("ref")})
            QFile::link(m_programResources + u'/' + folder, m_resources.filePath(folder));
        for (const char *language : {"English", "Francais"})
            QFile::copy(programLangFile(QLatin1String(language)), langFile(QLatin1String(language)));
        qputenv("FIDDLECREST_RESOURCES", m_resources.path().toUtf8());
    }

    void TearDown() override
    {
        // Restored before the base teardown, so later tests find the program's own resources
        // again.
        qputenv("FIDDLECREST_RESOURCES", m_programResources.toUtf8());
        MainWindowTest::TearDown();
    }

    QString programLangFile(const QString &language) const
    {
        return m_programResources + QStringLiteral("/lang/") + language + QStringLiteral(".txt");
    }
    QString langFile(const QString &language) const
    {
        return m_resources.filePath(QStringLiteral("lang/") + language + QStringLiteral(".txt"));
    }

    // English.txt with every text replaced by its own key.
    void writeKeyLanguage(const QString &language)
    {
        const QString english = QString::fromUtf8(readBytes(programLangFile(QStringLiteral("English"))));
        QString keys = english;
        keys.replace(QRegularExpression(QStringLiteral("^(<[^>]+>)=.*$"), QRegularExpression::MultilineOption),
                     QStringLiteral("\\1=\\1"));
        writeBytes(langFile(language), keys.toUtf8());
    }

    QTemporaryDir m_tunes;

private:
    QTemporaryDir m_resources;
    QString m_programResources;
};

} // namespace

TEST_F(LoadLangTest, EveryTargetShowsItsKey)
{
    writeKeyLanguage(QStringLiteral("Keys"));
    gLangue = QStringLiteral("Keys");
    auto window = build();

    // The target list depends on the number of help buttons, so it is taken from the window.
    const QList<LangTarget> targets = mainLangTargets(int(window->bt_hlp.size()));
    EXPECT_EQ(window->bt_hlp.size(), 6);
    for (const LangTarget &target : targets) {
        SCOPED_TRACE((target.target + u' ' + target.key).toStdString());
        EXPECT_EQ(shownText(*window, target), target.compose(target.key));
    }
    // Some texts are composed of several keys: three lines joined by CRLF, or a name followed by a
    // count in brackets and a space.
    EXPECT_EQ(window->lab_infoFind->text(), QStringLiteral("<infoFind1>\r\n<infoFind2>\r\n<infoFind3>"));
    EXPECT_EQ(window->tb_lstSet->text(), QStringLiteral("<lstTunes> (0) "));
    EXPECT_EQ(entries(window->lst_domaineFind), (QStringList{"<domainAll>", "<domainFltr>"}));
    EXPECT_EQ(entries(window->lst_resFind), (QStringList{"<resFind0>", "<resFind1>", "<resFind2>"}));
    // These three controls take the same <pitch> tooltip.
    for (QWidget *copied : {static_cast<QWidget *>(window->lab_player[2]), static_cast<QWidget *>(window->upd_pitchMain),
                            static_cast<QWidget *>(window->upd_pitchDrone)})
        EXPECT_EQ(copied->toolTip(), QStringLiteral("<pitch>")) << copied->objectName().toStdString();
    EXPECT_EQ(window->ud_Delay->toolTip(), QStringLiteral("<delay>"));
    EXPECT_EQ(window->chk_seeMix->toolTip(), QStringLiteral("<voiceMixer>"));
    // The player list and each drone list hold 128 entries, keyed <gm0> to <gm127>.
    for (QComboBox *list : QList<QComboBox *>{window->lst_GMplayer} + window->lst_GMdrone) {
        ASSERT_EQ(list->count(), 128);
        EXPECT_EQ(list->itemText(0), QStringLiteral("<gm0>"));
        EXPECT_EQ(list->itemText(127), QStringLiteral("<gm127>"));
    }
    // The first child of the tree's first top node is the trash, whose caption starts with its
    // key.
    EXPECT_TRUE(window->tr_ABC->model()->index(0, 0, window->tr_ABC->model()->index(0, 0)).data().toString()
                    .startsWith(QStringLiteral("<trashbox>")));
}

TEST_F(LoadLangTest, BothLanguagesFillEveryTarget)
{
    for (const char *language : {"English", "Francais"}) {
        SCOPED_TRACE(language);
        gLangue = QLatin1String(language);
        auto window = build();
        for (const LangTarget &target : mainLangTargets(int(window->bt_hlp.size()))) {
            SCOPED_TRACE((target.target + u' ' + target.key).toStdString());
            // compose(QString()) is what a target shows when its key has no text. Being different
            // from it means the text was found, and no '<' means no raw key leaked through.
            EXPECT_NE(shownText(*window, target), target.compose(QString()));
            EXPECT_FALSE(shownText(*window, target).contains(u'<'));
        }
        for (QComboBox *list : QList<QComboBox *>{window->lst_GMplayer} + window->lst_GMdrone) {
            const QStringList names = entries(list);
            ASSERT_EQ(names.size(), 128);
            EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 128) << "128 distinct names";
            EXPECT_FALSE(names.contains(QString()));
        }
        for (const QString &line : window->lab_infoFind->text().split(QStringLiteral("\r\n")))
            EXPECT_FALSE(line.isEmpty());
    }
}

TEST_F(LoadLangTest, EnglishAndFrenchNameTheInstrumentsInTheirOwnWords)
{
    // The window is built with the fixture's default language, which the Violin check shows is
    // English.
    auto window = build();
    EXPECT_EQ(window->lst_GMplayer->itemText(40), QStringLiteral("Violin"));
    EXPECT_EQ(window->lst_GMplayer->itemText(109), QStringLiteral("Bagpipe"));
    window->lst_GMplayer->setCurrentIndex(40);
    gLangue = QStringLiteral("Francais");
    window->LoadLang(gLangue);
    // Reloading the names keeps the chosen instrument index.
    EXPECT_EQ(window->lst_GMplayer->currentIndex(), 40);
    EXPECT_EQ(window->lst_GMplayer->currentText(), QStringLiteral("Violon"));
    EXPECT_EQ(window->lst_GMplayer->itemText(109), QStringLiteral("Cornemuse"));
}

// A second LoadLang must replace the entries rather than add to them. The two find lists go back
// to their first entry, while a drone list keeps its chosen instrument.
TEST_F(LoadLangTest, ApplyingALanguageTwiceFillsNothingTwice)
{
    auto window = build();
    window->lst_domaineFind->setCurrentIndex(1);
    window->lst_resFind->setCurrentIndex(2);
    window->lst_GMdrone[1]->setCurrentIndex(5);
    for (int run = 0; run < 2; ++run)
        window->LoadLang(gLangue);
    EXPECT_EQ(window->lst_domaineFind->count(), 2);
    EXPECT_EQ(window->lst_domaineFind->currentIndex(), 0);
    EXPECT_EQ(window->lst_resFind->count(), 3);
    EXPECT_EQ(window->lst_resFind->currentIndex(), 0);
    EXPECT_EQ(window->lst_GMdrone[1]->count(), 128);
    EXPECT_EQ(window->lst_GMdrone[1]->currentIndex(), 5);
    EXPECT_EQ(window->lst_Mdl->itemText(0), QStringLiteral("(templates)"));
}

TEST_F(LoadLangTest, MissingKeysLeaveEmptyTextsAndTheFixedParts)
{
    // A language holding one key under [Menus]: every other text is missing.
    writeBytes(langFile(QStringLiteral("Partial")), "[Menus]\n<file>=File\n");
    gLangue = QStringLiteral("Partial");
    auto window = build();
    EXPECT_EQ(window->mnu_Fichier->title(), QStringLiteral("File"));
    // A missing key empties the text instead of keeping what the window showed before.
    EXPECT_EQ(window->mnu_New->title(), QString()) << "the design text does not come back";
    EXPECT_EQ(window->mainButton(QStringLiteral("open"))->toolTip(), QString());
    // Composite texts keep their fixed parts around the empty keys, such as the brackets, the CRLF
    // separators and the spaces.
    EXPECT_EQ(window->lst_Mdl->itemText(0), QStringLiteral("()"));
    EXPECT_EQ(window->lab_infoFind->text(), QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(window->tb_editTools->text(), QStringLiteral("  "));
    EXPECT_EQ(window->lst_GMplayer->count(), 128);
    EXPECT_EQ(window->lst_GMplayer->currentIndex(), 0);
    // Missing keys raise no message for the user.
    EXPECT_TRUE(prompter->shown.isEmpty());
}

// Only the exact string "Francais" picks French help. Case, surrounding spaces, another language
// or an empty string all fall back to English.
TEST(HelpPages, FrenchOnlyForExactlyFrancais)
{
    const struct
    {
        const char *language;
        const char *folder;
    } cases[] = {{"Francais", "Francais"}, {"English", "English"}, {"francais", "English"},
                 {" Francais", "English"}, {"Francais ", "English"}, {"Deutsch", "English"}, {"", "English"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(helpFolderOf(QLatin1String(c.language)), QLatin1String(c.folder));
    }
}

TEST_F(LoadLangTest, EveryHelpCommandFollowsTheLanguageLoadLangWasGiven)
{
    auto window = build();
    QList<QUrl> opened;
    // Opened URLs are captured instead of launched, until setUrlOpener({}) clears the opener at
    // the end.
    setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    // Runs the three help commands and returns the folder of each opened file, taken as the
    // second-to-last segment of its local path.
    const auto openEveryHelp = [&] {
        opened.clear();
        window->mnu_hlp_item_Click(2);
        window->bt_hlp_Click(0);
        window->bt_ABChlp->click();
        QStringList folders;
        for (const QUrl &url : std::as_const(opened))
            folders.append(url.toLocalFile().section(u'/', -2, -2));
        return folders;
    };

    // The help folder follows the language passed to LoadLang, while the texts still come from
    // gLangue, which stays English.
    window->LoadLang(QStringLiteral("Francais"));
    EXPECT_EQ(openEveryHelp(), QStringList(3, QStringLiteral("Francais")));
    EXPECT_EQ(window->mnu_Fichier->title(), QStringLiteral("&File")) << "the texts follow gLangue";

    window->LoadLang(QStringLiteral("francais"));
    EXPECT_EQ(openEveryHelp(), QStringList(3, QStringLiteral("English")));
    setUrlOpener({});
}

// Qt's own buttons (questions, input boxes, file dialogs) speak the language too.
TEST_F(LoadLangTest, QtsOwnTextsFollowTheLanguage)
{
    // LoadLang also installs Qt's own translations, seen here through the QPlatformTheme "Cancel"
    // text.
    auto window = build();
    const auto cancelText = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    window->LoadLang(QStringLiteral("Francais"));
    EXPECT_EQ(cancelText(), QStringLiteral("Annuler"));
    window->LoadLang(QStringLiteral("English"));
    EXPECT_EQ(cancelText(), QStringLiteral("Cancel"));
}

// A user who keeps the default must read that the tune list is emptied;
// "tree only" must say the list stays.
TEST_F(LoadLangTest, ResultModesSayWhatBecomesOfTheTuneList)
{
    // Each result mode names the tune list in the same words as <lstTunes>, compared without case,
    // and the three modes differ from one another.
    for (const char *language : {"English", "Francais"}) {
        SCOPED_TRACE(language);
        gLangue = QLatin1String(language);
        auto window = build();
        const QString tuneList = GetLangString(QStringLiteral("MainForm"), QStringLiteral("<lstTunes>")).toLower();
        const QStringList modes = entries(window->lst_resFind);
        ASSERT_EQ(modes.size(), 3);
        for (const QString &mode : modes)
            EXPECT_TRUE(mode.toLower().contains(tuneList)) << mode.toStdString();
        EXPECT_EQ(QSet<QString>(modes.begin(), modes.end()).size(), 3);
    }
}

TEST_F(LoadLangTest, TheTuneListKeepsItsCountWhenTheLanguageChanges)
{
    auto window = build();
    // Opens a two-tune file, selects each tune and adds it to the tune list, so the count stands
    // at 2 before the language changes.
    const QString path = m_tunes.filePath(QStringLiteral("tunes.abc"));
    writeBytes(path, "X:1\r\nT:One\r\nK:C\r\nC|\r\n\r\nX:2\r\nT:Two\r\nK:C\r\nD|\r\n");
    const QString file = window->FichierOuvrir(path, false, true, false);
    for (const char *tune : {"_tune1", "_tune2"}) {
        window->SimulerNodeClick(file + QLatin1String(tune));
        window->commands().mnu_Click(QStringLiteral("mnu_addTuneToLst"));
    }
    gLangue = QStringLiteral("Francais");
    window->LoadLang(gLangue);
    // The French caption is rebuilt with the count the list holds, not reset to 0.
    EXPECT_EQ(window->tb_lstSet->text(), QStringLiteral("Liste d'airs (2) "));
}

// Styles draw a separator's text beside its line.
TEST_F(LoadLangTest, MenuSeparatorsCarryNoText)
{
    // Every separator action is checked in both languages.
    for (const char *language : {"English", "Francais"}) {
        SCOPED_TRACE(language);
        gLangue = QLatin1String(language);
        auto window = build();
        for (const QAction *action : window->findChildren<QAction *>()) {
            if (action->isSeparator()) {
                EXPECT_EQ(action->text(), QString()) << action->objectName().toStdString();
            }
        }
    }
}

// Captions the window's design gave in one language: each follows the
// language now.
TEST_F(LoadLangTest, PanelCaptionsOnceFixedFollowTheLanguage)
{
    // Names with a number in brackets are the object names of single controls from indexed groups.
    const struct
    {
        const char *control;
        const char *property;
    } captions[] = {
        {"chk_seeDrone", "text"}, {"chk_seeMix", "text"},        {"lab_player(2)", "text"},
        {"Label1", "text"},       {"chk_pitch", "text"},         {"lst_GMplayer", "toolTip"},
        {"lst_GMdrone(1)", "toolTip"}, {"bt_edit(6)", "toolTip"}, {"lab_Close", "toolTip"},
    };
    QHash<QString, QString> english;
    // English must run first, because the French pass compares each text with the English one
    // recorded for the same control.
    for (const char *language : {"English", "Francais"}) {
        gLangue = QLatin1String(language);
        auto window = build();
        for (const auto &caption : captions) {
            SCOPED_TRACE(caption.control);
            const QWidget *control = window->findChild<QWidget *>(QLatin1String(caption.control));
            ASSERT_NE(control, nullptr);
            const QString text = control->property(caption.property).toString();
            // Blank or space-only captions fail in either language.
            EXPECT_FALSE(text.trimmed().isEmpty());
            if (gLangue == u"English")
                english.insert(QLatin1String(caption.control), text);
            else
                EXPECT_NE(text, english.value(QLatin1String(caption.control))) << text.toStdString();
        }
    }
}

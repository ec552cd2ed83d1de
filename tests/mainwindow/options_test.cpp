/*
 * Checks the options command. The menu opens f_Options on its Files page, and OK applies the
 * chosen editor font size. A programmable key with no definition opens the same window on its
 * Editor page. ModalDriver answers the modal window and records its name.
 */
#include "mainwindowfixture.h"
#include "modaldriver.h"

#include "editor/abceditor.h"
#include "options/f_Options.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

using OptionsCommandTest = MainWindowTest;

TEST_F(OptionsCommandTest, OptionsMenuOpensTheFirstPageAndOkPutsTheFontInTheEditor)
{
    const auto window = build();
    ModalDriver driver;
    // Stays -1 unless the options window is shown and answered.
    int page = -1;
    driver.answer<f_Options>([&page](f_Options &options) {
        page = options.findChild<QTabWidget *>(u"ongl_Opt"_s)->currentIndex();
        auto *sizes = options.findChild<QComboBox *>(u"lst_polEdSize"_s);
        sizes->setCurrentIndex(sizes->findText(u"12"_s));
        options.bt_ok_Click();
    });
    window->findChild<QAction *>(u"mnu_Options"_s)->trigger();
    ASSERT_EQ(driver.seen, QStringList{u"f_Options"_s});
    EXPECT_EQ(page, int(f_Options::Files));
    EXPECT_EQ(window->txt_ABC->font().pointSize(), 12);
    // The line-number margin is expected one point larger than the editor, and the size is saved
    // under Editeur/FontSize.
    EXPECT_EQ(window->pic_Lignes->font().pointSize(), 13);
    EXPECT_EQ(get(u"Editeur"_s, u"FontSize"_s), u"12"_s);
}

TEST_F(OptionsCommandTest, UndefinedProgrammableKeyOpensTheEditorPage)
{
    const auto window = build();
    ModalDriver driver;
    int page = -1;
    driver.answer<f_Options>([&page](f_Options &options) {
        page = options.findChild<QTabWidget *>(u"ongl_Opt"_s)->currentIndex();
        options.bt_cancel_Click();
    });
    // Yes answers the prompt raised by the undefined key, which leads on to the options window.
    prompter->answers = {Prompter::Answer::Yes};
    window->bt_editProgr[2]->click();
    ASSERT_EQ(driver.seen, QStringList{u"f_Options"_s});
    EXPECT_EQ(page, int(f_Options::Editor));
}

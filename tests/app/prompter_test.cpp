/*
 * Tests the program's prompter in two ways. ScriptedPrompter records the messages it is asked to
 * show. The real MessageBoxPrompter opens boxes, which ModalDriver catches, inspects and closes.
 * The checks cover the error report text, boxes staying on top while one of the program's windows
 * does, the default title, and Qt's button texts following the interface language.
 */
#include "app/prompter.h"

#include "app/qttexts.h"
#include "app/windowontop.h"
#include "modaldriver.h"
#include "player/f_tempo.h"
#include "scriptedprompter.h"

#include <QAbstractButton>
#include <QIcon>
#include <QInputDialog>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

TEST(Prompter, ErrorReportNamesTheOperationThenABlankLine)
{
    ScriptedPrompter *prompter = ScriptedPrompter::install();
    Prompter::instance().errorReport(QStringLiteral("FichierOuvrir"), QStringLiteral("disk full"));
    ASSERT_EQ(prompter->shown.size(), 1);
    // The report is "Context: " followed by the operation name, an empty line made of two CRLFs,
    // and then the message.
    EXPECT_EQ(prompter->shown[0].text, QStringLiteral("Context: FichierOuvrir\r\n\r\ndisk full"));
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Warning);
}

namespace {

// What the box the running program's prompter opens looks like.
struct OpenedBox
{
    QString title;
    bool staysOnTop = false;
    QStringList buttons;
};

// Asks through the running program's prompter and closes the box it opens.
OpenedBox openedBoxOf(const std::function<void()> &ask)
{
    OpenedBox opened;
    ModalDriver modals;
    // The handler records the title, the stay-on-top flag and every button text, then rejects the
    // box so the modal call returns and ask() can finish.
    const auto look = [&opened](QDialog &box) {
        opened.title = box.windowTitle();
        opened.staysOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        for (const QAbstractButton *button : box.findChildren<QAbstractButton *>())
            opened.buttons.append(button->text());
        box.reject();
    };
    // Both handlers are registered before ask(), because ask() blocks in the box's modal loop
    // until a handler closes it.
    modals.answer<QMessageBox>(look);
    modals.answer<QInputDialog>(look);
    ask();
    return opened;
}

class RunningPrompterTest : public ::testing::Test
{
protected:
    // Each test gets the real prompter. TearDown restores English texts and a ScriptedPrompter so
    // later tests open no real boxes.
    void SetUp() override { Prompter::install(std::make_unique<MessageBoxPrompter>()); }
    void TearDown() override
    {
        useQtTextsFor(QStringLiteral("English"));
        ScriptedPrompter::install();
    }

    static void askQuestion() { Prompter::instance().message(u"Move it to the trash?"_s, Prompter::Buttons::YesNo); }
    static void askNumber() { Prompter::instance().input(u"How many times?"_s, {}, u"1"_s); }
};

} // namespace

// A question opened while the tools window or the tap-tempo meter stays on
// top must not open beneath it.
TEST_F(RunningPrompterTest, BoxesStayAboveTheProgramsWindowsThatStayOnTop)
{
    const struct
    {
        const char *why;
        std::function<void()> ask;
    } asks[] = {{"question", askQuestion}, {"input box", askNumber}};
    for (const auto &a : asks) {
        SCOPED_TRACE(a.why);
        // The three states are checked in order: no window on top, a plain widget set on top, and
        // the meter alone. The widget is hidden before the meter is shown, so the meter is the
        // only on-top window in the last check.
        EXPECT_FALSE(openedBoxOf(a.ask).staysOnTop) << "no window on top: an ordinary box";
        QWidget tools;
        SetOnTop(&tools, true);
        tools.show();
        EXPECT_TRUE(openedBoxOf(a.ask).staysOnTop) << "a plain window kept on top";
        tools.hide();
        f_tempo tempo(nullptr, QIcon());
        tempo.show();
        EXPECT_TRUE(openedBoxOf(a.ask).staysOnTop) << "tap-tempo meter";
    }
}

TEST_F(RunningPrompterTest, AnUntitledInputBoxIsTitledWithTheProgramsName)
{
    EXPECT_EQ(openedBoxOf(askNumber).title, u"Fiddlecrest"_s);
    EXPECT_EQ(openedBoxOf(askQuestion).title, u"Fiddlecrest"_s);
}

// Qt's own buttons follow the interface language, and go back with it.
TEST_F(RunningPrompterTest, QtsButtonsSpeakTheInterfaceLanguage)
{
    // The French texts must appear after switching language, and the English ones must come back
    // after switching again.
    useQtTextsFor(u"Francais"_s);
    EXPECT_TRUE(openedBoxOf(askNumber).buttons.contains(u"Annuler"_s));
    EXPECT_TRUE(openedBoxOf(askQuestion).buttons.contains(u"&Oui"_s));
    useQtTextsFor(u"English"_s);
    EXPECT_TRUE(openedBoxOf(askNumber).buttons.contains(u"Cancel"_s));
    EXPECT_TRUE(openedBoxOf(askQuestion).buttons.contains(u"&Yes"_s));
}

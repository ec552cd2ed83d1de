#include "app/prompter.h"

#include "scriptedprompter.h"

#include <gtest/gtest.h>

TEST(Prompter, ErrorReportNamesTheOperationThenABlankLine)
{
    ScriptedPrompter *prompter = ScriptedPrompter::install();
    Prompter::instance().errorReport(QStringLiteral("FichierOuvrir"), QStringLiteral("disk full"));
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, QStringLiteral("Context: FichierOuvrir\r\n\r\ndisk full"));
    EXPECT_EQ(prompter->shown[0].icon, Prompter::Icon::Warning);
}

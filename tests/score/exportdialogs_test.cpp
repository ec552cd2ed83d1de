#include "score/exportdialogs.h"

#include "app/langtexts.h"
#include "modaldriver.h"
#include "userfoldertest.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

using ExportDialogsTest = UserFolderTest;

// Print on a computer without a printer says what is missing instead of a
// printer dialog that offers nothing.
TEST_F(ExportDialogsTest, WithoutAPrinterPrintingSaysSo)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer";
    ModalDriver driver;
    WindowExportDialogs dialogs(nullptr);

    EXPECT_EQ(dialogs.choosePrinter(), nullptr);

    EXPECT_TRUE(driver.seen.isEmpty()) << "no empty printer dialog";
    ASSERT_EQ(prompter->shown.size(), 1);
    EXPECT_EQ(prompter->shown[0].text, GetLangString("Msg", "<noPrinter>"));
}

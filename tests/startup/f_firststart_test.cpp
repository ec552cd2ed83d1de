/*
 * Tests the first-start dialog. Its title shows the major and minor version, and the backup box
 * carries its label text and starts ticked. OK stores the box as "1" or "0" under General/FichBak,
 * while closing without OK stores nothing.
 */
#include "startup/f_firststart.h"

#include "app/general.h"

#include "startfolders.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(FirstStart, ShowsTheVersionAndTheBackupQuestionTicked)
{
    StartFolders folders({QStringLiteral("English")});
    gLangue = QStringLiteral("English");
    f_firststart window;
    EXPECT_EQ(window.lab_ttr->text(), QStringLiteral("Fiddlecrest %1.%2")
                                          .arg(FIDDLECREST_VERSION_MAJOR)
                                          .arg(FIDDLECREST_VERSION_MINOR));
    EXPECT_EQ(window.chk_Bak->text(), QStringLiteral("Back up (English)"));
    EXPECT_TRUE(window.chk_Bak->isChecked());
}

TEST(FirstStart, OkStoresTheBoxAsZeroOrOne)
{
    // Fresh folders on each pass, so the first pass's stored value cannot satisfy the second.
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked);
        StartFolders folders({QStringLiteral("English")});
        f_firststart window;
        window.show();
        window.chk_Bak->setChecked(ticked);
        QTest::mouseClick(window.bt_ok, Qt::LeftButton);
        EXPECT_EQ(window.result(), QDialog::Accepted);
        EXPECT_EQ(folders.setting(QStringLiteral("General"), QStringLiteral("FichBak")),
                  ticked ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

TEST(FirstStart, ClosedWithoutOkStoresNothing)
{
    StartFolders folders({QStringLiteral("English")});
    f_firststart window;
    window.show();
    window.close();
    // "(absent)" is the helper's answer for a key that was never written.
    EXPECT_EQ(folders.setting(QStringLiteral("General"), QStringLiteral("FichBak")),
              QStringLiteral("(absent)"));
}

/*
 * Drives the real save dialog through two calls on one FileSaveDialog. Before each call a timer is
 * queued that looks at the modal dialog once it is up, records the filter and name it shows, and
 * then picks or cancels. The first call checks the returned path and filter index. The second
 * checks that the filter picked last time is preselected.
 */
#include "app/general.h"
#include "library/filesavedialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers the next modal file dialog: picks a filter and a name, then
// accepts, or rejects when name is empty. What it was shown comes back.
struct DialogAnswer
{
    int filter = 0;       // 0-based
    QString name;
    QString shownFilter;
    QString shownName;
};

void answerNextDialog(DialogAnswer &answer)
{
    // The zero-delay timer fires only once an event loop runs, which is inside the modal call of
    // chooseSavePath, so the dialog is the active modal widget by then. The answer is captured by
    // reference and is written from inside that call.
    QTimer::singleShot(0, [&answer] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        answer.shownFilter = dialog->selectedNameFilter();
        answer.shownName = dialog->selectedFiles().value(0);
        if (answer.name.isEmpty()) {
            dialog->reject();
            return;
        }
        // nameFilters().value gives an empty string for an index past the list, so an out-of-range
        // filter names no filter at all.
        dialog->selectNameFilter(dialog->nameFilters().value(answer.filter));
        dialog->selectFile(answer.name);
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace

TEST(FileSaveDialog, GivesThePathAndFilterAndKeepsTheFilterForNextTime)
{
    gLangue = "English";
    QTemporaryDir folder;
    FileSaveDialog saveDialog(nullptr);

    DialogAnswer first;
    first.filter = 2;
    first.name = folder.filePath("cr.abc");
    answerNextDialog(first);
    const std::optional<SaveChoice> chosen = saveDialog.chooseSavePath("NewAbcFile1.abc", folder.path());
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->path, folder.filePath("cr.abc"));
    // The 0-based filter 2 picked in the dialog comes back as filterIndex 3.
    EXPECT_EQ(chosen->filterIndex, 3);
    EXPECT_EQ(first.shownFilter, "ABC files (*.abc)");
    EXPECT_EQ(first.shownName, folder.filePath("NewAbcFile1.abc"));

    DialogAnswer cancelled;
    answerNextDialog(cancelled);
    // The folder argument is empty here because the suggested name already holds the folder, as
    // the shown name confirms.
    EXPECT_FALSE(saveDialog.chooseSavePath(folder.filePath("set.abc"), {}));
    // The preselected filter is the one picked in the first call, not the dialog's first filter.
    EXPECT_EQ(cancelled.shownFilter, "ABC files, CR line ends (*.abc)");
    EXPECT_EQ(cancelled.shownName, folder.filePath("set.abc"));
}

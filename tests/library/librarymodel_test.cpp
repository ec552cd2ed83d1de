/*
 * Tests LibraryModel, the Qt item model over the library's node store, together with
 * LibraryTreeView on top of it. A QAbstractItemModelTester checks the model contract on every
 * change. Its warnings are caught by a message handler and must be empty at tear-down. The tests
 * cover single-row insertion of a new file, the data each role returns, and how the view mirrors a
 * node's expanded flag and writes it back, including across a tune rebuild.
 */
#include "libraryfixture.h"

#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/nodecolours.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// The model tester reports a broken model contract as a warning.
QStringList gModelWarnings;

// Debug and info messages are ignored. Warnings and worse are kept, since that is how the tester
// in Warning mode reports a broken contract.
void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        gModelWarnings.append(text);
}

} // namespace

class LibraryModelTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        gModelWarnings.clear();
        // The handler goes in before the model and tester are created, so warnings raised while
        // the tester attaches are recorded too.
        m_previousHandler = qInstallMessageHandler(recordWarning);
        model = std::make_unique<LibraryModel>(library.store());
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::Warning);
        view.setLibraryModel(model.get());
    }

    // The tester is dropped first, so it stops checking the model before the old handler returns
    // and the list is compared.
    void TearDown() override
    {
        tester.reset();
        qInstallMessageHandler(m_previousHandler);
        EXPECT_EQ(gModelWarnings, QStringList());
        LibraryTest::TearDown();
    }

    bool shownExpanded(const QString &key) const { return view.isExpanded(model->indexOf(key)); }

    std::unique_ptr<LibraryModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    LibraryTreeView view;
    QtMessageHandler m_previousHandler = nullptr;
};

// A whole file, with its groups, two tunes and their lines, must arrive in one rowsInserted of a
// single row under the root, at row 1. The tunes are already present below the body group when
// that one signal fires.
TEST_F(LibraryModelTest, AFileEntersWithOneInsertion)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    const QString key = addFile({"%abc", "%%abc-alias A", "X:1", "T:One", "abc", "X:2", "T:Two", "def"});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted[0][0].value<QModelIndex>(), model->indexOf("abc"));
    EXPECT_EQ(inserted[0][1].toInt(), 1);
    EXPECT_EQ(model->rowCount(model->indexOf(key + "_bdyFile")), 2);
}

// The file shows its name in brackets, with the file colour, a bold font and the "fileabc" image
// through the custom ImageRole. A line node says it never has children. A file header line returns
// no foreground, so the view's default colour applies.
TEST_F(LibraryModelTest, RolesShowTheNodes)
{
    const QString key = addFile({"X:1", "T:One", "abc"});
    const QModelIndex file = model->indexOf(key);
    EXPECT_EQ(file.data().toString(), "[set.abc]");
    EXPECT_EQ(file.data(Qt::ForegroundRole).value<QBrush>().color().rgb(), NodeColour::file);
    EXPECT_TRUE(file.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(file.data(LibraryModel::ImageRole).toString(), "fileabc");
    const QModelIndex line = model->indexOf(key + "_tune1_bdyTune_lg3");
    EXPECT_EQ(line.data().toString(), "abc");
    EXPECT_TRUE(model->flags(line) & Qt::ItemNeverHasChildren);
    EXPECT_FALSE(model->indexOf(key + "_hdrFile_lgabc").data(Qt::ForegroundRole).isValid())
        << "file header lines keep the view's colour";
}

// Starting states: the root, the file, the body group and the tune header are expanded, while the
// trash header, the file header and the tune are not. Expanding in the view is stored in the node,
// and collapsing through the store is shown by the view.
TEST_F(LibraryModelTest, ViewShowsEachNodesExpandedState)
{
    const QString key = addFile({"%abc", "%%abc-alias A", "X:1", "T:One", "abc"});
    EXPECT_TRUE(shownExpanded("abc"));
    EXPECT_FALSE(shownExpanded("_file0_hdrFile"));
    EXPECT_TRUE(shownExpanded(key));
    EXPECT_FALSE(shownExpanded(key + "_hdrFile"));
    EXPECT_TRUE(shownExpanded(key + "_bdyFile"));
    EXPECT_FALSE(shownExpanded(key + "_tune1"));
    EXPECT_TRUE(shownExpanded(key + "_tune1_hdrTune"));

    view.expand(model->indexOf(key + "_tune1"));
    EXPECT_TRUE(node(key + "_tune1")->expanded) << "the user's expanding is kept in the node";
    library.store().setExpanded(node(key + "_tune1"), false);
    EXPECT_FALSE(shownExpanded(key + "_tune1"));
}

// Replacing tune1 through AddStringTune shows up as one removal and one insertion. Even so, a
// persistent index to the tune must stay valid at row 0, show the new caption, and keep both the
// expanded state and the selection. The body now holds the two lines "abc" and "def".
TEST_F(LibraryModelTest, RebuiltTuneKeepsItsRowSelectionAndExpandedState)
{
    const QString key = addFile({"X:1", "T:One", "abc", "X:2", "T:Two", "def"});
    const QString tuneKey = key + "_tune1";
    view.expand(model->indexOf(tuneKey));
    view.selectKey(tuneKey);
    const QPersistentModelIndex tune = model->indexOf(tuneKey);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);

    QString text = "X:1\r\nT:Renamed\r\nK:G\r\nabc\r\ndef";
    ASSERT_TRUE(library.AddStringTune(text, key, false, tuneKey, false));
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(inserted.size(), 1);
    ASSERT_TRUE(tune.isValid());
    EXPECT_EQ(tune.row(), 0);
    EXPECT_EQ(tune.data().toString(), "[1] Renamed ");
    EXPECT_TRUE(view.isExpanded(tune));
    EXPECT_EQ(view.selectedKey(), tuneKey);
    EXPECT_EQ(model->rowCount(model->indexOf(tuneKey + "_bdyTune")), 2);
}

// ensureVisible on a header line expands the collapsed header group in the view and also records
// that in the node.
TEST_F(LibraryModelTest, EnsureVisibleExpandsTheAncestors)
{
    const QString key = addFile({"%abc", "%%abc-alias A", "X:1", "T:One", "abc"});
    view.ensureVisible(key + "_hdrFile_lgabc");
    EXPECT_TRUE(shownExpanded(key + "_hdrFile"));
    EXPECT_TRUE(node(key + "_hdrFile")->expanded);
}

// Here the view gets the model before the root exists, so the root's later insertion must still
// show expanded. Tunes expanded through the store rather than the view appear expanded, and their
// lines get a valid visual rectangle, so they are really laid out.
TEST(LibraryView, ShowsTheRootExpandedWhenMadeAfterTheViewAndTunesExpandedByTheProgram)
{
    ScriptedPrompter::install();
    QTemporaryDir folder;
    Library library;
    LibraryModel model(library.store());
    LibraryTreeView view;
    view.setLibraryModel(&model);
    ASSERT_TRUE(library.createRootAndTrash(folder.filePath("trash")));
    EXPECT_TRUE(view.isExpanded(model.indexOf("abc")));

    const Result<QString> key = library.AddStringFile("/a.abc", "X:1\r\nT:t\r\nabc\r\nX:2\r\ndef", false, true, false);
    ASSERT_TRUE(key);
    for (const auto &tune : library.store().node(*key + "_bdyFile")->children)
        library.store().setExpanded(tune.get(), true);
    EXPECT_TRUE(view.isExpanded(model.indexOf(*key + "_tune2")));
    EXPECT_TRUE(view.visualRect(model.indexOf(*key + "_tune2_bdyTune_lg3")).isValid())
        << "the lines of an expanded tune are laid out";
}

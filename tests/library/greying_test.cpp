/*
 * Tests how LibraryModel colours the tree while a group is edited. greyForEditing paints the
 * edited groups and their lines in edit colours and every other node grey, leaving backgrounds
 * alone, and endGreying gives each node its own colours back. The fixture builds one file with two
 * tunes, gives tune2 a filter foreground and tune1 a marked background, and puts a tune in the
 * trash, so that all these marks can be seen to return.
 */
#include "libraryfixture.h"

#include "library/librarymodel.h"
#include "library/librarytreeview.h"
#include "library/nodecolours.h"

#include <QBrush>
#include <QHash>
#include <QPaintEvent>
#include <QSignalSpy>

namespace {

struct Colours
{
    QVariant fore;
    QVariant back;
    bool operator==(const Colours &other) const = default;
};

// The region of every paint of a widget.
struct PaintRecorder : QObject
{
    // Paint regions are added together, so every area painted since the filter was installed is
    // kept.
    QRegion painted;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // The event is only watched, never consumed, so painting goes ahead.
        return false;
    }
};

QRgb rgbOf(const QVariant &brush)
{
    // Compares the brush's colour as RGBA, the form the NodeColour constants are checked in.
    return brush.value<QBrush>().color().rgba();
}

} // namespace

class GreyingTest : public LibraryTest
{
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        file = addFile({"%abc", "X:1", "T:One", "K:D", "abc|", "X:2", "T:Two", "K:G", "def|"});
        tune1 = file + "_tune1";
        tune2 = file + "_tune2";
        library.store().setForeColor(node(tune2), NodeColour::tuneFilter);
        library.store().setBackColor(node(tune1), NodeColour::marked);
        QString trashed = "X:9\r\nT:Gone\r\nK:C\r\nabc";
        ASSERT_TRUE(library.AddStringTune(trashed, "_file0", true));
        model = std::make_unique<LibraryModel>(library.store());
    }

    QHash<QString, Colours> shownColours(const QModelIndex &parent = {}) const
    {
        QHash<QString, Colours> colours;
        // Walks the whole tree depth first and maps each node key to its foreground and
        // background.
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            colours.insert(index.data(LibraryModel::KeyRole).toString(),
                           {index.data(Qt::ForegroundRole), index.data(Qt::BackgroundRole)});
            colours.insert(shownColours(index));
        }
        return colours;
    }

    QRgb foreOf(const QString &key) const
    {
        return rgbOf(model->indexOf(key).data(Qt::ForegroundRole));
    }

    QString file;
    QString tune1;
    QString tune2;
    std::unique_ptr<LibraryModel> model;
};

TEST_F(GreyingTest, EditedTuneGroupsRedTheirLinesGreenAllElseGrey)
{
    model->greyForEditing({tune1 + "_hdrTune", tune1 + "_bdyTune"});

    EXPECT_EQ(foreOf(tune1 + "_hdrTune"), NodeColour::editedGroup);
    EXPECT_EQ(foreOf(tune1 + "_bdyTune"), NodeColour::editedGroup);
    for (const QString &group : {tune1 + "_hdrTune", tune1 + "_bdyTune"}) {
        for (const auto &line : node(group)->children)
            EXPECT_EQ(foreOf(line->key), NodeColour::editedLine) << line->key.toStdString();
    }
    // Everything outside the edited groups turns grey, the other tune, the file, abc and the trash
    // included.
    for (const QString &key : {QString("abc"), file, tune1, tune2, tune2 + "_hdrTune", QString("_file0")})
        EXPECT_EQ(foreOf(key), NodeColour::greyed) << key.toStdString();
    // Greying changes only the foreground, so tune1 keeps its marked background.
    EXPECT_EQ(rgbOf(model->indexOf(tune1).data(Qt::BackgroundRole)), NodeColour::marked);
}

TEST_F(GreyingTest, EditedHeaderRedItsLinesGreenFileAndTunesGrey)
{
    model->greyForEditing({file + "_hdrFile"});
    EXPECT_EQ(foreOf(file + "_hdrFile"), NodeColour::editedGroup);
    EXPECT_EQ(foreOf(file + "_hdrFile_lgabc"), NodeColour::editedLine);
    for (const QString &key : {file, file + "_bdyFile", tune1, tune1 + "_hdrTune"})
        EXPECT_EQ(foreOf(key), NodeColour::greyed) << key.toStdString();
}

TEST_F(GreyingTest, EveryColourReturnsAfterwardsFilterAndTrashMarksIncluded)
{
    const QHash<QString, Colours> before = shownColours();
    model->greyForEditing({file + "_hdrFile"});
    // Checking that greying changed something makes the equality after endGreying meaningful.
    ASSERT_NE(shownColours(), before);
    model->endGreying();
    EXPECT_EQ(shownColours(), before);
    EXPECT_EQ(foreOf(tune2), NodeColour::tuneFilter);
    // The filter colour and the trash tune colour both come back, not just a default.
    EXPECT_EQ(foreOf("_file0_bdyFile_tune1"), NodeColour::trashTune);
}

TEST_F(GreyingTest, ATuneRebuiltWhileGreyedShowsItsEditColours)
{
    model->greyForEditing({tune1 + "_hdrTune", tune1 + "_bdyTune"});
    QString text = "X:1\r\nT:Changed\r\nK:D\r\nfed|";
    // Rebuilding tune1 while greying is on gives its new nodes the edit colours, not plain ones.
    ASSERT_TRUE(library.AddStringTune(text, file, false, tune1));
    EXPECT_EQ(foreOf(tune1 + "_bdyTune"), NodeColour::editedGroup);
    EXPECT_EQ(foreOf(node(tune1 + "_bdyTune")->firstChild()->key), NodeColour::editedLine);
}

TEST_F(GreyingTest, ViewRepaintsTheEditedLinesAtOnce)
{
    LibraryTreeView view;
    view.setLibraryModel(model.get());
    // A tall window and expandAll keep the header line on screen, and processEvents finishes the
    // first paints before the recorder is installed.
    view.resize(400, 900);
    view.expandAll();
    view.show();
    QCoreApplication::processEvents();
    PaintRecorder recorder;
    view.viewport()->installEventFilter(&recorder);
    model->greyForEditing({file + "_hdrFile"});
    QCoreApplication::processEvents();
    const QRect line = view.visualRect(model->indexOf(file + "_hdrFile_lgabc"));
    ASSERT_TRUE(line.isValid());
    // Processing events alone must repaint the line's area, with no further action by the view.
    EXPECT_TRUE(recorder.painted.contains(line));
}

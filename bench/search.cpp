// Times the search of the main window on one file, by default the 10,000-tune
// file (the Nottingham collection ten times over): a field-row search, a
// melody search, the free text "*", the filter's removal and the marking of
// duplicate numbers, each with the repaint of the tree and the tune list it
// causes. Prints the median of several runs of each, as wall time and as
// the main thread's processor time (which the load of a shared machine
// stretches less):
//   search [file.abc]

#include "benchsupport.h"
#include "library/library.h"
#include "mainwindow/f_main.h"
#include "search/searchpanel.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRuns = 9;
constexpr int kTitleRow = 20;

struct Search
{
    const char *name;
    QString melody;
    QString anywhere;
    QString title;
};

void fillPanel(f_main &window, const Search &search)
{
    window.txt_mus->setText(search.melody);
    window.txt_anywhere->setText(search.anywhere);
    window.txt_Chp[kTitleRow]->setText(search.title);
}

int greyedTunes(const f_main &window, const QString &fileKey)
{
    const LibraryNode *body = window.library().store().node(fileKey)->child(1);
    return int(std::count_if(body->children.cbegin(), body->children.cend(),
                             [](const auto &tune) { return tune->foreColor == 0xffdcdcdcu; }));
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());

    QString path = application.arguments().value(1);
    if (path.isEmpty()) {
        path = home.filePath(QStringLiteral("nottingham10.abc"));
        if (!writeFile(path, nottinghamTenTimes())) {
            std::fprintf(stderr, "Cannot build the benchmark file from %s/nmd-original\n", FIDDLECREST_CORPUS);
            return 1;
        }
    }
    f_main window;
    if (!showWindow(window))
        return 1;
    const QString fileKey = window.FichierOuvrir(path, false, true, false);
    if (fileKey.isEmpty())
        return 1;
    window.SimulerNodeClick(fileKey);
    SearchPanel &panel = window.searchPanel();
    const int tunes = window.library().store().node(fileKey)->child(1)->childCount();
    std::printf("%d tunes; median of %d runs, each with its repaint:\n", tunes, kRuns);

    const Search searches[] = {
        {"field row T: *the*", {}, {}, QStringLiteral("*the*")},
        {"melody A B c", QStringLiteral("A B c"), {}, {}},
        {"free text *", {}, QStringLiteral("*"), {}},
    };
    for (const Search &search : searches) {
        fillPanel(window, search);
        const RunTimes time = medianRunTimes([] {}, [&] {
            panel.bt_Search_Click();
            window.repaint();
        }, kRuns);
        std::printf("search, %-20s %8.2f ms wall, %8.2f ms cpu  (%d greyed, %d listed)\n", search.name,
                    time.wallMs, time.cpuMs, greyedTunes(window, fileKey), window.lst_set->topLevelItemCount());
    }

    fillPanel(window, searches[0]);
    const RunTimes removal = medianRunTimes([&] { panel.bt_Search_Click(); }, [&] {
        panel.bt_SupprFltr_Click();
        window.repaint();
    }, kRuns);
    std::printf("filter removal               %8.2f ms wall, %8.2f ms cpu\n", removal.wallMs, removal.cpuMs);

    int marked = 0;
    const RunTimes duplicates = medianRunTimes([] {}, [&] {
        marked = window.ShowDoublonsX(fileKey, true);
        window.repaint();
    }, kRuns);
    std::printf("ShowDoublonsX                %8.2f ms wall, %8.2f ms cpu  (%d marked)\n", duplicates.wallMs,
                duplicates.cpuMs, marked);
    return 0;
}

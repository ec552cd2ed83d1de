// Times building the largest fingering grid of the tablature maker (12 holes,
// 4 octaves: 576 cells) as New does it, with the grid drawn once:
//   tab_grid [runs]

#include "benchsupport.h"
#include "tablature/f_mktabs.h"
#include "tablature/fingeringgridview.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    Prompter::install(std::make_unique<SilentPrompter>());

    f_mktabs maker;
    maker.show();
    maker.txt_nb[0]->setText(QStringLiteral("12"));
    maker.txt_nb[1]->setText(QStringLiteral("4"));
    const double median = medianMs([&maker] {
        maker.bt_newTabs_Click();   // first step to the grid
        maker.grid_view->grab();
        maker.bt_newTabs_Click();   // back to the counts
    }, runs);
    std::printf("tab_grid: 12 holes x 4 octaves (%d cells), median of %d builds: %.2f ms\n",
                int(maker.grid().cells().size()), runs, median);
    return 0;
}

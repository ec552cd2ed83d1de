// Times the number of a new tune in a 10,000-tune file: the fourteen files
// of the Nottingham collection, ten times over, read into the library as
// one file. Prints medians of adding a new tune (its number read from the
// nodes), and for comparison of the scan of the rebuilt file text.

#include "app/general.h"
#include "app/prompter.h"
#include "benchsupport.h"
#include "library/library.h"
#include "library/newtunenumber.h"
#include "library/newtunes.h"
#include "library/textreading.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kCopies = 10;
constexpr int kRuns = 11;

QString collectionText()
{
    const QDir folder(corpusPath(QStringLiteral("nmd-original")));
    QString once;
    for (const QString &name : folder.entryList({QStringLiteral("*.abc")}, QDir::Files, QDir::Name)) {
        const Result<QString> text = readLibraryText(folder.filePath(name));
        if (text)
            once += *text + QStringLiteral("\r\n");
    }
    return once.repeated(kCopies);
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    if (!corpusFound())
        return 1;
    gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest bench");
    gNewTuneTmpl = QStringLiteral("X:0\r\nT:(title)\r\nM:4/4\r\nL:1/8\r\nK:C");
    Prompter::install(std::make_unique<SilentPrompter>());

    QTemporaryDir folder;
    Library library;
    if (!library.createRootAndTrash(folder.filePath(QStringLiteral("trash"))))
        return 1;
    const Result<QString> file = library.AddStringFile(folder.filePath(QStringLiteral("big.abc")),
                                                       collectionText(), false, true, false);
    if (!file) {
        std::fprintf(stderr, "%s\n", qPrintable(file.error()));
        return 1;
    }
    const int tunes = library.store().node(*file)->child(1)->childCount();
    std::printf("tunes: %d\n", tunes);

    qint64 number = 0;
    std::printf("file text and number: median %.2f ms of %d runs\n", medianMs([&] {
        number = newTuneNumber(library.GetStringFile(*file).value(), tunes);
    }, kRuns), kRuns);
    const QString text = library.GetStringFile(*file).value();
    std::printf("number from the text: median %.2f ms (X:%lld)\n",
                medianMs([&] { number = newTuneNumber(text, tunes); }, kRuns), number);
    NoSaving saving;
    NewTunes newTunes(library, saving);
    std::printf("whole new tune (AddNewTune): median %.2f ms\n",
                medianMs([&] { newTunes.AddNewTune(*file, false); }, kRuns));
    return 0;
}

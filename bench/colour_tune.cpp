// Times the colouring of a 2,000-line tune in the editor: the Nottingham
// collection's lines, one after another, taken as one text.
#include "benchsupport.h"
#include "editor/abceditor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

// Number of lines in the tune; nottinghamLines returns nothing if the corpus holds fewer.
constexpr int kLineCount = 2000;
constexpr int kRuns = 7;

QString nottinghamLines(int count)
{
    const QDir folder(corpusPath(QStringLiteral("nmd-original")));
    QStringList lines;
    for (const QString &name : folder.entryList({QStringLiteral("*.abc")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        // A file that fails to open is skipped without a message.
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (lines.size() >= count)
            break;
    }
    return lines.size() < count ? QString() : lines.first(count).join(QLatin1String("\r\n"));
}

} // namespace

int main(int argc, char *argv[])
{
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    if (!corpusFound())
        return 1;

    const QString tune = nottinghamLines(kLineCount);
    if (tune.isEmpty()) {
        std::fprintf(stderr, "Fewer than %d lines in %s\n", kLineCount,
                     qPrintable(corpusPath(QStringLiteral("nmd-original"))));
        return 1;
    }
    AbcEditor editor;
    editor.resize(800, 600);
    editor.show();

    std::printf("set and colour a %d-line tune: median %.2f ms of %d runs\n", kLineCount,
                medianMs([&] { editor.setText(tune); }, kRuns), kRuns);
    std::printf("colour the whole %d-line tune again: median %.2f ms of %d runs\n", kLineCount,
                medianMs([&] { editor.ColorerABC(true); }, kRuns), kRuns);
    // Three calls are made per line (lineIndex, lineFromChar, lineLength), and queries is reset in
    // each run so it holds one run's count.
    int queries = 0;
    const double queryMs = medianMs([&] {
        queries = 0;
        // The position one past each line's start is mapped back to a line, whose length is then
        // asked for.
        for (int line = 0; line < editor.lineCount(); ++line, queries += 3)
            editor.lineLength(editor.lineFromChar(editor.lineIndex(line) + 1));
    }, kRuns);
    // queryMs is milliseconds per run; times 1000 over the call count gives microseconds per call.
    std::printf("line queries (index, line of a position, length): %.2f us each\n", queryMs * 1000 / queries);
    return 0;
}

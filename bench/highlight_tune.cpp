// Times showing a long tune in the main window while a search filter marks
// what it found on every music line: SimulerNodeClick of a tune of 3,000
// music lines, with the filter on and, for comparison, off. Prints the
// median of several selections, as wall and as processor time, and the
// number of lines marked:
//   highlight_tune [music-lines]

#include "benchsupport.h"
#include "editor/abceditor.h"
#include "mainwindow/f_main.h"
#include "search/searchpanel.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDefaultLines = 3000;
constexpr int kRuns = 9;

// A short tune, then the long one whose every music line holds the melody
// searched for.
QByteArray twoTunes(int musicLines)
{
    QByteArray text = "%abc\r\n\r\nX:1\r\nT:Short\r\nK:D\r\nDEF|\r\n\r\nX:2\r\nT:Long reel\r\nM:4/4\r\nL:1/8\r\nK:G\r\n";
    for (int line = 0; line < musicLines; ++line)
        text += "|:GABc dedB|dBAG FGAB|cBAG FGAB|gfed BAGF:|\r\n";
    return text;
}

// Lines the editor shows with a background over their colours.
int linesWithMarks(const AbcEditor &editor)
{
    int lines = 0;
    for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
        const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
        lines += std::any_of(formats.cbegin(), formats.cend(), [](const QTextLayout::FormatRange &range) {
            return range.format.background().style() != Qt::NoBrush;
        });
    }
    return lines;
}

} // namespace

int main(int argc, char *argv[])
{
    NewUserHome home;
    useOffscreenUnlessSet();
    QApplication application(argc, argv);
    home.setUpUser();
    Prompter::install(std::make_unique<SilentPrompter>());

    const int asked = application.arguments().value(1).toInt();
    const int musicLines = asked > 0 ? asked : kDefaultLines;
    const QString path = home.filePath(QStringLiteral("long.abc"));
    if (!writeFile(path, twoTunes(musicLines)))
        return 1;
    f_main window;
    if (!showWindow(window))
        return 1;
    const QString fileKey = window.FichierOuvrir(path, false, true, false);
    if (fileKey.isEmpty())
        return 1;
    // The short tune comes between, so that each timed click shows the long
    // one anew.
    const auto showLongTune = [&window, &fileKey] {
        return medianRunTimes([&] { window.SimulerNodeClick(fileKey + QStringLiteral("_tune1")); },
                              [&] { window.SimulerNodeClick(fileKey + QStringLiteral("_tune2")); }, kRuns);
    };

    window.txt_mus->setText(QStringLiteral("GABc"));
    window.searchPanel().bt_Search_Click();
    const RunTimes filtered = showLongTune();
    const int markedLines = linesWithMarks(*window.txt_ABC);
    window.searchPanel().bt_SupprFltr_Click();
    const RunTimes plain = showLongTune();

    std::printf("tune of %d music lines shown, median of %d runs:\n", musicLines, kRuns);
    std::printf("with the filter on:  %8.2f ms wall, %8.2f ms cpu  (%d lines marked)\n", filtered.wallMs,
                filtered.cpuMs, markedLines);
    std::printf("without a filter:    %8.2f ms wall, %8.2f ms cpu\n", plain.wallMs, plain.cpuMs);
    return 0;
}

// Times a keystroke in a 2,000-line tune in edit mode: the key event, the
// editor's change, the undo copy, the colouring and the score refresh
// request, then the pending events (painting) of the event loop.

#include "app/general.h"
#include "app/prompter.h"
#include "editor/abceditor.h"
#include "editor/editmodecontroller.h"
#include "editor/editmodeview.h"
#include "library/filesaving.h"
#include "library/library.h"
#include "library/librarymodel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kLineCount = 2000;
constexpr int kKeystrokes = 101;

class SilentPrompter : public Prompter
{
public:
    Answer message(const QString &, Buttons, Icon, const QString &) override { return Answer::Ok; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
};

class NoSaving : public FileSaving
{
public:
    void SetFlagModifFile(const QString &) override {}
    bool FichierEnregistrer(const QString &) override { return true; }
};

class NoWindow : public EditModeView
{
public:
    void applyControls(const QList<ControlState> &) override {}
    void setTuneTitle(const QString &) override {}
    bool isScorePaused() const override { return false; }
    void SimulerNodeClick(const QString &) override {}
    void hideTrashPanel() override {}
    void focusTree() override {}
    void addTemplateName(const QString &) override {}
};

// The Nottingham collection's lines after an X: line, as one tune.
QString bigTune()
{
    const QDir folder(QStringLiteral(FIDDLECREST_CORPUS "/nmd-original"));
    QStringList lines{QStringLiteral("X:1")};
    for (const QString &name : folder.entryList({QStringLiteral("*.abc")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            lines += QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        if (lines.size() >= kLineCount)
            break;
    }
    return lines.first(std::min<qsizetype>(kLineCount, lines.size())).join(QLatin1String("\r\n"));
}

void press(QWidget &widget, Qt::Key key, const QString &text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &down);
    QApplication::sendEvent(&widget, &up);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    gCreatorLine = QStringLiteral("%%abc-creator Fiddlecrest bench");
    Prompter::install(std::make_unique<SilentPrompter>());
    QTemporaryDir folder;
    gDirUser = folder.path();

    Library library;
    LibraryModel model(library.store());
    if (!library.createRootAndTrash(folder.filePath(QStringLiteral("trash"))))
        return 1;
    const Result<QString> file = library.AddStringFile(folder.filePath(QStringLiteral("one.abc")),
                                                       QStringLiteral("X:1\r\nK:D\r\nabc"), false, true, false);
    if (!file)
        return 1;
    AbcEditor editor;
    editor.resize(800, 600);
    editor.show();
    NoWindow window;
    NoSaving saving;
    EditModeController controller(library, model, editor, window, saving);
    gKFileCur = *file;
    gKTuneCur = *file + QStringLiteral("_tune1");
    editor.setText(bigTune());
    controller.tb_edit_ButtonClick(QStringLiteral("abcedit"));
    editor.setSelStart(editor.lineIndex(editor.lineCount() / 2) + 3);
    QApplication::processEvents();

    std::vector<double> times;
    for (int i = 0; i < kKeystrokes; ++i) {
        QElapsedTimer timer;
        timer.start();
        press(editor, Qt::Key_A, QStringLiteral("a"));
        QApplication::processEvents();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("keystroke in a %d-line tune: median %.2f ms, slowest %.2f ms of %d keys\n",
                editor.lineCount(), times[times.size() / 2], times.back(), kKeystrokes);
    return 0;
}

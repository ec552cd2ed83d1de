// The runs of the cleaning, the field actions, the renumbering and the sort.
// A file tool memorises the file and marks it modified only when it really
// changes it.

#include "texttools/f_tools.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/trimspaces.h"
#include "app/waitcursor.h"
#include "editor/abceditor.h"
#include "library/filenodes.h"
#include "library/library.h"
#include "library/libraryobserver.h"
#include "texttools/fieldactions.h"
#include "texttools/filememo.h"
#include "texttools/renumbering.h"
#include "texttools/toolshost.h"
#include "texttools/tunesort.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Line end of the rebuilt file text in bt_sort_Click.
const QString kLineEnd = QStringLiteral("\r\n");
const QString kTwoLineEnds = QStringLiteral("\r\n\r\n");

// A failed read becomes an empty text, so it is compared like an empty file.
QString textOf(const Result<QString> &text)
{
    return text ? *text : QString();
}

// The index of the first checked button, or 0 when none is checked; for example, with the third
// checked it gives 2.
int checkedIndex(const QList<QRadioButton *> &options)
{
    const auto checked = std::find_if(options.cbegin(), options.cend(),
                                      [](const QRadioButton *option) { return option->isChecked(); });
    return checked == options.cend() ? 0 : int(checked - options.cbegin());
}

void setLabel(QLabel *label, const QString &text, const QColor &colour)
{
    label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
    label->setText(text);
    // Repainted at once, because bt_sort_Click sets it during a run that does not return to the
    // event loop.
    label->repaint();
}

} // namespace

void f_tools::connectFileTools()
{
    // clicked fires only on user clicks, not on setChecked.
    for (QCheckBox *box : std::as_const(chk_clean))
        connect(box, &QCheckBox::clicked, this, &f_tools::chk_clean_Click);
    connect(bt_Clean, &QPushButton::clicked, this, &f_tools::bt_Clean_Click);
    // The other panels' controls exist only in file mode.
    if (!m_modeFile)
        return;
    connect(txt_Chp, &QLineEdit::textChanged, this, &f_tools::txt_Chp_Change);
    for (QRadioButton *option : std::as_const(opt_portee))
        connect(option, &QRadioButton::toggled, this, &f_tools::opt_portee_Click);
    connect(bt_actionChp, &QPushButton::clicked, this, &f_tools::bt_actionChp_Click);
    connect(txt_reindex, &QLineEdit::textChanged, this, &f_tools::txt_reindex_Change);
    connect(bt_reindex, &QPushButton::clicked, this, &f_tools::bt_reindex_Click);
    for (int i = 0; i < lst_keySort.size(); ++i)
        connect(lst_keySort[i], &QComboBox::activated, this, [this, i] { lst_keySort_Click(i); });
    connect(bt_sort, &QPushButton::clicked, this, &f_tools::bt_sort_Click);
}

// The chosen file, or the user is told to choose one.
std::optional<ToolsFile> f_tools::fileForTool()
{
    // With no file chosen, the user is warned and the list is rebuilt, dropping entries of files
    // closed since.
    const std::optional<ToolsFile> file = chosenFile();
    if (!file) {
        warnHidden(GetLangString(u"Msg"_s, u"<selectFile>"_s));
        fillFileList();
    }
    return file;
}

QString f_tools::fileText(const QString &kFile) const
{
    return textOf(m_host.library().GetStringFile(kFile, false, false));
}

std::optional<QString> f_tools::replaceFileText(const ToolsFile &file, const QString &before, const QString &after)
{
    // A copy of the memo is kept, so that a failed swap brings back the earlier restore point
    // instead of the one just set.
    const FileMemo previous = m_memo;
    m_memo.SetMemoFile(file, before);
    QString kFile = file.key;
    if (!m_host.SwapStringFile(after, kFile)) {
        m_memo = previous;
        return std::nullopt;
    }
    return kFile;
}

// A changed file: marked modified, selected, and offered for restore.
void f_tools::afterFileTool(const QString &kFile)
{
    m_host.SetFlagModifFile(kFile);
    m_host.SimulerNodeClick(kFile);
    // The memo stores the file's text as the tool left it.
    m_memo.setTextAfterTool(fileText(kFile));
    refreshRestoreButton();
}

void f_tools::tellNothingChanged()
{
    informOffTop(GetLangString(u"Msg"_s, u"<toolNoChange>"_s));
}

CleanOptions f_tools::cleanOptions() const
{
    // The options follow the check boxes by index, so chk_clean must be in CleanOption order.
    CleanOptions options;
    for (int i = 0; i < chk_clean.size(); ++i)
        options.set(CleanOption(i), chk_clean[i]->isChecked());
    return options;
}

void f_tools::chk_clean_Click()
{
    // Before a run the label shows only the total, for example ".../3" with three options ticked.
    lab_nAction->setText(QStringLiteral(".../") + QString::number(cleanOptions().count()));
    bt_Clean->setEnabled(true);
}

// The label and the bar show each step before its pass; the bar goes at the end.
QString f_tools::cleaned(const QString &text, const CleanOptions &options)
{
    const WaitCursor wait;
    // Each step sets the bar's range to its count and its value to its number, for example "2/5"
    // with the bar at 2 of 5. The label and the bar are repainted at once because cleanText runs
    // without the event loop.
    const QString result = cleanText(text, options, [this](const CleanStep &step) {
        lab_nAction->setText(step.label());
        PrgN->setRange(0, step.count);
        PrgN->setValue(step.step);
        PrgN->show();
        lab_nAction->repaint();
        PrgN->repaint();
    });
    PrgN->hide();
    return result;
}

void f_tools::bt_Clean_Click()
{
    const CleanOptions options = cleanOptions();
    if (m_modeFile)
        cleanFile(options);
    else
        cleanTune(options);
}

void f_tools::cleanFile(const CleanOptions &options)
{
    const std::optional<ToolsFile> file = fileForTool();
    if (!file)
        return;
    QString kFile = file->key;
    const QString before = fileText(kFile);
    const QString after = cleaned(before, options);
    // Unchanged: the user is told so, and the file's node is still selected.
    if (after == before) {
        informOffTop(GetLangString(u"Msg"_s, u"<noCleanedFile>"_s));
        bt_Close->setFocus();
        m_host.SimulerNodeClick(kFile);
        return;
    }
    const std::optional<QString> swapped = replaceFileText(*file, before, after);
    if (!swapped)
        return;
    kFile = *swapped;
    // Refreshed before the message so the button is already enabled while it shows; afterFileTool
    // refreshes it again.
    refreshRestoreButton();
    informOffTop(GetLangString(u"Msg"_s, u"<CleanedFile>"_s) + kTwoLineEnds
                 + GetLangString(u"Msg"_s, u"<infoRestore>"_s));
    bt_restaur->setFocus();
    afterFileTool(kFile);
}

// The editor's text without blanks at either end, cleaned in place.
void f_tools::cleanTune(const CleanOptions &options)
{
    AbcEditor &editor = m_host.editor();
    // Blanks at either end are trimmed before the comparison, so a text differing only there
    // counts as unchanged and the editor is left as it is.
    const QString before = trimSpaces(editor.Text());
    const QString after = cleaned(before, options);
    if (after == before)
        return;
    editor.setText(trimSpaces(after));
    editor.ColorerABC(true);
}

void f_tools::txt_Chp_Change()
{
    // An empty field line disables the action.
    bt_actionChp->setEnabled(!txt_Chp->text().isEmpty());
}

void f_tools::opt_portee_Click()
{
    // The number boxes are usable only while the second scope option is checked; both buttons'
    // toggles come here.
    for (QLineEdit *box : std::as_const(txt_Idx))
        box->setEnabled(opt_portee[1]->isChecked());
}

void f_tools::bt_actionChp_Click()
{
    const std::optional<ToolsFile> file = fileForTool();
    if (!file)
        return;
    FieldActionRequest request;
    request.fieldLine = txt_Chp->text();
    request.action = FieldAction(checkedIndex(opt_action));
    // The tag taken from the field line must suit the chosen action; nothing else is read before
    // this check.
    if (!isValidFieldTag(fieldLineOf(request.fieldLine), request.action)) {
        warnHidden(GetLangString(u"Msg"_s, u"<chpInval>"_s));
        return;
    }
    // The range is passed only for the second scope option; otherwise the request keeps its own
    // defaults.
    if (opt_portee[1]->isChecked()) {
        request.fromNumber = txt_Idx[0]->text();
        request.toNumber = txt_Idx[1]->text();
    }
    const WaitCursor wait;
    const Library &library = m_host.library();
    QList<FieldActionTune> tunes;
    // Each tune's title and text, with the file's header, go to applyFieldAction. The text it
    // builds is compared with the file's current text.
    for (const LibraryNode *tune : tuneNodesOf(library.store(), file->key))
        tunes.append({tune->text, textOf(library.GetStringTune(tune->key, false, 0))});
    const QString before = fileText(file->key);
    const QString after = applyFieldAction(textOf(library.GetStringHdrFile(file->key, false)), tunes, request);
    if (after == before) {
        tellNothingChanged();
        return;
    }
    if (const std::optional<QString> kFile = replaceFileText(*file, before, after))
        afterFileTool(*kFile);
}

void f_tools::txt_reindex_Change()
{
    // reindexStart gives 0 for a start the button must not accept.
    bt_reindex->setEnabled(reindexStart(txt_reindex->text()) != 0);
}

void f_tools::bt_reindex_Click()
{
    const std::optional<ToolsFile> file = fileForTool();
    if (!file)
        return;
    Library &library = m_host.library();
    const QList<const LibraryNode *> tunes = tuneNodesOf(library.store(), file->key);
    // One new number per tune, starting at the given start; an error text, shown in the warning,
    // stops the run.
    const Result<QList<int>> numbers = reindexNumbers(reindexStart(txt_reindex->text()), int(tunes.size()));
    if (!numbers) {
        warnHidden(GetLangString(u"Msg"_s, u"<reindexRange>"_s) + kTwoLineEnds + numbers.error());
        return;
    }
    bool changes = false;
    // The comparison is by text, so "01" against 1 counts as a change; once a change is found the
    // rest is skipped.
    for (qsizetype i = 0; i < tunes.size(); ++i)
        changes = changes || tunes[i]->xValue != QString::number(numbers->at(i));
    if (!changes) {
        tellNothingChanged();
        return;
    }
    const WaitCursor wait;
    // The memo is set here, not through replaceFileText, since the tunes are renumbered in the
    // library one by one rather than by a swap.
    m_memo.SetMemoFile(*file, fileText(file->key));
    NodeStore &store = library.store();
    TuneKeyChanges renumbered;
    for (qsizetype i = 0; i < tunes.size(); ++i) {
        library.setTuneNumber(tunes[i]->key, QString::number(numbers->at(i)));
        // Each renumbered tune loses its back colour.
        store.setBackColor(store.node(tunes[i]->key), std::nullopt);
        // The keys map to themselves; the observer hears once, after all the tunes.
        renumbered.insert(tunes[i]->key, tunes[i]->key);
    }
    library.observer().tunesRebuilt(renumbered);
    afterFileTool(file->key);
}

void f_tools::lst_keySort_Click(int index)
{
    // Only the first sort key enables the button.
    if (index == 0)
        bt_sort->setEnabled(true);
}

void f_tools::bt_sort_Click()
{
    const std::optional<ToolsFile> file = fileForTool();
    if (!file)
        return;
    // Held in an optional so the wait cursor can end before the message box shows.
    std::optional<WaitCursor> wait(std::in_place);
    setLabel(lab_infoSort, GetLangString(u"Msg"_s, u"<sortInPrcs>"_s), QColor(255, 0, 0));
    const Library &library = m_host.library();
    QList<SortTune> tunes;
    for (const LibraryNode *tune : tuneNodesOf(library.store(), file->key))
        tunes.append({tune->key, tune->text, headerLinesOf(*tune)});
    // The first two characters of each key combo's text are passed as the sort keys.
    const QStringList order = sortedTuneKeys(tunes, lst_keySort[0]->currentText().left(2),
                                             lst_keySort[1]->currentText().left(2));
    setLabel(lab_infoSort, GetLangString(u"Msg"_s, u"<reorgInPrcs>"_s), QColor(0, 0, 255));
    PrgS->setRange(0, int(order.size()));
    PrgS->setValue(0);
    PrgS->show();
    // The new text is the header, then each tune in the sorted order, each followed by CR LF. For
    // example, the order T2, T1 gives header CR LF, T2 CR LF, T1 CR LF.
    QString after = textOf(library.GetStringHdrFile(file->key, false)) + kLineEnd;
    for (const QString &tuneKey : order) {
        PrgS->setValue(PrgS->value() + 1);
        after += textOf(library.GetStringTune(tuneKey, false, 0)) + kLineEnd;
    }
    PrgS->hide();
    lab_infoSort->clear();
    const QString before = fileText(file->key);
    wait.reset();
    // The same order and text give an identical file, so the user is only told that nothing
    // changed.
    if (after == before) {
        tellNothingChanged();
        return;
    }
    if (const std::optional<QString> kFile = replaceFileText(*file, before, after))
        afterFileTool(*kFile);
}

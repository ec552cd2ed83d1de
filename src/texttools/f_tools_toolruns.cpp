// The tabs that run a tool: the analysis of a file through abcm2ps and the
// transposition of the edited tune through abc2abc.

#include "texttools/f_tools.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/usercache.h"
#include "editor/abceditor.h"
#include "library/filenodes.h"
#include "library/library.h"
#include "texttools/analysisrun.h"
#include "texttools/toolshost.h"
#include "texttools/transposition.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// The target keys: the name padded to eight characters, "|", the sharps
// (positive) or flats (negative) of the signature.
constexpr std::array kTargetKeys = {
    "none    |0", "Bb      |-2", "B       |5", "Db      |-5", "D       |2", "E       |4",
    "Eb      |-3", "F       |-1", "G       |1", "Ab      |-4", "A       |3",
};

// The upper bound of the semitone spin box; the lower bound is 0, because the direction comes from
// the chosen option button.
constexpr int kMostSemitones = 24;

} // namespace

// Builds the analysis tab; the list of tunes with errors takes all the spare height through its
// stretch factor of 1.
QWidget *f_tools::createAnalysePanel()
{
    auto *panel = new QWidget;
    lab_analyseFile = wrappedLabel(panel);
    lab_infoA1 = wrappedLabel(panel);
    lab_badTunes = new QLabel(panel);
    lst_beurk = new QListWidget(panel);
    // The bar stays hidden until bt_analyse_Click sets its range and shows it, and showAnalysis
    // hides it again.
    prgA = new QProgressBar(panel);
    prgA->hide();
    bt_analyse = panelButton(panel);
    bt_stopAnalyse = panelButton(panel);
    // The stop button is enabled only while a run is going on.
    bt_stopAnalyse->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bt_analyse);
    buttons->addWidget(bt_stopAnalyse);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lab_analyseFile);
    layout->addWidget(lab_infoA1);
    layout->addLayout(buttons);
    layout->addWidget(prgA);
    layout->addWidget(lab_badTunes);
    layout->addWidget(lst_beurk, 1);
    return panel;
}

// Builds the transposition tab: three mode options, the semitone amount, the target-key list, two
// syntax options and the button.
QWidget *f_tools::createTransposePanel()
{
    auto *panel = new QWidget;
    auto *modes = new QWidget(panel);
    opt_tr = radioColumn(modes, 3);
    lab_transpose = {new QLabel(panel), new QLabel(panel)};
    upd_transpose = new QSpinBox(panel);
    upd_transpose->setRange(0, kMostSemitones);
    upd_transpose->setValue(1);
    lst_key = new QComboBox(panel);
    // A fixed-width font makes the names padded to eight characters line up the "|" column of
    // every item.
    lst_key->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const char *key : kTargetKeys)
        lst_key->addItem(QLatin1String(key));
    // The key list starts disabled because the first mode is checked; opt_tr_Click switches it and
    // the spin box.
    lst_key->setEnabled(false);
    auto *syntax = new QWidget(panel);
    opt_syntax = radioColumn(syntax, 2);
    bt_transpose = panelButton(panel);
    auto *amount = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *>{lab_transpose[0], upd_transpose, lab_transpose[1]})
        amount->addWidget(widget);
    amount->addStretch();
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(modes);
    layout->addLayout(amount);
    layout->addWidget(lst_key, 0, Qt::AlignLeft);
    layout->addWidget(syntax);
    layout->addWidget(bt_transpose, 0, Qt::AlignLeft);
    layout->addStretch();
    return panel;
}

// In file mode only the analysis tab gets its texts, and otherwise only the transposition tab
// does, never both.
void f_tools::setToolRunTexts()
{
    if (m_modeFile) {
        lab_analyseFile->setText(GetLangString(u"Tools"_s, u"<analyseFile>"_s));
        lab_infoA1->setText(GetLangString(u"Tools"_s, u"<infoA1>"_s));
        lab_badTunes->setText(GetLangString(u"Tools"_s, u"<badTunes>"_s));
        bt_analyse->setText(GetLangString(u"Tools"_s, u"<analyse>"_s));
        bt_stopAnalyse->setText(GetLangString(u"Tools"_s, u"<stopAnalyse>"_s));
        return;
    }
    opt_tr[0]->setText(GetLangString(u"Tools"_s, u"<transPlus>"_s));
    opt_tr[1]->setText(GetLangString(u"Tools"_s, u"<transMoins>"_s));
    opt_tr[2]->setText(GetLangString(u"Tools"_s, u"<transKey>"_s));
    lab_transpose[0]->setText(GetLangString(u"Tools"_s, u"<transpose>"_s));
    lab_transpose[1]->setText(GetLangString(u"Tools"_s, u"<halftones>"_s));
    opt_syntax[0]->setText(GetLangString(u"Tools"_s, u"<strictSyntax>"_s));
    opt_syntax[1]->setText(GetLangString(u"Tools"_s, u"<coolSyntax>"_s));
    bt_transpose->setText(GetLangString(u"Tools"_s, u"<transp>"_s));
}

void f_tools::connectToolRuns()
{
    if (m_modeFile) {
        connect(bt_analyse, &QPushButton::clicked, this, &f_tools::bt_analyse_Click);
        connect(bt_stopAnalyse, &QPushButton::clicked, this, &f_tools::bt_stopAnalyse_Click);
        return;
    }
    // toggled fires for the button turning off as well as the one turning on, so opt_tr_Click runs
    // twice per change; it reads only the current states, so both calls give the same result.
    for (QRadioButton *option : std::as_const(opt_tr))
        connect(option, &QRadioButton::toggled, this, &f_tools::opt_tr_Click);
    connect(bt_transpose, &QPushButton::clicked, this, &f_tools::bt_transpose_Click);
}

bool f_tools::isAnalysing() const
{
    return m_analysis && m_analysis->isRunning();
}

// The tunes are taken as they are now; the run goes on while the windows work.
void f_tools::bt_analyse_Click()
{
    const std::optional<ToolsFile> file = fileForTool();
    // Nothing happens without a chosen file or while a run is still going on.
    if (!file || isAnalysing())
        return;
    const Library &library = m_host.library();
    QList<AnalysisTune> tunes;
    for (const LibraryNode *tune : tuneNodesOf(library.store(), file->key)) {
        const Result<QString> text = library.GetStringTune(tune->key, true, 0);
        // A tune whose text cannot be read is still listed, with empty text, so the number of
        // tunes matches the progress range.
        tunes.append({tune->text, text ? *text : QString()});
    }
    // Any earlier run is finished at this point, because isAnalysing was false.
    delete m_analysis;
    m_analysis = new AnalysisRun({gToolAbcm2ps, gOptTabs, gLocAbcm2ps, gCmdAbcm2ps, file->path}, userCacheFolder(),
                                 m_limits.analyseTry, this);
    connect(m_analysis, &AnalysisRun::tuneStarted, prgA, &QProgressBar::setValue);
    // The lambda keeps its own copy of the file, so the result is shown for the file chosen at the
    // start even if the choice changes during the run.
    connect(m_analysis, &AnalysisRun::finished, this,
            [this, chosen = *file](const AnalysisResult &result) { showAnalysis(chosen, result); });
    lst_beurk->clear();
    bt_analyse->setEnabled(false);
    bt_stopAnalyse->setEnabled(true);
    prgA->setRange(0, int(tunes.size()));
    prgA->setValue(0);
    prgA->show();
    m_analysis->start(tunes);
}

void f_tools::bt_stopAnalyse_Click()
{
    // Cancelling only asks the run to stop; the buttons and list are updated later, when finished
    // reaches showAnalysis.
    if (m_analysis)
        m_analysis->cancel();
}

// Restores the buttons, lists each tune's entry, and then adds either the place where the run
// stopped (stoppedAt and tuneCount) or the all-well text when nothing was listed and the run
// started.
void f_tools::showAnalysis(const ToolsFile &file, const AnalysisResult &result)
{
    prgA->hide();
    bt_analyse->setEnabled(true);
    bt_stopAnalyse->setEnabled(false);
    const QString withErrors = GetLangString(u"Tools"_s, u"<analyseErrors>"_s);
    for (const AnalysisResult::Entry &entry : result.entries) {
        const bool errors = entry.verdict == AnalysisResult::Verdict::Errors;
        // A tune with errors is shown as its trimmed caption, a dash and the error text; other
        // entries show the caption unchanged.
        lst_beurk->addItem(errors ? entry.caption.trimmed() + QStringLiteral(" — ") + withErrors : entry.caption);
    }
    if (result.stoppedAt > 0)
        lst_beurk->addItem(GetLangString(u"Tools"_s, u"<analyseStopped>"_s)
                               .arg(result.stoppedAt)
                               .arg(result.tuneCount));
    else if (lst_beurk->count() == 0 && result.startFailure.isEmpty())
        lst_beurk->addItem(GetLangString(u"Tools"_s, u"<analyseOk>"_s));
    // A start failure is reported together with the message asking to check rights.
    if (!result.startFailure.isEmpty())
        warnHidden(GetLangString(u"Msg"_s, u"<checkRights>"_s) + QStringLiteral("\r\n\r\n") + result.startFailure);
    // The file's node is selected again only if the file is still in the library's store.
    if (stillOpen(m_host.library().store(), file))
        m_host.SimulerNodeClick(file.key);
}

void f_tools::opt_tr_Click()
{
    // Only the third mode uses the key list; the other two use the semitone amount.
    const bool toKey = opt_tr[2]->isChecked();
    lst_key->setEnabled(toKey);
    upd_transpose->setEnabled(!toKey);
}

// abc2abc's output replaces the editor's text; messages it wrote into the
// music are counted first, and the user may keep the text as it was.
void f_tools::bt_transpose_Click()
{
    AbcEditor &editor = m_host.editor();
    // Focus moves to the editor first, so it lands there on every return path below.
    editor.setFocus();
    TransposeRequest request;
    // The number after "|" is the signature, so "Eb      |-3" gives -3.
    if (opt_tr[2]->isChecked())
        request.targetKey = lst_key->currentText().section(u'|', 1).toInt();
    else
        request.semitones = opt_tr[1]->isChecked() ? -upd_transpose->value() : upd_transpose->value();
    request.relaxed = opt_syntax[1]->isChecked();
    const Result<QString> transposed = ::Transpose(editor.Text(), request, m_limits.transpose);
    // On failure the editor text is left as it was and only a warning is shown.
    if (!transposed) {
        warnHidden(transposed.error());
        return;
    }
    if (const int messages = abc2abcMessageCount(*transposed); messages > 0) {
        const QString question = GetLangString(u"Msg"_s, u"<trsMessages>"_s).arg(messages);
        // Any answer other than Yes keeps the editor's text unchanged.
        if (Prompter::instance().message(question, Prompter::Buttons::YesNo, Prompter::Icon::Question)
            != Prompter::Answer::Yes)
            return;
    }
    editor.setText(*transposed);
    // Colouring runs again because the whole text has been replaced.
    editor.ColorerABC(true);
}

/*
 * Runs the search panel. It wires the panel's boxes, combos and buttons to handlers and turns the
 * boxes into criteria. A search runs over the library and hands the hits to the tune list
 * controller. Search masks are saved, loaded and deleted as files in the masks folder. A search
 * sets the shared expression's case option and pattern, and sets the global gFlagFiltre;
 * ColorerFind reads that flag and passes the same expression to mark matches in the editor, so it
 * marks nothing until a search has run. The save-mask button is enabled by typing and disabled
 * again by saving, loading or clearing.
 */
#include "search/searchpanel.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/usernames.h"
#include "app/waitcursor.h"
#include "editor/abceditor.h"
#include "library/library.h"
#include "library/tunefiltermarks.h"
#include "platform/numbers.h"
#include "platform/regexp.h"
#include "platform/textfile.h"
#include "search/searchhighlights.h"
#include "search/tunelistcontroller.h"
#include "search/tunesearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace {

// Set through setMainSearchPanel; the destructor resets it only when the registered panel is the
// one going away.
SearchPanel *g_mainSearchPanel = nullptr;

const QString kCrLf = QStringLiteral("\r\n");
// Background that ColorerFind gives each match it marks in the editor.
const QColor kFoundColour(255, 255, 0);
// Base colour of a criteria box that holds text, so filled boxes stand out from empty ones.
const QColor kFilledBoxColour(255, 255, 192);

// Indices of lst_resFind; any other index searches and filters but leaves the tune list as it is.
enum ResultMode { NewList = 0, AddToList = 1 };

QString msgText(const char *key)
{
    // Looks the key up in the "Msg" section of the language texts.
    return GetLangString(QStringLiteral("Msg"), QLatin1String(key));
}

// The summary of the criteria, a line, then the message.
QString summaryMessage(const SearchPattern &search, const QString &message)
{
    return search.summary + QStringLiteral("---------") + kCrLf + message;
}

bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void setCheckState(QCheckBox *box, int state)
{
    // Maps a stored 0/1/2 to Unchecked/Checked/PartiallyChecked; any other value gives Unchecked.
    // checkState below is its inverse, so a mask keeps a partial check across saving and loading.
    box->setCheckState(state == 2 ? Qt::PartiallyChecked : state == 1 ? Qt::Checked : Qt::Unchecked);
}

int checkState(const QCheckBox *box)
{
    return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
}

} // namespace

// The panel keeps references to the library, the expression, the list controller and the host, so
// all four must outlive it; the controls struct is copied but its widgets stay owned elsewhere.
SearchPanel::SearchPanel(const SearchPanelControls &controls, Library &library, RegExp &regSearch,
                         TuneListController &tuneList, SearchPanelHost &host, QObject *parent)
    : QObject(parent), m_ui(controls), m_library(library), m_regSearch(regSearch), m_tuneList(tuneList),
      m_host(host)
{
    connectControls();
    connectScrollBars();
}

SearchPanel::~SearchPanel()
{
    if (g_mainSearchPanel == this)
        g_mainSearchPanel = nullptr;
}

void SearchPanel::connectControls()
{
    connect(m_ui.bt_Search, &QPushButton::clicked, this, &SearchPanel::bt_Search_Click);
    connect(m_ui.bt_SupprFltr, &QPushButton::clicked, this, &SearchPanel::bt_SupprFltr_Click);
    connect(m_ui.bt_memMask, &QPushButton::clicked, this, &SearchPanel::bt_memMask_Click);
    connect(m_ui.bt_delMask, &QPushButton::clicked, this, &SearchPanel::bt_delMask_Click);
    connect(m_ui.bt_mskClear, &QPushButton::clicked, this, &SearchPanel::bt_mskClear_Click);
    // Every field row, the melody box and the anywhere box are recoloured on each text change,
    // including text set by code such as showMask.
    QList<QLineEdit *> boxes = m_ui.txt_Chp;
    boxes << m_ui.txt_mus << m_ui.txt_anywhere;
    for (QLineEdit *box : std::as_const(boxes))
        connect(box, &QLineEdit::textChanged, this, [this, box] { colourBox(box); });
    // Only the melody box and the field rows get the key filter, so Enter in the anywhere box does
    // not start a search through boxKeyPress.
    m_ui.txt_mus->installEventFilter(this);
    for (QLineEdit *box : std::as_const(m_ui.txt_Chp))
        box->installEventFilter(this);
    // Choosing a domain or a result mode hands the focus back to the criteria picture.
    for (QComboBox *list : {m_ui.lst_domaineFind, m_ui.lst_resFind})
        connect(list, &QComboBox::activated, this, &SearchPanel::focusPattern);
    // Typed names are never added as items by the combo itself; bt_memMask_Click adds a name only
    // after its file is written.
    m_ui.lst_Msk->setInsertPolicy(QComboBox::NoInsert);
    // When typing ends (Save clicked, Enter, the focus gone), the combo takes
    // a typed name equal to a mask's as that mask chosen and reports it
    // activated, which would load that mask over the panel about to be saved
    // under its name: a mask is loaded only when chosen from the list.
    QObject::disconnect(m_ui.lst_Msk->lineEdit(), &QLineEdit::editingFinished, m_ui.lst_Msk, nullptr);
    // Filtered only for FocusIn, which selects the whole name so typing replaces it.
    m_ui.lst_Msk->installEventFilter(this);
    connect(m_ui.lst_Msk, &QComboBox::activated, this, &SearchPanel::lst_Msk_Click);
    // textEdited fires for user typing only, not for setEditText, so loading or saving a mask does
    // not re-enable the buttons.
    connect(m_ui.lst_Msk->lineEdit(), &QLineEdit::textEdited, this, &SearchPanel::lst_Msk_Change);
    // Enter in the name saves only while saving is enabled, that is after something was typed.
    connect(m_ui.lst_Msk->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_ui.bt_memMask->isEnabled())
            bt_memMask_Click();
    });
    // Click focus keeps Tab from landing on the picture while still letting focusPattern give it
    // the focus.
    m_ui.pic_pattern->setFocusPolicy(Qt::ClickFocus);
}

// The scroll bars move the frame of criteria inside its picture; their
// values are twips.
void SearchPanel::connectScrollBars()
{
    // A larger value moves the frame further left, because the offset is negated: a value of 0
    // puts the frame at the picture's left edge.
    connect(m_ui.scr_patternH, &QScrollBar::valueChanged, this, [this](int value) {
        m_ui.fr_pattern->move(-twipsToPixels(value), m_ui.fr_pattern->y());
        focusPattern();
    });
    connect(m_ui.scr_patternV, &QScrollBar::valueChanged, this, [this](int value) {
        m_ui.fr_pattern->move(m_ui.fr_pattern->x(), -twipsToPixels(value));
        focusPattern();
    });
    // Filtered so that focusing the vertical bar passes the focus on to the picture.
    m_ui.scr_patternV->installEventFilter(this);
}

bool SearchPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Focus events are never consumed. The name's selectAll is posted to the event loop, so it
    // runs after the focus-in has been processed rather than inside it.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_ui.scr_patternV)
            focusPattern();
        else if (watched == m_ui.lst_Msk)
            QTimer::singleShot(0, m_ui.lst_Msk->lineEdit(), &QLineEdit::selectAll);
        return false;
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    // Key presses are handled only for the melody box and the field rows; every other event goes
    // through untouched.
    if (event->type() == QEvent::KeyPress && (box == m_ui.txt_mus || m_ui.txt_Chp.contains(box)))
        return boxKeyPress(box, static_cast<QKeyEvent *>(event));
    return false;
}

// Enter searches; in the melody box "*" types "?"; any other character
// makes the panel worth saving as a mask.
bool SearchPanel::boxKeyPress(QLineEdit *box, QKeyEvent *key)
{
    // Returning true consumes the key, so Enter never reaches the box itself.
    if (isEnter(key)) {
        bt_Search_Click();
        return true;
    }
    // The "*" is swallowed and "?" inserted at the caret in its place; this counts as an edit that
    // makes the panel worth saving.
    if (box == m_ui.txt_mus && key->text() == u"*") {
        box->insert(QStringLiteral("?"));
        m_ui.bt_memMask->setEnabled(true);
        return true;
    }
    // Keys without text, such as arrows or modifiers, leave the save button as it was.
    if (!key->text().isEmpty())
        m_ui.bt_memMask->setEnabled(true);
    return false;
}

void SearchPanel::colourBox(QLineEdit *box)
{
    QPalette palette = box->palette();
    // An empty box goes back to the default palette's base colour.
    palette.setColor(QPalette::Base, box->text().isEmpty() ? QPalette().color(QPalette::Base) : kFilledBoxColour);
    box->setPalette(palette);
}

void SearchPanel::focusPattern()
{
    m_ui.pic_pattern->setFocus();
}

SearchCriteria SearchPanel::criteria() const
{
    // Melody, anywhere text, then the field texts, filled below one per row in row order, then the
    // start-only flag.
    SearchCriteria criteria{m_ui.txt_mus->text(), m_ui.txt_anywhere->text(), {}, m_ui.chk_startOnly->isChecked()};
    for (const QLineEdit *box : m_ui.txt_Chp)
        criteria.fields.append(box->text());
    return criteria;
}

void SearchPanel::bt_Search_Click()
{
    const WaitCursor hourglass;
    // Domain index 0 searches every tune and first removes any filter; any other index searches
    // only the tunes not greyed, narrowing the current filter.
    const SearchDomain domain =
        m_ui.lst_domaineFind->currentIndex() == 0 ? SearchDomain::AllTunes : SearchDomain::NotGreyed;
    if (domain == SearchDomain::AllTunes)
        removeFilter();
    // The case option is set before the pattern is built and checked, so both use it.
    m_regSearch.setIgnoreCase(m_ui.chk_noCaseSens->isChecked());
    const SearchPattern search = searchPattern(criteria());
    const int mode = m_ui.lst_resFind->currentIndex();
    const bool lists = mode == NewList || mode == AddToList;
    // The list is emptied before the pattern is checked, so in new-list mode a rejected pattern
    // still leaves the list empty.
    if (mode == NewList)
        m_tuneList.clearEntries();
    // A rejected pattern stops here without finishSearch, but in the all-tunes domain the filter
    // has already been removed above.
    if (!acceptsPattern(search))
        return;
    const QStringList hits =
        searchTunes(m_library, m_regSearch, search.criteria, m_ui.chk_invSearch->isChecked(), domain);
    if (lists)
        m_tuneList.addTunes(hits);
    // Called whether or not anything was found.
    finishSearch(search, !hits.isEmpty());
}

// A pattern the engine rejects ends the search: an open "[" (a chord
// bracket left open in the melody) is told apart and empties the pattern.
bool SearchPanel::acceptsPattern(const SearchPattern &search)
{
    // The pattern is set first; the error kind is asked only after isValid fails.
    m_regSearch.setPattern(search.pattern);
    if (m_regSearch.isValid())
        return true;
    // An open class gets a warning with the criteria summary, and the pattern is emptied. Any
    // other error goes to the error report with the engine's own text. Both cases return false.
    if (m_regSearch.hasUnclosedClass()) {
        Prompter::instance().message(summaryMessage(search, msgText("<regexFailed>")), Prompter::Buttons::Ok,
                                     Prompter::Icon::Warning);
        m_regSearch.setPattern(QString());
    } else {
        Prompter::instance().errorReport(QStringLiteral("Search"), m_regSearch.errorText());
    }
    return false;
}

void SearchPanel::finishSearch(const SearchPattern &search, bool found)
{
    // The filter counts as on even when nothing passed; only the save-filter menu depends on a
    // hit.
    m_host.showFilterState(true);
    gFlagFiltre = true;
    m_host.showFilesTab();
    if (found) {
        m_host.setSaveTunesFilterEnabled(true);
        return;
    }
    Prompter::instance().message(summaryMessage(search, msgText("<noTuneFound>")), Prompter::Buttons::Ok,
                                 Prompter::Icon::Information);
}

void SearchPanel::bt_SupprFltr_Click()
{
    removeFilter();
    m_host.showFilesTab();
}

// Tunes greyed by hand lose their grey too.
void SearchPanel::removeFilter()
{
    // Clears the filter marks on the whole store, then updates the menu, the picture and the
    // global flag together.
    clearTuneFilters(m_library.store());
    m_host.setSaveTunesFilterEnabled(false);
    m_host.showFilterState(false);
    gFlagFiltre = false;
}

void SearchPanel::ColorerFind(AbcEditor &editor)
{
    // Old marks go first, so they disappear even when no filter applies.
    editor.clearMarks();
    if (!gFlagFiltre)
        return;
    // The caret is saved here and put back after marking; gEditEventsOn stays false for the whole
    // span and there is no return before it is set true again.
    const int caret = editor.SelStart();
    gEditEventsOn = false;
    const bool ignoreCase = m_ui.chk_noCaseSens->isChecked();
    m_regSearch.setIgnoreCase(ignoreCase);
    const SearchHighlights found = searchHighlights(editor.Text(), m_regSearch, criteria(), ignoreCase);
    QList<std::pair<int, int>> marks;
    marks.reserve(found.ranges.size());
    // Each found range becomes a (start, length) pair for markRanges.
    for (const TextRange &range : found.ranges)
        marks.append({range.start, range.length});
    editor.markRanges(marks, kFoundColour);
    editor.setSelStart(caret);
    gEditEventsOn = true;
}

SearchMask SearchPanel::mask() const
{
    // The two check boxes are stored as 0/1/2 through checkState.
    SearchMask mask{m_ui.txt_mus->text(), criteria().fields, checkState(m_ui.chk_noCaseSens),
                    checkState(m_ui.chk_invSearch), m_ui.txt_anywhere->text()};
    return mask;
}

void SearchPanel::showMask(const SearchMask &mask)
{
    m_ui.txt_mus->setText(mask.melody);
    // value(row) gives an empty string past the end of the mask's fields, so a mask with fewer
    // fields clears the remaining rows; extra fields are ignored.
    for (int row = 0; row < m_ui.txt_Chp.size(); ++row)
        m_ui.txt_Chp[row]->setText(mask.fields.value(row));
    setCheckState(m_ui.chk_noCaseSens, mask.ignoreCase);
    setCheckState(m_ui.chk_invSearch, mask.invert);
    m_ui.txt_anywhere->setText(mask.anywhere);
}

QString SearchPanel::maskPath(const QString &name) const
{
    // The name is appended as typed; bt_memMask_Click checks it with isAcceptableUserName before
    // any path is built.
    return SearchMasks::folder() + u'/' + name;
}

void SearchPanel::bt_memMask_Click()
{
    // Steps run in order: name check, overwrite question, folder creation, atomic write, list
    // update. A failure at any step returns before the list changes.
    const QString name = m_ui.lst_Msk->currentText();
    if (!isAcceptableUserName(name)) {
        Prompter::instance().message(msgText("<mskBadName>"), Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    const QString path = maskPath(name);
    const bool existed = QFileInfo::exists(path);
    if (existed && Prompter::instance().message(msgText("<mskExist>"), Prompter::Buttons::YesNo,
                                                Prompter::Icon::Warning) == Prompter::Answer::No)
        return;
    QDir().mkpath(SearchMasks::folder());
    if (const Status written = writeFileAtomically(path, SearchMasks::fileText(mask()).toUtf8()); !written) {
        Prompter::instance().errorReport(QStringLiteral("SaveMask"), written.error());
        return;
    }
    // An existing name is not added again, so the list holds each mask once.
    if (!existed)
        m_ui.lst_Msk->addItem(name);
    m_ui.lst_Msk->setEditText(name);
    // Stays disabled until the next edit, since the panel now matches the saved file.
    m_ui.bt_memMask->setEnabled(false);
}

void SearchPanel::lst_Msk_Click(int index)
{
    // Index -1 (no item) is ignored.
    if (index < 0)
        return;
    m_ui.bt_delMask->setEnabled(true);
    m_ui.bt_memMask->setEnabled(false);
    // Starts from the panel's current mask, so anything readInto leaves untouched keeps the
    // panel's values.
    SearchMask loaded = mask();
    const Status read = SearchMasks::readInto(maskPath(m_ui.lst_Msk->itemText(index)), loaded);
    // Shown even when the read fails; the error is reported after.
    showMask(loaded);
    if (!read)
        Prompter::instance().errorReport(QStringLiteral("OpenMask"), read.error());
}

void SearchPanel::bt_delMask_Click()
{
    const int index = m_ui.lst_Msk->currentIndex();
    const QString name = m_ui.lst_Msk->itemText(index);
    // Only an explicit Yes deletes; any other answer returns with nothing changed.
    if (Prompter::instance().message(msgText("<confKillMsk>") + QStringLiteral(" '") + name + u'\'',
                                     Prompter::Buttons::YesNo, Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    // The list item is removed only after its file is gone, so a failed delete keeps both.
    if (const Status removed = removeFile(maskPath(name)); !removed) {
        Prompter::instance().errorReport(QStringLiteral("bt_delMask_Click"), removed.error());
        return;
    }
    m_ui.lst_Msk->removeItem(index);
    m_ui.bt_delMask->setEnabled(false);
    m_ui.lst_Msk->setCurrentIndex(-1);
    bt_mskClear_Click();
}

void SearchPanel::bt_mskClear_Click()
{
    // Clears the text boxes and the name; the two check boxes keep their state.
    m_ui.txt_mus->clear();
    m_ui.txt_anywhere->clear();
    for (QLineEdit *box : std::as_const(m_ui.txt_Chp))
        box->clear();
    m_ui.bt_memMask->setEnabled(false);
    m_ui.lst_Msk->setEditText(QString());
    focusPattern();
}

void SearchPanel::lst_Msk_Change()
{
    // A typed name is no longer the chosen mask, so delete is disabled; save is enabled for any
    // non-empty name.
    m_ui.bt_delMask->setEnabled(false);
    m_ui.bt_memMask->setEnabled(!m_ui.lst_Msk->currentText().isEmpty());
}

SearchPanel *mainSearchPanel()
{
    return g_mainSearchPanel;
}

void setMainSearchPanel(SearchPanel *panel)
{
    g_mainSearchPanel = panel;
}

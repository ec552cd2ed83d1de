/*
 * Builds the tablature maker window and drives its two steps. In the first step only the hole and
 * octave counts can be edited. New, or opening a file, enters the second step: it freezes the
 * counts, builds m_grid from them, and shows the fingering grid, the key list and the instrument
 * name. m_grid and m_ticks hold the edited data, FingeringGridView and the key list display it,
 * and definition() gathers it all into a TablatureDefinition for saving. m_isModified tracks
 * unsaved edits, and confirmDiscard guards New, Open and Close against losing them. File choices
 * go through m_dialogs, so another TablatureDialogs can be passed in.
 */
#include "tablature/f_mktabs.h"

#include "app/general.h"
#include "app/helptopics.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "app/waitcursor.h"
#include "tablature/fingeringgridview.h"
#include "tablature/tablaturedialogs.h"
#include "tablature/tablaturesaving.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr int kHelpContext = 99;
// The settings column's fixed width, also used in setTexts to size the wrapped info labels.
constexpr int kSettingsWidth = 260;

// findText returns -1 for a value not in the list, which leaves the combo box with no selection.
void selectValue(QComboBox *list, const QString &value)
{
    list->setCurrentIndex(list->findText(value));
}
} // namespace

f_mktabs::f_mktabs(std::unique_ptr<TablatureDialogs> dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_dialogs(dialogs ? std::move(dialogs) : std::make_unique<TablatureFileDialogs>(this))
{
    // The window deletes itself once a close is accepted, so the pointer must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *columns = new QHBoxLayout;
    columns->addWidget(createSettingsColumn());
    createGridPanel();
    columns->addWidget(fr_pattern, 1);
    // Keeps the settings at the left while the grid panel is hidden.
    columns->addStretch(0);
    auto *window = new QVBoxLayout(this);
    window->addLayout(columns, 1);
    window->addWidget(createExtraPanel());
    status = new QStatusBar;
    status->setSizeGripEnabled(false);
    window->addWidget(status);
    // setTexts and connectControls use widgets from all three panels, so they run after every
    // panel is built. enterFirstStep then hides the second-step parts.
    setTexts();
    connectControls();
    enterFirstStep();
    resize(900, 640);
}

f_mktabs::~f_mktabs() = default;

QWidget *f_mktabs::createSettingsColumn()
{
    auto *column = new QWidget;
    column->setFixedWidth(kSettingsWidth);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(createCountFields());
    createButtons();
    auto *buttons = new QGridLayout;
    buttons->addWidget(bt_newTabs, 0, 0);
    buttons->addWidget(bt_openTabs, 0, 1);
    buttons->addWidget(bt_save, 1, 0);
    buttons->addWidget(bt_esc, 1, 1);
    auto *smallButtons = new QHBoxLayout;
    smallButtons->addWidget(bt_hlp);
    smallButtons->addStretch();
    smallButtons->addWidget(bt_more);
    buttons->addLayout(smallButtons, 2, 0, 1, 2);
    layout->addLayout(buttons);
    createKeyList();
    layout->addWidget(fr_keys, 1);
    lab_info1 = new QLabel;
    lab_info2 = new QLabel;
    lab_info2b = new QLabel;
    lab_info3 = new QLabel;
    for (QLabel *info : {lab_info1, lab_info2, lab_info2b, lab_info3}) {
        info->setWordWrap(true);
        layout->addWidget(info);
    }
    layout->addStretch(0);
    return column;
}

QWidget *f_mktabs::createCountFields()
{
    fr_instrument = new QGroupBox;
    auto *form = new QGridLayout(fr_instrument);
    // Field 0 is the hole count (default 6) and field 1 the octave count (default 2). The same
    // index in lab, txt_nb, upd_up and upd_down belongs to the same field.
    for (int field = 0; field < 2; ++field) {
        lab[field] = new QLabel;
        txt_nb[field] = new QLineEdit(field == 0 ? QStringLiteral("6") : QStringLiteral("2"));
        txt_nb[field]->setMaximumWidth(50);
        upd_up[field] = new QToolButton;
        upd_up[field]->setArrowType(Qt::UpArrow);
        upd_down[field] = new QToolButton;
        upd_down[field]->setArrowType(Qt::DownArrow);
        form->addWidget(lab[field], field, 0);
        form->addWidget(txt_nb[field], field, 1);
        form->addWidget(upd_up[field], field, 2);
        form->addWidget(upd_down[field], field, 3);
    }
    // lab[2] labels the instrument name; lab[3] to lab[7] belong to the extra panel.
    lab[2] = new QLabel;
    txt_instrName = new QLineEdit(QStringLiteral("Instrument"));
    form->addWidget(lab[2], 2, 0);
    form->addWidget(txt_instrName, 2, 1, 1, 3);
    return fr_instrument;
}

void f_mktabs::createButtons()
{
    bt_newTabs = new QPushButton;
    bt_openTabs = new QPushButton;
    bt_save = new QPushButton;
    bt_esc = new QPushButton;
    bt_hlp = new QPushButton(QStringLiteral("?"));
    bt_hlp->setFixedWidth(32);
    bt_more = new QPushButton(QStringLiteral("+"));
    bt_more->setFixedWidth(32);
}

void f_mktabs::createKeyList()
{
    fr_keys = new QGroupBox;
    lst_key = new QTreeWidget;
    lst_key->setColumnCount(2);
    lst_key->setHeaderHidden(true);
    lst_key->setRootIsDecorated(false);
    lst_key->header()->setStretchLastSection(true);
    lst_key->setMinimumHeight(160);
    // There is one row per key, in TablatureKeys::all() order, so a row's index is the key number
    // used by m_ticks and the grid view. Column 1 later shows the key's pitch number.
    for (const QString &key : TablatureKeys::all()) {
        auto *item = new QTreeWidgetItem(lst_key, {key, QString()});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    // The first key is current from the start, so enterSecondStep has a lowest key to pass to the
    // grid view.
    lst_key->setCurrentItem(lst_key->topLevelItem(0));
    auto *layout = new QVBoxLayout(fr_keys);
    layout->addWidget(lst_key);
}

void f_mktabs::createGridPanel()
{
    // The view works on m_grid. Its click signals come back to cellClicked, noteClicked and
    // separatorClicked, which change the grid.
    grid_view = new FingeringGridView(m_grid);
    fr_pattern = new QScrollArea;
    fr_pattern->setWidget(grid_view);
    // Not resizable: the view keeps its own size, and the area scrolls when the grid is larger
    // than the room it has.
    fr_pattern->setWidgetResizable(false);
    fr_pattern->setFrameShape(QFrame::NoFrame);
}

QWidget *f_mktabs::createExtraPanel()
{
    pic_more = new QWidget;
    chk_isTemplate = new QCheckBox;
    txt_blk = new QLineEdit;
    bt_nav = new QToolButton;
    bt_nav->setIcon(QIcon::fromTheme(QStringLiteral("document-open")));
    // A theme without this icon leaves it null, and the button then shows text instead.
    if (bt_nav->icon().isNull())
        bt_nav->setText(QStringLiteral("..."));
    lst_keysize = new QComboBox;
    lst_keysize->addItems(keySizeValues());
    lst_keySpace = new QComboBox;
    lst_keySpace->addItems(noteSpacingValues());
    lst_titlesize = new QComboBox;
    lst_titlesize->addItems(titleSizeValues());
    txt_descr = new QPlainTextEdit;
    txt_descr->setMaximumHeight(90);
    for (int index : {3, 4, 5, 6, 7})
        lab[index] = new QLabel;

    auto *picture = new QHBoxLayout;
    picture->addWidget(lab[4]);
    picture->addWidget(txt_blk, 1);
    picture->addWidget(bt_nav);
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(chk_isTemplate);
    sizes->addStretch();
    for (const auto &[label, list] : {std::pair{lab[3], lst_keysize}, std::pair{lab[6], lst_keySpace},
                                      std::pair{lab[7], lst_titlesize}}) {
        sizes->addWidget(label);
        sizes->addWidget(list);
    }
    auto *layout = new QVBoxLayout(pic_more);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(sizes);
    layout->addLayout(picture);
    layout->addWidget(lab[5]);
    layout->addWidget(txt_descr);
    // Hidden at the start; bt_more_Click shows it and grows the window.
    pic_more->hide();
    return pic_more;
}

void f_mktabs::setTexts()
{
    setWindowTitle(GetLangString(u"TabMker"_s, u"<formTtr>"_s));
    bt_openTabs->setText(GetLangString(u"Common"_s, u"<open>"_s) + QStringLiteral("..."));
    bt_newTabs->setText(GetLangString(u"Common"_s, u"<new>"_s));
    bt_esc->setText(GetLangString(u"Common"_s, u"<close>"_s));
    bt_save->setText(GetLangString(u"Common"_s, u"<save>"_s));
    bt_hlp->setToolTip(GetLangString(u"TTText"_s, u"<hlp>"_s));
    fr_instrument->setTitle(GetLangString(u"TabMker"_s, u"<instrument>"_s));
    lab[0]->setText(GetLangString(u"TabMker"_s, u"<nbHoles>"_s));
    lab[1]->setText(GetLangString(u"TabMker"_s, u"<nbOct>"_s));
    lab[2]->setText(GetLangString(u"TabMker"_s, u"<instrName>"_s));
    fr_keys->setTitle(GetLangString(u"TabMker"_s, u"<keys>"_s));
    lab_info1->setText(GetLangString(u"TabMker"_s, u"<info1>"_s));
    lab_info2->setText(GetLangString(u"TabMker"_s, u"<info2a>"_s));
    // The translated text is escaped before it goes into the link markup, so a character such as <
    // shows as text. Clicking the link opens the same help topic as bt_hlp.
    lab_info2b->setText(QStringLiteral("<a href=\"help\">%1</a>").arg(GetLangString(u"TabMker"_s, u"<info2b>"_s).toHtmlEscaped()));
    grid_view->setToolTips(GetLangString(u"TabMker"_s, u"<noteName>"_s), GetLangString(u"TabMker"_s, u"<addSep>"_s));
    lab[3]->setText(GetLangString(u"TabMker"_s, u"<keySize>"_s));
    lab[4]->setText(GetLangString(u"TabMker"_s, u"<blankPath>"_s));
    lab[5]->setText(GetLangString(u"TabMker"_s, u"<descr>"_s));
    lab[6]->setText(GetLangString(u"TabMker"_s, u"<keySpace>"_s));
    lab[7]->setText(GetLangString(u"TabMker"_s, u"<titleSize>"_s));
    chk_isTemplate->setText(GetLangString(u"TabMker"_s, u"<isTemplate>"_s));
    bt_more->setToolTip(GetLangString(u"TabMker"_s, u"<more>"_s));
    // The abcm2ps notice is shown only when the configured tool path does not contain that name.
    if (!gToolAbcm2ps.contains(QStringLiteral("abcm2ps")))
        lab_info3->setText(GetLangString(u"TabMker"_s, u"<abcm2ps>"_s));
    // Layouts do not ask wrapped labels for their height at a given width:
    // without this the window's minimum size lets them cover the key list.
    for (QLabel *info : {lab_info1, lab_info2, lab_info2b, lab_info3})
        info->setMinimumHeight(info->text().isEmpty() ? 0 : info->heightForWidth(kSettingsWidth));
}

void f_mktabs::connectControls()
{
    connect(bt_newTabs, &QPushButton::clicked, this, &f_mktabs::bt_newTabs_Click);
    connect(bt_openTabs, &QPushButton::clicked, this, &f_mktabs::bt_openTabs_Click);
    connect(bt_save, &QPushButton::clicked, this, [this] {
        // The Ctrl key is read when the button is clicked. Holding it changes the route that
        // decideSave picks.
        bt_save_MouseUp(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier));
    });
    connect(bt_esc, &QPushButton::clicked, this, &f_mktabs::bt_esc_Click);
    connect(bt_hlp, &QPushButton::clicked, this, &f_mktabs::bt_hlp_Click);
    connect(lab_info2b, &QLabel::linkActivated, this, &f_mktabs::bt_hlp_Click);
    connect(bt_nav, &QToolButton::clicked, this, &f_mktabs::bt_nav_Click);
    connect(bt_more, &QPushButton::clicked, this, &f_mktabs::bt_more_Click);
    for (int field = 0; field < 2; ++field) {
        // textChanged also fires for setText, so values set by stepCount or applyDefinition are
        // limited by countChanged too.
        connect(txt_nb[field], &QLineEdit::textChanged, this, [this, field] { countChanged(field); });
        connect(upd_up[field], &QToolButton::clicked, this, [this, field] { stepCount(field, 1); });
        connect(upd_down[field], &QToolButton::clicked, this, [this, field] { stepCount(field, -1); });
    }
    connect(txt_instrName, &QLineEdit::textEdited, this, &f_mktabs::instrumentNameEdited);
    // The full normalisation runs when editing ends; while typing, instrumentNameEdited applies
    // only instrumentNameWhileTyping.
    connect(txt_instrName, &QLineEdit::editingFinished, this, [this] {
        txt_instrName->setText(normalInstrumentName(txt_instrName->text()));
    });
    connect(txt_blk, &QLineEdit::textEdited, this, &f_mktabs::setModified);
    // The flag skips the change signals caused by setDescription, so loading or clearing a
    // description does not count as an edit.
    connect(txt_descr, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_settingDescription)
            setModified();
    });
    // itemChanged also fires for the column-1 text that showPitchNumbers writes; keyItemChanged
    // filters that out.
    connect(lst_key, &QTreeWidget::itemChanged, this, &f_mktabs::keyItemChanged);
    connect(lst_key, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // The current row, not the ticked ones, sets the lowest key shown by the grid.
        if (item)
            updateNomNote(lst_key->indexOfTopLevelItem(item));
    });
    connect(grid_view, &FingeringGridView::cellClicked, this, &f_mktabs::cellClicked);
    connect(grid_view, &FingeringGridView::noteClicked, this, &f_mktabs::noteClicked);
    connect(grid_view, &FingeringGridView::separatorClicked, this, &f_mktabs::separatorClicked);
}

void f_mktabs::enterFirstStep()
{
    m_inSecondStep = false;
    for (int field = 0; field < 2; ++field) {
        txt_nb[field]->setEnabled(true);
        upd_up[field]->setEnabled(true);
        upd_down[field]->setEnabled(true);
    }
    fr_keys->hide();
    fr_pattern->hide();
    lab[2]->hide();
    txt_instrName->hide();
    bt_save->setEnabled(false);
    bt_more->setEnabled(false);
    // Going through bt_more_Click also shrinks the window back and resets the button text.
    if (!pic_more->isHidden())
        bt_more_Click();
}

void f_mktabs::enterSecondStep()
{
    const WaitCursor wait;
    m_inSecondStep = true;
    // The programmatic fills below raise no textEdited, and setDescription mutes its own change,
    // so the fresh state stays unmodified.
    m_isModified = false;
    m_ticks.clear();
    showPitchNumbers();
    setFilePath({});
    txt_instrName->setText(QStringLiteral("Instrument"));
    selectValue(lst_titlesize, QStringLiteral("8"));
    selectValue(lst_keysize, QStringLiteral("15"));
    selectValue(lst_keySpace, QStringLiteral("28"));
    setDescription({});
    // The counts are read from the fields as they stand; text that is not a number reads as 0.
    m_grid.build(txt_nb[0]->text().toInt(), txt_nb[1]->text().toInt());
    grid_view->gridChanged();
    updateNomNote(lst_key->indexOfTopLevelItem(lst_key->currentItem()));
    for (int field = 0; field < 2; ++field) {
        txt_nb[field]->setEnabled(false);
        upd_up[field]->setEnabled(false);
        upd_down[field]->setEnabled(false);
    }
    fr_pattern->show();
    lab[2]->show();
    txt_instrName->show();
    fr_keys->show();
    // Save stays off until a key is ticked (see keyItemChanged) or a file is opened.
    bt_save->setEnabled(false);
    bt_more->setEnabled(true);
}

bool f_mktabs::confirmDiscard()
{
    // No question is asked when nothing has changed; otherwise only OK allows the edits to be
    // discarded.
    return !m_isModified
        || Prompter::instance().message(GetLangString(u"TabMker"_s, u"<isModif>"_s), Prompter::Buttons::OkCancel, Prompter::Icon::Warning)
               == Prompter::Answer::Ok;
}

void f_mktabs::bt_newTabs_Click()
{
    if (!confirmDiscard())
        return;
    m_isModified = false;
    chk_isTemplate->setChecked(false);
    txt_blk->clear();
    // New toggles the step: from the second step it returns to choosing counts, and from the first
    // it builds the grid.
    if (m_inSecondStep)
        enterFirstStep();
    else
        enterSecondStep();
}

void f_mktabs::bt_openTabs_Click()
{
    if (!confirmDiscard())
        return;
    const std::optional<QString> path = m_dialogs->chooseFileToOpen();
    // A cancelled dialog (nullopt) and an empty name both leave the window as it is.
    if (!path || path->isEmpty())
        return;
    const Result<std::optional<TablatureDefinition>> read = openTablatureFile(*path);
    // There are three outcomes: a read error to report, a file read but not editable here (an
    // empty optional), or a definition to load.
    if (!read) {
        Prompter::instance().errorReport(QStringLiteral("OpenTabs"), read.error());
        return;
    }
    if (!*read) {
        Prompter::instance().message(QStringLiteral("'%1'\n\n%2").arg(*path, GetLangString(u"TabMker"_s, u"<cantEdit>"_s)),
                                     Prompter::Buttons::Ok, Prompter::Icon::Warning);
        return;
    }
    applyDefinition(**read, *path);
}

void f_mktabs::applyDefinition(const TablatureDefinition &definition, const QString &path)
{
    // The counts and the current key are set before enterSecondStep, which builds the grid from
    // the fields and passes the current row to the view as its lowest key.
    txt_nb[0]->setText(QString::number(definition.holeCount));
    txt_nb[1]->setText(QString::number(definition.octaveCount));
    lst_key->setCurrentItem(lst_key->topLevelItem(definition.lowestKey));
    enterSecondStep();
    lst_key->scrollToItem(lst_key->currentItem(), QAbstractItemView::PositionAtCenter);
    setFilePath(path);
    chk_isTemplate->setChecked(definition.isTemplate);
    txt_blk->setText(definition.blankScorePicture);
    selectValue(lst_keySpace, definition.noteSpacing);
    // enterSecondStep cleared the ticks; the file's pitch numbers replace them, and the key list
    // is redrawn from them.
    m_ticks.setNumbers(definition.pitchNumbers);
    showPitchNumbers();
    txt_instrName->setText(normalInstrumentName(definition.instrumentName));
    // The cells go in after enterSecondStep has built the grid from the file's counts. update only
    // repaints, since gridChanged was already sent.
    m_grid.setCells(definition.cells);
    grid_view->update();
    setDescription(definition.description);
    selectValue(lst_keysize, definition.keySize);
    selectValue(lst_titlesize, definition.titleSize);
    // Cleared last, so the freshly loaded file counts as unchanged. Save is enabled even when no
    // key is ticked.
    m_isModified = false;
    bt_save->setEnabled(true);
}

void f_mktabs::bt_save_MouseUp(bool ctrlHeld)
{
    const TablatureDefinition current = definition();
    // Any route other than the three handled below saves to filePath() without asking.
    const SaveRoute route = decideSave(current.isTemplate, ctrlHeld, filePath());
    QString path = filePath();
    if (route == SaveRoute::AskOverwrite) {
        const QString question = QStringLiteral("'%1'\n\n%2").arg(path, GetLangString(u"TabMker"_s, u"<overwrite>"_s));
        if (Prompter::instance().message(question, Prompter::Buttons::OkCancel, Prompter::Icon::Question)
            != Prompter::Answer::Ok)
            return;
    }
    if (route == SaveRoute::ChooseName || route == SaveRoute::ChooseNewName) {
        // proposedFileName gives the dialog its starting name for this route and definition.
        const std::optional<QString> chosen = m_dialogs->chooseFileToSave(proposedFileName(route, current));
        if (!chosen || chosen->isEmpty())
            return;
        path = *chosen;
    }
    // The result is not needed here, because saveTo reports its own failure.
    saveTo(path);
}

bool f_mktabs::saveTo(const QString &path)
{
    const WaitCursor wait;
    // The file is built from the fmt/tabs.tpl template in the resource folder.
    const Status saved = saveTablatureFile(definition(), resourcePath(QStringLiteral("fmt/tabs.tpl")), path,
                                           resourceFolder());
    if (!saved) {
        Prompter::instance().errorReport(QStringLiteral("SaveTabs"), saved.error());
        return false;
    }
    // Only a successful save moves the window to the new path and clears the modified state.
    setFilePath(path);
    m_isModified = false;
    return true;
}

void f_mktabs::bt_esc_Click()
{
    close();
}

void f_mktabs::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open, and because the close was refused,
    // WA_DeleteOnClose does not delete it.
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    m_isModified = false;
    event->accept();
}

void f_mktabs::bt_hlp_Click()
{
    openHelpTopic(kHelpContext);
}

void f_mktabs::bt_nav_Click()
{
    const std::optional<QString> chosen = m_dialogs->choosePicture();
    if (!chosen || chosen->isEmpty())
        return;
    // Every occurrence of the resource folder path is replaced by {app}; for a resource folder R,
    // "R/pics/blank.png" is stored as "{app}/pics/blank.png".
    txt_blk->setText(QString(*chosen).replace(resourceFolder(), QStringLiteral("{app}")));
    setModified();
}

// The window grows by the panel's height, so the grid keeps its room.
void f_mktabs::bt_more_Click()
{
    const bool show = pic_more->isHidden();
    // The gap comes from the window layout's spacing, the space the layout puts between the panel
    // and its neighbours.
    const int panelHeight = pic_more->sizeHint().height() + layout()->spacing();
    pic_more->setVisible(show);
    bt_more->setText(show ? QStringLiteral("-") : QStringLiteral("+"));
    // The window grows and shrinks by the same amount, so showing and then hiding the panel brings
    // it back to its earlier height.
    resize(width(), height() + (show ? panelHeight : -panelHeight));
}

void f_mktabs::updateNomNote(int offsetNotes)
{
    grid_view->setLowestKey(offsetNotes);
}

TablatureDefinition f_mktabs::definition() const
{
    TablatureDefinition current;
    // The same normalisation as when editing ends, so an unfinished name is saved in its final
    // form.
    current.instrumentName = normalInstrumentName(txt_instrName->text());
    current.holeCount = m_grid.holeCount();
    current.octaveCount = m_grid.octaveCount();
    current.lowestKey = grid_view->lowestKey();
    current.cells = m_grid.cells();
    current.pitchNumbers = m_ticks.numbers();
    current.noteSpacing = lst_keySpace->currentText();
    current.keySize = lst_keysize->currentText();
    current.titleSize = lst_titlesize->currentText();
    // The editor uses LF, while the saved definition uses CRLF; setDescription does the reverse.
    current.description = txt_descr->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    current.blankScorePicture = txt_blk->text();
    current.isTemplate = chk_isTemplate->isChecked();
    return current;
}

// The status bar only shows the path: a temporary message is the bar's to clear.
void f_mktabs::setFilePath(const QString &path)
{
    m_filePath = path;
    // showMessage with no timeout keeps the path shown until another message replaces it; an empty
    // path clears the bar.
    status->showMessage(path);
}

void f_mktabs::setDescription(const QString &description)
{
    m_settingDescription = true;
    txt_descr->setPlainText(QString(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_settingDescription = false;
}

void f_mktabs::showPitchNumbers()
{
    // The flag stops keyItemChanged from treating each check state set here as a user's tick.
    m_fillingKeys = true;
    for (int key = 0; key < TablatureKeys::count; ++key) {
        QTreeWidgetItem *item = lst_key->topLevelItem(key);
        const int number = m_ticks.numberOf(key);
        // A number above 0 means the key is ticked; column 1 shows that number, or stays empty
        // otherwise.
        item->setCheckState(0, number > 0 ? Qt::Checked : Qt::Unchecked);
        item->setText(1, number > 0 ? QString::number(number) : QString());
    }
    m_fillingKeys = false;
}

void f_mktabs::keyItemChanged(QTreeWidgetItem *item, int column)
{
    // Only column 0 holds the check box; column-1 text changes and refills are ignored.
    if (m_fillingKeys || column != 0)
        return;
    // The window is marked modified even when the tick turns out to be unchanged or refused.
    setModified();
    const int key = lst_key->indexOfTopLevelItem(item);
    const bool ticked = item->checkState(0) == Qt::Checked;
    // Nothing more to do when the check box already agrees with m_ticks.
    if (ticked == (m_ticks.numberOf(key) > 0))
        return;
    if (!ticked)
        m_ticks.untick(key);
    // m_ticks.tick may refuse the key. showPitchNumbers then puts the box back to unticked, and
    // the keyLimit warning follows.
    const bool accepted = !ticked || m_ticks.tick(key);
    showPitchNumbers();
    // Saving needs at least one ticked key.
    bt_save->setEnabled(m_ticks.tickedCount() > 0);
    if (!accepted)
        Prompter::instance().message(GetLangString(u"TabMker"_s, u"<keyLimit>"_s), Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

void f_mktabs::countChanged(int field)
{
    const QString typed = txt_nb[field]->text();
    const QString limited = field == 0 ? limitedHoleCount(typed) : limitedOctaveCount(typed);
    // Rewriting the field raises textChanged again and re-enters this method with the limited
    // text.
    if (limited != typed)
        txt_nb[field]->setText(limited);
}

void f_mktabs::stepCount(int field, int step)
{
    // Text that is not a number reads as 0, so stepping up gives "1"; countChanged then limits the
    // result.
    txt_nb[field]->setText(QString::number(txt_nb[field]->text().toInt() + step));
}

void f_mktabs::instrumentNameEdited()
{
    setModified();
    const QString typed = txt_instrName->text();
    const QString name = instrumentNameWhileTyping(typed);
    if (name == typed)
        return;
    // setText moves the cursor to the end, so the old position is put back, clamped to the new
    // length: a cursor at 8 in a name cut to 6 characters goes to 6.
    const int cursor = qMin(txt_instrName->cursorPosition(), int(name.size()));
    txt_instrName->setText(name);
    txt_instrName->setCursorPosition(cursor);
}

void f_mktabs::cellClicked(int cell)
{
    setModified();
    // The view flashes the cell only when clickCell returns true.
    if (m_grid.clickCell(cell))
        grid_view->flashCell(cell);
}

void f_mktabs::noteClicked(int note)
{
    setModified();
    m_grid.toggleNote(note);
}

void f_mktabs::separatorClicked(int separator)
{
    setModified();
    m_grid.toggleSeparator(separator);
}

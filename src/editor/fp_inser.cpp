/*
 * A dialog that edits a table of auto-text entries, each a code and the text it expands to, and
 * that expands or defines entries in an editor. Showing the dialog rereads the table from its file
 * and refills the list. Each list row index is the index of the same entry in m_table, so every
 * edit changes both together. Code and text edits go into the table at once; new, delete,
 * delete-all and closing also write it to file. insertion_auto and def_Insertion work on the
 * editor passed in, whether or not the dialog is shown.
 */
#include "editor/fp_inser.h"

#include "app/langtexts.h"
#include "app/prompter.h"
#include "editor/abceditor.h"
#include "editor/autotextcode.h"
#include "platform/numbers.h"
#include "platform/rtftext.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    // Each part of a rectangle given in twips is converted to pixels with twipsToPixels.
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

QString withCrLf(QString documentText)
{
    // Raw document text ends paragraphs with U+2029 and soft breaks with U+2028; both become CR
    // LF, so "a" U+2029 "b" is stored as "a\r\nb".
    return documentText.replace(QChar::ParagraphSeparator, u"\r\n"_s).replace(QChar::LineSeparator, u"\r\n"_s);
}

// Replaces the editor's selection: an RTF text with its formatting, a plain text as it is.
void insertAutoText(AbcEditor &editor, const QString &text)
{
    if (!isRtf(text)) {
        editor.setSelText(text);
        return;
    }
    // textCursor returns a copy, so the moved cursor is set back; the caret then ends after the
    // inserted fragment.
    QTextCursor cursor = editor.textCursor();
    cursor.insertFragment(fragmentFromRtf(text));
    editor.setTextCursor(cursor);
}

} // namespace

fp_inser::fp_inser(QWidget *parent, const QString &tablePath)
    : QDialog(parent)
    , m_table(tablePath)
{
    // updateControls comes last and disables the entry controls, since no row is selected yet.
    createControls();
    setCaptions();
    connectControls();
    updateControls();
}

void fp_inser::createControls()
{
    // All sizes and positions below are in twips and are converted to pixels.
    setFixedSize(twipsToPixels(5280), twipsToPixels(4980));
    lab_Code = new QLabel(this);
    txt_code = new QLineEdit(this);
    lst_code = new QListWidget(this);
    lab_txtInser = new QLabel(this);
    txt_remp = new QTextEdit(this);
    lab_info = new QLabel(this);
    lab_info->setWordWrap(true);
    bt_new = new QPushButton(this);
    bt_sup = new QPushButton(this);
    bt_suptout = new QPushButton(this);
    bt_Inser = new QPushButton(this);
    bt_esc = new QPushButton(this);
    lab_Code->setGeometry(twipsRect(60, 60, 1230, 195));
    txt_code->setGeometry(twipsRect(60, 300, 3435, 285));
    lst_code->setGeometry(twipsRect(60, 660, 3435, 2205));
    lab_txtInser->setGeometry(twipsRect(60, 3000, 1020, 195));
    txt_remp->setGeometry(twipsRect(60, 3240, 3435, 1155));
    lab_info->setGeometry(twipsRect(60, 4440, 5175, 495));
    bt_new->setGeometry(twipsRect(3600, 660, 1575, 375));
    bt_sup->setGeometry(twipsRect(3600, 1140, 1575, 375));
    bt_suptout->setGeometry(twipsRect(3600, 1620, 1575, 375));
    bt_Inser->setGeometry(twipsRect(3600, 2460, 1575, 375));
    bt_esc->setGeometry(twipsRect(3600, 3540, 1575, 375));
    // Being the default button, Insert is what Enter presses in the dialog.
    bt_Inser->setDefault(true);
}

void fp_inser::setCaptions()
{
    setWindowTitle(GetLangString(u"InserAuto"_s, u"<autoInsertion>"_s));
    lab_Code->setText(GetLangString(u"InserAuto"_s, u"<textToReplace>"_s));
    lab_txtInser->setText(GetLangString(u"InserAuto"_s, u"<textToInsert>"_s));
    lab_info->setText(GetLangString(u"InserAuto"_s, u"<info>"_s));
    bt_new->setText(GetLangString(u"InserAuto"_s, u"<newInsertion>"_s));
    bt_sup->setText(GetLangString(u"InserAuto"_s, u"<delete>"_s));
    bt_suptout->setText(GetLangString(u"InserAuto"_s, u"<deleteAll>"_s));
    bt_Inser->setText(GetLangString(u"InserAuto"_s, u"<insert>"_s));
    bt_esc->setText(GetLangString(u"Common"_s, u"<close>"_s));
}

void fp_inser::connectControls()
{
    connect(lst_code, &QListWidget::itemSelectionChanged, this, &fp_inser::lst_code_Click);
    connect(lst_code, &QListWidget::itemDoubleClicked, this, [this] {
        if (bt_Inser->isEnabled())
            bt_Inser_Click();
    });
    connect(txt_code, &QLineEdit::textEdited, this, &fp_inser::txt_code_Change);
    connect(txt_remp, &QTextEdit::textChanged, this, &fp_inser::txt_remp_Change);
    connect(bt_new, &QPushButton::clicked, this, &fp_inser::bt_new_Click);
    connect(bt_sup, &QPushButton::clicked, this, &fp_inser::bt_sup_Click);
    connect(bt_suptout, &QPushButton::clicked, this, &fp_inser::bt_suptout_Click);
    connect(bt_Inser, &QPushButton::clicked, this, &fp_inser::bt_Inser_Click);
    connect(bt_esc, &QPushButton::clicked, this, &fp_inser::bt_esc_Click);
}

void fp_inser::Lire_insAuto()
{
    // A read failure is reported, and the list is still filled from whatever the table then holds.
    const Status read = m_table.read();
    if (!read)
        Prompter::instance().errorReport(u"Lire_insAuto"_s, read.error());
    fillList();
}

void fp_inser::fillList()
{
    // Signals are blocked, so clearing and refilling does not run lst_code_Click; the list ends
    // with no row selected.
    const QSignalBlocker quiet(lst_code);
    lst_code->clear();
    for (const AutoTextEntry &entry : m_table.entries())
        lst_code->addItem(entry.code);
    lst_code->setCurrentRow(-1);
    updateControls();
}

// While no entry is selected, nothing may edit or remove one.
void fp_inser::updateControls()
{
    // A current row can exist without a selected item, so both checks are needed.
    const bool isSelected = lst_code->currentRow() >= 0 && !lst_code->selectedItems().isEmpty();
    txt_code->setEnabled(isSelected);
    txt_remp->setEnabled(isSelected);
    bt_sup->setEnabled(isSelected);
    bt_Inser->setEnabled(isSelected);
    // Delete-all depends only on the table having entries, not on a selection.
    bt_suptout->setEnabled(!m_table.entries().isEmpty());
}

void fp_inser::lst_code_Click()
{
    showEntry(lst_code->currentRow());
    updateControls();
}

void fp_inser::selectEntry(int row)
{
    // Setting the row may already fire lst_code_Click through itemSelectionChanged. The direct
    // call makes sure the entry shows even when the selection did not change.
    lst_code->setCurrentRow(row);
    lst_code_Click();
}

void fp_inser::showEntry(int row)
{
    if (row < 0 || row >= m_table.entries().size())
        return;
    const AutoTextEntry &entry = m_table.entries().at(row);
    // m_showingEntry marks the fields as being filled from the table, so txt_remp_Change does not
    // store the shown text back.
    m_showingEntry = true;
    txt_code->setText(entry.code);
    if (isRtf(entry.text)) {
        txt_remp->clear();
        txt_remp->textCursor().insertFragment(fragmentFromRtf(entry.text));
    } else {
        txt_remp->setPlainText(entry.text);
    }
    m_showingEntry = false;
}

void fp_inser::txt_code_Change(const QString &code)
{
    const int row = lst_code->currentRow();
    if (row < 0)
        return;
    // textEdited fires only on user edits, so putting the stored code back here does not call this
    // handler again.
    if (code.contains(u' ')) {
        txt_code->setText(m_table.entries().at(row).code);
        warn(GetLangString(u"Msg"_s, u"<spaceForbid>"_s));
        return;
    }
    // The code is stored in the table and the list row renamed at once; the file is written later,
    // by a button or by closing.
    m_table.entries()[row].code = code;
    lst_code->item(row)->setText(code);
}

void fp_inser::txt_remp_Change()
{
    const int row = lst_code->currentRow();
    if (m_showingEntry || row < 0)
        return;
    QString &stored = m_table.entries()[row].text;
    // The entry keeps its kind. An RTF text is rebuilt from the whole document; a plain text is
    // stored as raw text with CR LF line ends.
    stored = isRtf(stored) ? rtfFromFragment(QTextDocumentFragment(txt_remp->document()))
                           : withCrLf(txt_remp->document()->toRawText());
}

void fp_inser::bt_new_Click()
{
    // New entries are numbered by the new count; with 4 entries, "NewCode5" and "NewText5" are
    // added.
    const QString number = QString::number(m_table.entries().size() + 1);
    m_table.entries().append({u"NewCode"_s + number, u"NewText"_s + number});
    lst_code->addItem(m_table.entries().last().code);
    // The new row is selected and its code field focused and fully selected, ready to be typed
    // over.
    selectEntry(int(m_table.entries().size()) - 1);
    txt_code->setFocus();
    txt_code->selectAll();
    writeTable();
}

void fp_inser::bt_sup_Click()
{
    const int row = lst_code->currentRow();
    if (row < 0)
        return;
    // The table entry and the list row are removed at the same index, which keeps the two aligned.
    m_table.entries().removeAt(row);
    delete lst_code->takeItem(row);
    if (m_table.entries().isEmpty()) {
        // With the last entry gone, the fields are emptied under m_showingEntry so no change
        // handler stores them.
        m_showingEntry = true;
        txt_code->clear();
        txt_remp->clear();
        m_showingEntry = false;
        lst_code->setCurrentRow(-1);
        updateControls();
    } else {
        // The row above is selected, or row 0 when the first row was removed.
        selectEntry(std::max(row - 1, 0));
    }
    writeTable();
}

void fp_inser::bt_suptout_Click()
{
    // Nothing is removed unless the answer is Yes.
    if (Prompter::instance().message(GetLangString(u"Msg"_s, u"<delAllInser>"_s), Prompter::Buttons::YesNo,
                                     Prompter::Icon::Question)
        != Prompter::Answer::Yes)
        return;
    m_table.entries().clear();
    m_showingEntry = true;
    lst_code->clear();
    txt_code->clear();
    txt_remp->clear();
    m_showingEntry = false;
    updateControls();
    writeTable();
}

void fp_inser::bt_Inser_Click()
{
    // Inserting needs a target editor in edit mode. Either way the dialog then closes through
    // bt_esc_Click, which also writes the table.
    if (!m_target || m_target->isLocked())
        warn(GetLangString(u"Msg"_s, u"<lockedText>"_s));
    else
        insertIntoTarget();
    bt_esc_Click();
}

void fp_inser::insertIntoTarget()
{
    const int row = lst_code->currentRow();
    // A row outside the table warns instead of inserting.
    if (row < 0 || row >= m_table.entries().size()) {
        warn(GetLangString(u"Msg"_s, u"<unableElem>"_s));
        return;
    }
    insertAutoText(*m_target, m_table.entries().at(row).text);
}

// The window stays open when the table cannot be written, so that no edit is lost.
void fp_inser::bt_esc_Click()
{
    if (writeTable())
        hide();
}

bool fp_inser::writeTable()
{
    const Status written = m_table.write();
    if (!written)
        Prompter::instance().errorReport(u"Ecrire_insAuto"_s, written.error());
    return written.ok();
}

void fp_inser::showEvent(QShowEvent *event)
{
    // Each showing rereads the table from file and leaves no row selected.
    Lire_insAuto();
    QDialog::showEvent(event);
}

void fp_inser::closeEvent(QCloseEvent *event)
{
    // The close is ignored and routed through bt_esc_Click, which hides the dialog only after a
    // successful write.
    event->ignore();
    bt_esc_Click();
}

void fp_inser::reject()
{
    // Escape takes the same path as the close button.
    bt_esc_Click();
}

void fp_inser::showFor(AbcEditor *target, QWidget *mainWindow)
{
    // The target is kept for bt_Inser_Click; the dialog opens offset from the editor's position in
    // the main window and blocks the rest of the application.
    m_target = target;
    const QPoint offset(twipsToPixels(300), twipsToPixels(800));
    move(mainWindow->pos() + target->pos() + offset);
    setWindowModality(Qt::ApplicationModal);
    show();
}

void fp_inser::insertion_auto(AbcEditor &editor)
{
    QString code;
    // With a selection, the code is derived from the selected text. Without one, the word around
    // the caret from autoTextWordAt is selected and used as the code as it stands.
    if (editor.SelLength() > 0) {
        code = autoTextCodeOfSelection(editor.SelText());
    } else {
        const TextSpan word = autoTextWordAt(editor.Text(), editor.SelStart());
        editor.setSelStart(word.start);
        editor.setSelLength(word.length);
        code = editor.SelText();
    }
    const qsizetype found = m_table.indexOfCode(code);
    // A known code's text replaces the selection.
    if (found >= 0) {
        insertAutoText(editor, m_table.entries().at(found).text);
        return;
    }
    // For an unknown code the selection collapses to its end, leaving the caret after the word,
    // and then the warning shows.
    editor.setSelStart(editor.SelStart() + editor.SelLength());
    warn(GetLangString(u"Msg"_s, u"<codeNotExist>"_s));
}

void fp_inser::def_Insertion(AbcEditor &editor)
{
    // A definition needs selected text to store.
    if (editor.SelLength() == 0) {
        Prompter::instance().message(GetLangString(u"Msg"_s, u"<selBeforeNewInser>"_s), Prompter::Buttons::Ok,
                                     Prompter::Icon::Information);
        return;
    }
    const std::optional<QString> answer = askForCode();
    if (!answer)
        return;
    // The code comes from the answer through autoTextCodeOfSelection, while the test for a leading
    // blank reads the answer as typed.
    const QString code = autoTextCodeOfSelection(*answer);
    // A blank before the code keeps the selection's formatting.
    const QString text =
        answer->startsWith(u' ') ? rtfFromFragment(editor.textCursor().selection()) : editor.SelText();
    // An existing code's text is replaced only after a Yes; otherwise a new entry is appended.
    const qsizetype found = m_table.indexOfCode(code);
    if (found >= 0) {
        if (Prompter::instance().message(GetLangString(u"Msg"_s, u"<codeAlreadyExist>"_s), Prompter::Buttons::YesNo,
                                         Prompter::Icon::Question)
            != Prompter::Answer::Yes)
            return;
        m_table.entries()[found].text = text;
    } else {
        m_table.entries().append({code, text});
    }
    // The change is written to file straight away.
    writeTable();
}

// The answer as typed, asked again while a blank stands inside the code;
// nothing for Cancel or a blank answer.
std::optional<QString> fp_inser::askForCode()
{
    const QString prompt = GetLangString(u"Msg"_s, u"<createNew1>"_s) + u"\r\n\r\n"_s
        + GetLangString(u"Msg"_s, u"<createNew2>"_s);
    const QString title = GetLangString(u"Msg"_s, u"<createNew3>"_s);
    const QString defaultCode = GetLangString(u"Msg"_s, u"<newEntry>"_s);
    for (;;) {
        const std::optional<QString> answer = Prompter::instance().input(prompt, title, defaultCode);
        // The space test runs on the derived code, but the returned answer is the raw text, so
        // def_Insertion can still see its leading blank.
        const QString code = answer ? autoTextCodeOfSelection(*answer) : QString();
        if (code.isEmpty())
            return std::nullopt;
        if (!code.contains(u' '))
            return answer;
        warn(GetLangString(u"Msg"_s, u"<spaceForbid>"_s));
    }
}

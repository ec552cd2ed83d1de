/*
 * Fills a plain text pane with one of six choices and keeps the user's notes file in step with it.
 * Each choice is a row of the Choice table, which sets read-only, wrapping, cursor, font size,
 * colour and underline; opt_abc_Click applies that row, loads the file or the notes, then formats
 * plain text. The event filter routes the pane's key presses and focus loss, releases on its
 * viewport, and Enter in the search box to the handlers. m_tag and m_notesLoaded are the state
 * shared by loading and saving: the notes are written only while "perso" is shown and was loaded.
 */
#include "editor/referencepane.h"

#include "app/desktopopen.h"
#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/resourcefolder.h"
#include "editor/editorkeys.h"
#include "platform/rtftext.h"
#include "platform/textfile.h"
#include "search/referencesearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

// A null file marks the notes choice; pointSize, colour and isLink shape only plain text, isLink
// also giving the pointing cursor and the click.
struct ReferencePane::Choice
{
    const char *tag;
    const char *file;  // in the ref folder; none for the notes
    bool isRtf;
    bool isEditable;
    bool wraps;
    int pointSize;
    QColor colour;
    bool isLink;
};

namespace {

const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);

QString withCrLf(QString documentText)
{
    return documentText.replace(QChar::ParagraphSeparator, u"\r\n"_s).replace(QChar::LineSeparator, u"\r\n"_s);
}

} // namespace

ReferencePane::ReferencePane(QPlainTextEdit *txt_Ref, QLineEdit *txt_findInRefs,
                             const QList<QAbstractButton *> &opt_abc)
    : QObject(txt_Ref)
    , m_pane(txt_Ref)
    , m_findBox(txt_findInRefs)
    , m_choiceButtons(opt_abc)
{
    m_pane->installEventFilter(this);
    m_pane->viewport()->installEventFilter(this);
    m_findBox->installEventFilter(this);
}

const ReferencePane::Choice &ReferencePane::choice(int index)
{
    static const Choice choices[] = {
        {"1.6", "abc1_6.txt", false, false, false, 8, kBlack, false},
        {"1.7.6", "abc1_7_6.txt", false, false, false, 8, kBlack, false},
        {"2.0", "abc2_0.rtf", true, false, true, 0, kBlack, false},
        {"perso", nullptr, false, true, true, 9, kBlack, false},
        {"plus", "abcplus.txt", false, false, false, 9, kBlue, true},
        {"2.1", "abc2_1.txt", false, false, false, 9, kBlue, true},
    };
    // An index outside 0 to 5 is clamped: -1 shows "1.6", 9 shows "2.1".
    return choices[std::clamp(index, 0, 5)];
}

QString ReferencePane::notesPath()
{
    return gDirUser + u"/user/refperso.txt"_s;
}

void ReferencePane::opt_abc_Click(int index)
{
    const Choice &shown = choice(index);
    // Taken before anything is loaded; only a choice made on a focused button moves the focus into
    // the pane at the end.
    const bool wasChosenOnButton = isChoiceButtonFocused();
    // Cleared before the tag changes, so the pane's text can reach the notes file only after
    // loadPersonalNotes has set it again for this showing.
    m_notesLoaded = false;
    m_tag = QString::fromLatin1(shown.tag);
    setDisplay(shown);
    if (!loadContent(shown))
        return;
    // RTF brings its own formatting from the converted fragment, so only plain texts get the
    // choice's font.
    if (!shown.isRtf)
        applyPlainFormat(shown);
    m_pane->moveCursor(QTextCursor::Start);
    if (wasChosenOnButton)
        m_pane->setFocus();
}

void ReferencePane::setDisplay(const Choice &shown)
{
    m_pane->setReadOnly(!shown.isEditable);
    m_pane->setLineWrapMode(shown.wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_pane->viewport()->setCursor(shown.isLink ? Qt::PointingHandCursor : Qt::IBeamCursor);
}

bool ReferencePane::loadContent(const Choice &shown)
{
    return shown.file ? loadReference(shown) : loadPersonalNotes();
}

bool ReferencePane::loadReference(const Choice &shown)
{
    const Result<DecodedText> file = readTextFile(resourcePath(u"ref/"_s + QString::fromLatin1(shown.file)));
    if (!file) {
        Prompter::instance().errorReport(u"OptAbc"_s, file.error());
        return false;
    }
    if (shown.isRtf) {
        m_pane->clear();
        // Inserting at the cursor of the just-cleared pane makes the converted fragment its whole
        // content.
        m_pane->textCursor().insertFragment(fragmentFromRtf(file->text));
    } else {
        m_pane->setPlainText(file->text);
    }
    return true;
}

bool ReferencePane::loadPersonalNotes()
{
    // Without a notes file the pane starts from the language text; the flag is set so the first
    // save creates the file, in UTF-8.
    if (!QFile::exists(notesPath())) {
        m_pane->setPlainText(GetLangString(u"MainForm"_s, u"<iniPersoNotes>"_s));
        m_notesEncoding = TextEncoding::Utf8;
        m_notesLoaded = true;
        return true;
    }
    const Result<DecodedText> file = readTextFile(notesPath());
    if (!file) {
        Prompter::instance().errorReport(u"OptAbc"_s, file.error());
        return false;
    }
    m_pane->setPlainText(file->text);
    // Remembered so the save writes the notes back in the encoding they were read in.
    m_notesEncoding = file->encoding;
    m_notesLoaded = true;
    return true;
}

void ReferencePane::applyPlainFormat(const Choice &shown)
{
    QTextCharFormat format;
    format.setFontFamilies({u"Courier New"_s});
    format.setFontStyleHint(QFont::TypeWriter);
    format.setFontPointSize(shown.pointSize);
    format.setForeground(shown.colour);
    format.setFontUnderline(shown.isLink);
    // The format goes over the whole document and becomes the current one, so text typed later
    // takes it too.
    QTextCursor all(m_pane->document());
    all.select(QTextCursor::Document);
    all.setCharFormat(format);
    m_pane->setCurrentCharFormat(format);
}

bool ReferencePane::isChoiceButtonFocused() const
{
    const QWidget *focused = QApplication::focusWidget();
    // No focus widget gives false.
    return focused && std::any_of(m_choiceButtons.cbegin(), m_choiceButtons.cend(),
                                  [focused](const QAbstractButton *button) { return button == focused; });
}

void ReferencePane::txt_Ref_Click()
{
    // Only the two link choices react to a release; any other tag ignores it.
    if (m_tag == u"plus")
        openOnDesktop(QUrl(QString::fromLatin1(kAbcPlusHost) + u"/abcplus_en-2012-03-30.zip"_s));
    else if (m_tag == u"2.1")
        openOnDesktop(QUrl(QString::fromLatin1(kAbcStandardHost) + u"/wiki/abc:standard:v2.1"_s));
}

void ReferencePane::txt_Ref_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // The key event is not consumed: eventFilter returns false, so the pane still receives it.
    if (key != Qt::Key_F || modifierState(modifiers) != modifierState(Qt::ControlModifier))
        return;
    m_findBox->setFocus();
    // Selecting the old search text lets the next typing replace it.
    m_findBox->selectAll();
}

void ReferencePane::txt_Ref_LostFocus()
{
    savePersonalNotes();
}

void ReferencePane::savePersonalNotes()
{
    if (m_tag != u"perso" || !m_notesLoaded)
        return;
    // The document's paragraph and line separators both become CR LF, so "a", paragraph separator,
    // "b" is saved as "a\r\nb".
    const QString text = withCrLf(m_pane->document()->toRawText());
    Result<QByteArray> bytes = encodeText(text, m_notesEncoding);
    // When the text cannot be encoded in the remembered encoding, UTF-8 is used for this save and
    // the later ones.
    if (!bytes) {
        m_notesEncoding = TextEncoding::Utf8;
        bytes = encodeText(text, m_notesEncoding);
    }
    // On a failed write the error is reported and the pane keeps its text for the next focus loss.
    const Status saved = writeFileAtomically(notesPath(), *bytes);
    if (!saved)
        Prompter::instance().errorReport(u"txtRefLostFocus"_s, saved.error());
}

bool ReferencePane::txt_findInRefs_KeyPress(QChar typed)
{
    // Only CR runs the search; the true result tells the caller to drop the character.
    if (typed != u'\r')
        return false;
    findInReferencePane(*m_pane, m_findBox->text());
    return true;
}

// Every event passes on to its widget except Enter in the search box; mouse releases are watched
// on the viewport, where the plain text edit receives them.
bool ReferencePane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pane && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        txt_Ref_KeyDown(key->key(), key->modifiers());
    } else if (watched == m_pane && event->type() == QEvent::FocusOut) {
        txt_Ref_LostFocus();
    } else if (watched == m_pane->viewport() && event->type() == QEvent::MouseButtonRelease) {
        txt_Ref_Click();
    } else if (watched == m_findBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return and the keypad's Enter both count as the CR that starts a search.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return txt_findInRefs_KeyPress(u'\r');
    }
    return false;
}

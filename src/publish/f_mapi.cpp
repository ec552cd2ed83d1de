/*
 * Runs the mail window that sends one file. The constructor calls Form_Load, which first checks
 * for a mail composer. Without one, it tells the user and stops, leaving every control pointer
 * null and isLoaded false. Otherwise it creates and lays out the controls, sets the texts, sizes
 * the window, connects the signals, and shows the attachment's file name. Send parses the
 * recipients, checks the attachment name, and lets MailAttachment produce the file under its
 * chosen name in the send folder. It then hands everything to composeMail and accepts on success;
 * it rejects after reporting any failure.
 */
#include "publish/f_mapi.h"

#include "app/langtexts.h"
#include "app/prompter.h"
#include "platform/mailcomposer.h"
#include "publish/mailattachment.h"
#include "publish/mailrecipients.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The context under which send failures are reported.
const QString kSendContext = QStringLiteral("MapiSend");
// The minimum sizes are counted in average characters and line spacings of the window's font.
constexpr int kFieldMinimumChars = 32;
constexpr int kBodyMinimumLines = 4;
constexpr int kDefaultWidthChars = 64;

void tellNoMailProgram()
{
    Prompter::instance().message(GetLangString(QStringLiteral("Msg"), QStringLiteral("<noMailProgram>")),
                                 Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

f_mapi::f_mapi(const QString &attachment, const QString &sendFolder, QWidget *parent)
    : QDialog(parent), m_attachment(attachment), m_sendFolder(sendFolder)
{
    Form_Load();
}

void f_mapi::Form_Load()
{
    // Returning here leaves every control null. Callers are to check isLoaded, and showEvent
    // guards against the null fields.
    if (!isMailComposerAvailable()) {
        tellNoMailProgram();
        return;
    }
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    createControls();
    layOut();
    LoadLang();
    keepNoteReadable();
    connectControls();
    // Only the file name is shown. Cursor 0 keeps its start in view before the whole name is
    // selected.
    txt_atach->setText(QFileInfo(m_attachment).fileName());
    txt_atach->setCursorPosition(0);
    txt_atach->selectAll();
    m_loaded = true;
}

void f_mapi::createControls()
{
    lab_to = new QLabel(this);
    txt_addr = new QLineEdit(this);
    lab_subject = new QLabel(this);
    txt_subject = new QLineEdit(this);
    lab_atach = new QLabel(this);
    txt_atach = new QLineEdit(this);
    txt_msgNote = new QPlainTextEdit(this);
    lab_note = new QLabel(this);
    lab_note->setWordWrap(true);
    // Send stays greyed until an address is typed. As the default button, Enter sends.
    bt_send = new QPushButton(QIcon::fromTheme(QStringLiteral("mail-send")), {}, this);
    bt_send->setEnabled(false);
    bt_send->setDefault(true);
}

void f_mapi::layOut()
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(lab_to, 0, 0);
    grid->addWidget(txt_addr, 0, 1);
    grid->addWidget(lab_subject, 1, 0);
    grid->addWidget(txt_subject, 1, 1);
    grid->addWidget(lab_atach, 2, 0);
    grid->addWidget(txt_atach, 2, 1);
    grid->addWidget(txt_msgNote, 3, 0, 1, 2);
    grid->addWidget(lab_note, 4, 0, 1, 2);
    // Send sits at the right under the fields, and the body row takes the spare height.
    grid->addWidget(bt_send, 5, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);
    const QFontMetrics metrics = fontMetrics();
    txt_addr->setMinimumWidth(metrics.averageCharWidth() * kFieldMinimumChars);
    txt_msgNote->setMinimumHeight(metrics.lineSpacing() * kBodyMinimumLines);
}

// A wrapped label takes no height from the window's minimum size: it is
// given the lines it needs at the narrowest.
void f_mapi::keepNoteReadable()
{
    // This must follow LoadLang, because the height depends on the note's text. The width used is
    // the layout's minimum width less its left and right margins.
    const QMargins margins = layout()->contentsMargins();
    lab_note->setMinimumHeight(lab_note->heightForWidth(layout()->minimumSize().width() - margins.left()
                                                        - margins.right()));
    // The window starts 64 average characters wide, at the height its contents ask for.
    resize(fontMetrics().averageCharWidth() * kDefaultWidthChars, sizeHint().height());
}

void f_mapi::LoadLang()
{
    setWindowTitle(GetLangString("Mail", "<sendFile>"));
    lab_to->setText(GetLangString("Mail", "<to>"));
    txt_addr->setToolTip(GetLangString("TTText", "<recip>"));
    lab_subject->setText(GetLangString("Mail", "<subject>"));
    // Subject and body start with default texts from the "Mail" section, which the user may
    // overwrite.
    txt_subject->setText(GetLangString("Mail", "<subjectDef>"));
    lab_atach->setText(GetLangString("Mail", "<atach>"));
    txt_atach->setToolTip(GetLangString("TTText", "<rename>"));
    txt_msgNote->setPlainText(GetLangString("Mail", "<txtDef>"));
    lab_note->setText(GetLangString("Mail", "<noAddressBook>"));
    bt_send->setText(GetLangString("Mail", "<send>"));
    bt_send->setToolTip(GetLangString("TTText", "<send>"));
}

void f_mapi::connectControls()
{
    connect(txt_addr, &QLineEdit::textChanged, this, &f_mapi::txt_addr_Change);
    connect(bt_send, &QPushButton::clicked, this, &f_mapi::bt_send_Click);
}

void f_mapi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!txt_atach)
        return;
    txt_atach->setFocus();
    txt_atach->selectAll();
}

void f_mapi::txt_addr_Change()
{
    // Any character, a blank included, enables Send. bt_send_Click does the real check.
    bt_send->setEnabled(!txt_addr->text().isEmpty());
}

// A piece that names no one is not sent: nothing goes, the window stays,
// and the empty place is shown in the field for the user to mend.
void f_mapi::bt_send_Click()
{
    const TypedRecipients recipients(txt_addr->text());
    // The field is rewritten with the parsed text before anything else, so the position from
    // startOf matches the text the user sees.
    txt_addr->setText(recipients.field);
    if (const int empty = recipients.firstEmpty(); empty >= 0) {
        selectRecipient(recipients.startOf(empty));
        return;
    }
    // The typed name is checked against the original attachment; when rejected, focus goes back to
    // the name field.
    if (!MailAttachment::isAcceptableName(txt_atach->text(), m_attachment)) {
        Prompter::instance().message(GetLangString("Msg", "<atachBadName>"), Prompter::Buttons::Ok,
                                     Prompter::Icon::Warning);
        txt_atach->setFocus();
        return;
    }
    // underName gives the path to attach, in the send folder when the name was changed. If it
    // fails, the error is reported and the window closes.
    const Result<QString> attached = MailAttachment::underName(m_attachment, txt_atach->text(), m_sendFolder);
    if (!attached) {
        Prompter::instance().errorReport(kSendContext, attached.error());
        reject();
        return;
    }
    const MailOutcome outcome = composeMail(
        {recipients.names, txt_subject->text(), txt_msgNote->toPlainText(), *attached});
    if (!outcome.isHanded()) {
        // With no mail program the user sees the same message as at load; any other failure is
        // reported with the outcome's text.
        if (outcome.status == MailOutcome::Status::NoProgram)
            tellNoMailProgram();
        else
            Prompter::instance().errorReport(kSendContext, outcome.text);
        reject();
        return;
    }
    // wasHanded becomes true only here, just before accepting.
    m_handed = true;
    accept();
}

void f_mapi::selectRecipient(int start)
{
    // The cursor goes to the start of the empty recipient, without a selection.
    txt_addr->setFocus();
    txt_addr->setCursorPosition(start);
}

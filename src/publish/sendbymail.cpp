/*
 * Sends one mail attachment: the input is sorted, an unsaved file is refused, a fresh send folder
 * is made, the attachment is prepared in it and the mail window is shown. Afterwards the folder is
 * removed with its content when the mail was not handed over, and removed only if empty when it
 * was. The wait cursor shows from folder creation until the window is ready or an error is
 * reported.
 */
#include "publish/sendbymail.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/waitcursor.h"
#include "publish/f_mapi.h"
#include "publish/mailattachment.h"
#include "publish/mailfolders.h"

#include <QDir>

#include <optional>

namespace {

const QString kContext = QStringLiteral("SendByMail");

void refuseUnsavedFile()
{
    Prompter::instance().message(GetLangString("Msg", "<saveBefore>"), Prompter::Buttons::Ok, Prompter::Icon::None);
}

// True when the mail program has the message.
bool mailFrom(const QString &attachment, const QString &sendFolder, QWidget *owner, const QPoint &topLeft,
              std::optional<WaitCursor> &hourglass)
{
    f_mapi window(attachment, sendFolder, owner);
    // The wait cursor is dropped before the window is checked and shown, so no hourglass stays
    // over the modal window.
    hourglass.reset();
    if (!window.isLoaded())
        return false;
    window.move(topLeft);
    window.exec();
    return window.wasHanded();
}

// What a handed mail attaches stays until the mail program has read it;
// an empty folder goes at once.
void tidySendFolder(const QString &sendFolder, bool handed)
{
    if (handed)
        QDir().rmdir(sendFolder);
    else
        QDir(sendFolder).removeRecursively();
}

} // namespace

void SendByMail(const Library &library, const QString &kOrAbc, QWidget *owner, const QPoint &topLeft)
{
    const MailAttachment::Source source = MailAttachment::sourceOf(kOrAbc);
    if (source == MailAttachment::Source::Nothing)
        return;
    if (source == MailAttachment::Source::File && !MailAttachment::isFileSendable(library, kOrAbc)) {
        refuseUnsavedFile();
        return;
    }
    std::optional<WaitCursor> hourglass(std::in_place);
    const Result<QString> folder = MailFolders(gDirUser).create();
    if (!folder) {
        hourglass.reset();
        Prompter::instance().errorReport(kContext, folder.error());
        return;
    }
    const Result<QString> attachment = MailAttachment::prepare(library, kOrAbc, *folder);
    if (!attachment) {
        hourglass.reset();
        tidySendFolder(*folder, false);
        Prompter::instance().errorReport(kContext, attachment.error());
        return;
    }
    tidySendFolder(*folder, mailFrom(*attachment, *folder, owner, topLeft, hourglass));
}

// Publishing from the main window: sending by mail, the download window and
// the clipboard and MIDI imports.

#include "mainwindow/f_main.h"

#include "app/general.h"
#include "app/trimspaces.h"
#include "library/library.h"
#include "library/librarytreeview.h"
#include "mainwindow/maintreecommands.h"
#include "mainwindow/twipsgeometry.h"
#include "player/playercontroller.h"
#include "publish/f_url.h"
#include "publish/mailfolders.h"
#include "publish/midifiledialog.h"
#include "publish/sendbymail.h"
#include "publish/sitebuild.h"
#include "publish/tuneimport.h"
#include "search/tunelistitems.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

namespace {

constexpr int kMailWindowOffsetTwips = 400;
constexpr int kSendByMailItem = 0;
constexpr int kExportWebItem = 2;

// The tune list as one ABC text: each listed tune's own text, in list
// order, each followed by CR LF; blanks at both ends removed.
QString tuneListText(const Library &library, const QStringList &tuneKeys)
{
    QString text;
    for (const QString &key : tuneKeys) {
        if (const Result<QString> tune = library.GetStringTune(key, false, 0))
            text += *tune + QStringLiteral("\r\n");
    }
    return trimSpaces(text);
}

} // namespace

void f_main::createPublishing()
{
    m_imports = std::make_unique<TuneImport>(*m_library, m_tree->host);
    MailFolders(gDirUser).removeStale(QDateTime::currentDateTime());
}

// The mail window opens beside the library tree.
void f_main::SendByMail(const QString &kOrAbc)
{
    const int offset = twipsToPixels(kMailWindowOffsetTwips);
    const QPoint topLeft = geometry().topLeft() + QPoint(tr_ABC->width() + offset, offset);
    ::SendByMail(*m_library, kOrAbc, this, topLeft);
}

void f_main::mnu_fileExportNet_Click(int index)
{
    if (index == kSendByMailItem)
        SendByMail(gKFileCur);
    else if (index == kExportWebItem)
        showHtmlMaker(SiteMode::File);
}

void f_main::mnu_tuneExportNet_Click(int index)
{
    if (index == kSendByMailItem)
        SendByMail(gKTuneCur);
    else if (index == kExportWebItem)
        showHtmlMaker(SiteMode::Tune);
}

void f_main::mnu_lstExportNet_Click(int index)
{
    if (index == kSendByMailItem)
        SendByMail(tuneListText(*m_library, tuneListKeys(*lst_set)));
    else if (index == kExportWebItem)
        showHtmlMaker(SiteMode::List);
}

void f_main::mnu_openUrl_Click()
{
    f_url window(*m_opener, *this, m_pictures.icon(QStringLiteral("fileabc")), helpIcon(), this);
    window.exec();
}

void f_main::mnu_impClipboard_Click(int index)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (!TuneImport::mayUseClipboardText(text))
        return;
    if (index == 0)
        playClipboard();
    else
        m_imports->importClipboard(text);
}

// The player finds the caption and plays the clipboard instead of the tune.
void f_main::playClipboard()
{
    lab_tunePlay->setText(kPlayClipboardCaption);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    bt_Midi[PlayerController::PlayButton]->setChecked(true);
    m_player->tm_Midi.stop();
    m_player->bt_Midi_Click(PlayerController::PlayButton, true);
}

void f_main::mnu_impMidi_Click()
{
    m_imports->importMidi([this] { return chooseMidiFile(this); });
}

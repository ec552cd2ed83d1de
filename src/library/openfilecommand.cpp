/*
 * Runs the open command once its dialog has returned a file: it checks that the file is there and
 * not hidden, opens it through the opener, selects either the file's node or its first tune
 * depending on the selFirstTune setting, reports tunes that share a reference number, and stores
 * the folder for the next dialog. An empty key from the opener ends the command before any of the
 * later steps.
 */
#include "library/openfilecommand.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/fileopener.h"
#include "library/opencommandhooks.h"
#include "library/selfirsttune.h"
#include "platform/numbers.h"

#include <QFileInfo>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void inform(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Information);
}

// Settings flags are "0" and "1"; "True" is read as true too.
bool readsAsTrue(const QString &value)
{
    // "1" passes through Val, while " True " passes through the case-blind compare after trimming.
    return Val(value) != 0 || value.trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
}

// A hidden file counts as missing, as in the open-folder window's listing.
bool isVisibleFile(const QFileInfo &file)
{
    return file.isFile() && !file.isHidden();
}

} // namespace

OpenFileCommand::OpenFileCommand(FileOpener &opener, OpenCommandHooks &hooks)
    : m_opener(opener), m_hooks(hooks)
{
}

void OpenFileCommand::openChosen(const ChosenFile &chosen)
{
    const QFileInfo file(chosen.path);
    if (!isVisibleFile(file)) {
        inform(GetLangString("Msg", "<fileNotFound>"));
        return;
    }
    // The file opens read-only either when the box is ticked or when it has no write permission.
    const bool readOnly = chosen.readOnlyTicked || !file.isWritable();
    const QString key = m_opener.FichierOuvrir(chosen.path, false, false, readOnly);
    // An empty key means the opener did not open the file, so selection, duplicate marking and the
    // stored folder stay as they were.
    if (key.isEmpty())
        return;
    select(key);
    tellAboutDuplicates(key, chosen.path);
    // The trailing slash is added here, and only after a successful open.
    gIni->writeValue("General", "dirSessionOpenFile", file.absolutePath() + u'/');
}

void OpenFileCommand::select(const QString &fileKey)
{
    if (readsAsTrue(gIni->getValue("General", "selFirstTune", "0")))
        SelFirstTune(m_hooks, fileKey);
    else
        m_hooks.SimulerNodeClick(fileKey);
}

void OpenFileCommand::tellAboutDuplicates(const QString &fileKey, const QString &path)
{
    // A count of zero shows nothing; any other count shows the path, an empty line, then the
    // message.
    if (m_hooks.ShowDoublonsX(fileKey, false) != 0)
        inform(path + kCrLf + kCrLf + GetLangString("Msg", "<dblXinFile>"));
}

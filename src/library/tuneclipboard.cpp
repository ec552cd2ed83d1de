/*
 * Copies, cuts and pastes one whole tune through a clip buffer string. Copying reads the tune's
 * stored text from the library, puts it on the system clipboard and fills the buffer with the key,
 * CR LF and that text; cutting copies, then removes the tune's node and recounts its file. Pasting
 * splits the buffer back into key and text, resolves the target node into a tune or a file,
 * inserts through the library and empties the buffer. The menu handlers work on the current
 * globals, then update the view and the change listener.
 */
#include "library/tuneclipboard.h"

#include "app/general.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "library/library.h"
#include "library/tunechangelistener.h"
#include "library/tunecommandsview.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPasteContext = QStringLiteral("CollerTuneSur");

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

bool mayReplaceClip()
{
    const QString text = GetLangString(QStringLiteral("Msg"), QStringLiteral("<clipNotSaved>")) + kCrLf
                         + kCrLf + GetLangString(QStringLiteral("Msg"), QStringLiteral("<continue>"));
    return Prompter::instance().message(text, Prompter::Buttons::YesNo, Prompter::Icon::Warning)
           == Prompter::Answer::Yes;
}

} // namespace

// Where a paste goes: before a tune, at the end of a file, or nowhere.
struct TuneClipboard::Target
{
    enum Kind { None, Trash, Tune, File } kind = None;
    QString key;
};

TuneClipboard::TuneClipboard(Library &library, TuneCommandsView &view, TuneChangeListener &changes)
    : m_library(library), m_view(view), m_changes(changes)
{
}

bool TuneClipboard::CopierTune(const QString &kTune, QString &gClip)
{
    const Result<QString> text = m_library.GetStringTune(kTune, false, 0);
    // A failed lookup, or a text of only whitespace, copies nothing and turns paste off in both
    // the menu and the toolbar button.
    if (!text || text->trimmed().isEmpty()) {
        m_view.setPasteEnabled(false, false);
        return false;
    }
    QGuiApplication::clipboard()->setText(*text);
    // A non-empty gClip is a clip not pasted yet, since a successful paste clears it; on No it
    // stays, though the system clipboard already holds the new text.
    if (!gClip.isEmpty() && !mayReplaceClip())
        return false;
    m_view.setPasteEnabled(true, true);
    // CollerTuneSur splits at the first CR LF, so the tune text may hold line breaks of its own.
    gClip = kTune + kCrLf + *text;
    return true;
}

bool TuneClipboard::CouperTune(const QString &kTune, QString &gClip)
{
    if (!CopierTune(kTune, gClip))
        return false;
    // Without a file key the tune is still removed; only no file is recounted.
    const Result<QString> file = Library::GetKFile(kTune);
    m_library.store().remove(m_library.store().node(kTune));
    if (file)
        m_library.CompterTunesDansFichier(*file);
    return true;
}

// Tested in this order: a trash key also holds "_tune", a tune's group
// key also holds "_file".
TuneClipboard::Target TuneClipboard::pasteTarget(const QString &cible)
{
    if (cible.contains(QLatin1String("_file0")))
        return {Target::Trash, {}};
    // Inside a tune's header or body group, such as T_hdrTune..., the target tune is the part
    // before the first marker, here T.
    for (const QLatin1String group : {QLatin1String("_bdyTune"), QLatin1String("_hdrTune")}) {
        if (const qsizetype at = cible.indexOf(group); at >= 0)
            return {Target::Tune, cible.left(at)};
    }
    if (cible.contains(QLatin1String("_tune")))
        return {Target::Tune, cible};
    if (cible.contains(QLatin1String("_hdrFile")) || cible.contains(QLatin1String("_bdyFile"))) {
        // A file's header or body group pastes at the end of its file; when the file key cannot be
        // found the key is left empty.
        const Result<QString> file = Library::GetKFile(cible);
        return {Target::File, file ? *file : QString()};
    }
    if (cible.contains(QLatin1String("_file")))
        return {Target::File, cible};
    return {};
}

QString TuneClipboard::CollerTuneSur(const QString &cible, QString &gClip)
{
    const Target target = pasteTarget(cible);
    if (target.kind == Target::Trash)
        warn(QStringLiteral("* * * Erreur logique : coller dans poubelle ! * * *"));
    // An empty or malformed buffer has no CR LF, so nothing is pasted and the buffer is kept.
    const qsizetype split = gClip.indexOf(kCrLf);
    if (target.kind == Target::None || target.kind == Target::Trash || split < 0)
        return {};
    const QString key = paste(target, gClip.left(split), gClip.mid(split + kCrLf.size()));
    if (key.isEmpty())
        return {};
    // The buffer is emptied only after a paste that gave a key; paste is then off in the menu and
    // on the button.
    gClip.clear();
    m_view.setPasteEnabled(false, true);
    return key;
}

QString TuneClipboard::paste(const Target &target, const QString &sourceKey, QString tuneText)
{
    const Result<QString> file = target.kind == Target::File ? Result<QString>(target.key)
                                                             : Library::GetKFile(target.key);
    if (!file) {
        Prompter::instance().errorReport(kPasteContext, file.error());
        return {};
    }
    const Result<QString> sourceFile = Library::GetKFile(sourceKey);
    // A null pointer, not an empty key, goes to AddStringTune when the tune lands in another file.
    QString wantedKey = sourceFile && *sourceFile == *file ? sourceKey : QString();
    // A tune target inserts before that tune; a file target passes no anchor and appends.
    const bool beforeTune = target.kind == Target::Tune;
    const Result<QString> key = m_library.AddStringTune(tuneText, *file, false,
                                                        beforeTune ? target.key : QString(), beforeTune,
                                                        wantedKey.isEmpty() ? nullptr : &wantedKey);
    if (!key) {
        Prompter::instance().errorReport(kPasteContext, key.error());
        return {};
    }
    m_library.CompterTunesDansFichier(*file);
    return *key;
}

void TuneClipboard::mnu_copyTune_Click()
{
    // Only a copy that took place clears the cut flag, so a declined copy leaves the old clip and
    // its flag together.
    if (CopierTune(gKTuneCur, gTuneClipboard))
        m_clipIsCut = false;
}

void TuneClipboard::mnu_cutTune_Click()
{
    const QString tune = gKTuneCur;
    if (!CouperTune(tune, gTuneClipboard))
        return;
    m_clipIsCut = true;
    const QString file = gKFileCur;
    m_view.SimulerNodeClick(file);
    m_view.SetFlagModifFile(file);
    m_changes.fileTunesChanged(file);
    m_changes.tuneCut(tune);
}

void TuneClipboard::mnu_pasteTune_Click()
{
    if (gKTuneCur.isEmpty()) {
        warn(GetLangString(QStringLiteral("Msg"), QStringLiteral("<selectTarget>")));
        return;
    }
    const QString key = CollerTuneSur(gKTuneCur, gTuneClipboard);
    if (key.isEmpty())
        return;
    m_view.SimulerNodeClick(key);
    m_view.SetFlagModifFile(gKFileCur);
    m_changes.fileTunesChanged(gKFileCur);
    // Either kind of clip is used up by the paste, so the flag is reset after announcing a cut's
    // arrival.
    if (m_clipIsCut)
        m_changes.cutTunePasted(key);
    m_clipIsCut = false;
}

/*
 * Builds set tunes in the library. A tune is added as parts by combining the target's and source's
 * texts with appendTuneAsParts and putting the result back with AddStringTune under the target's
 * key. The set is then shown, its tree image set to "tunem" and its file marked modified through
 * the host. makeSet creates one new tune in gKFileCur through the host, adds each list entry to it
 * in order, then retitles it. A file-level pointer holds the main maker for callers without one.
 */
#include "search/setmaker.h"

#include "app/general.h"
#include "app/inifile.h"
#include "app/langtexts.h"
#include "app/prompter.h"
#include "app/waitcursor.h"
#include "library/library.h"
#include "platform/numbers.h"
#include "search/tuneparts.h"
#include "search/tunelisthost.h"

namespace {

// makeSet refuses a longer list with a warning before it creates anything.
constexpr int kMostListParts = 26;

// Set through setMainSetMaker; the destructor resets it only when the registered maker is the one
// destroyed.
SetMaker *g_mainSetMaker = nullptr;

bool isCompactSet()
{
    // The default "1" makes compact sets the rule unless the setting says otherwise.
    return Val(generalSetting(QStringLiteral("compactSet"), QStringLiteral("1"))) != 0;
}

void warn(const QString &text)
{
    Prompter::instance().message(text, Prompter::Buttons::Ok, Prompter::Icon::Warning);
}

} // namespace

SetMaker::SetMaker(Library &library, TuneListHost &host) : m_library(library), m_host(host) {}

SetMaker::~SetMaker()
{
    if (g_mainSetMaker == this)
        g_mainSetMaker = nullptr;
}

bool SetMaker::AddTuneAsPart(const QString &kSource, const QString &kCible, int nbRepeat)
{
    return addPart(kSource, kCible, nbRepeat, isCompactSet());
}

bool SetMaker::addPart(const QString &kSource, const QString &kCible, int nbRepeat, bool compact)
{
    // All three lookups happen before anything changes. When several fail, the error reported is
    // the source's first, then the target's, then the file key's.
    const Result<QString> source = m_library.GetStringTune(kSource);
    const Result<QString> target = m_library.GetStringTune(kCible);
    const Result<QString> fileKey = Library::GetKFile(kCible);
    if (!source || !target || !fileKey) {
        Prompter::instance().errorReport(QStringLiteral("AddTuneAsPart"),
                                         !source ? source.error() : !target ? target.error() : fileKey.error());
        return false;
    }
    std::optional<QString> set = appendTuneAsParts(*target, *source, nbRepeat, compact);
    // No part letter left: the user is warned and the target is not touched.
    if (!set) {
        warn(GetLangString(QStringLiteral("Msg"), QStringLiteral("<setFull>")));
        return false;
    }
    if (const Result<QString> rebuilt = m_library.AddStringTune(*set, *fileKey, false, kCible, false); !rebuilt) {
        Prompter::instance().errorReport(QStringLiteral("AddTuneAsPart"), rebuilt.error());
        return false;
    }
    // Runs only after the rebuilt tune is stored: show it, set its image, mark the file modified,
    // put the caret at the end.
    m_host.SimulerNodeClick(kCible);
    m_library.store().setImage(m_library.store().node(kCible), QStringLiteral("tunem"));
    m_host.SetFlagModifFile(*fileKey);
    m_host.moveEditorCaretToEnd();
    // This warning comes after a successful add; the part stays added.
    if (lacksClosingRepeat(*source))
        warn(GetLangString(QStringLiteral("Msg"), QStringLiteral("<noCloseRepeat>")));
    return true;
}

void SetMaker::createNewSet()
{
    if (!hasCurrentFile())
        return;
    // The file key is read once and used both for the new tune and for the modified mark.
    const QString file = gKFileCur;
    const Result<QString> set = m_host.AddNewTune(file);
    if (!set) {
        Prompter::instance().errorReport(QStringLiteral("createNewSet"), set.error());
        return;
    }
    retitleAsSet(*set);
    m_host.SimulerNodeClick(*set);
    m_host.SetFlagModifFile(file);
    Prompter::instance().message(GetLangString(QStringLiteral("Tips"), QStringLiteral("<11>")),
                                 Prompter::Buttons::Ok, Prompter::Icon::Information);
}

void SetMaker::makeSet(const QList<Part> &parts)
{
    // Fewer than two parts, or no current file, makes nothing; the file check warns the user.
    if (!hasCurrentFile() || parts.size() < 2)
        return;
    if (parts.size() > kMostListParts) {
        warn(GetLangString(QStringLiteral("Msg"), QStringLiteral("<overSet>")));
        return;
    }
    const WaitCursor hourglass;
    const Result<QString> set = m_host.AddNewTune(gKFileCur);
    if (!set) {
        Prompter::instance().errorReport(QStringLiteral("mnu_lstToSet_Click"), set.error());
        return;
    }
    const bool compact = isCompactSet();
    // Stops at the first part that fails; addPart has already told the user. The set keeps the
    // parts added so far and is still retitled. With three parts, one new tune gets three addPart
    // calls.
    for (const Part &part : parts) {
        if (!addPart(part.tuneKey, *set, part.nbRepeat, compact))
            break;
    }
    retitleAsSet(*set);
    m_host.focusTree();
    m_host.SimulerNodeClick(*set);
}

// The set's title line and caption name it a set; its number stays.
void SetMaker::retitleAsSet(const QString &kTune)
{
    // Walks tune, then its first child (the header), then that child's first child (the title
    // line); if any is missing, nothing is renamed.
    NodeStore &store = m_library.store();
    LibraryNode *tune = store.node(kTune);
    LibraryNode *header = tune ? tune->firstChild() : nullptr;
    LibraryNode *title = header ? header->firstChild() : nullptr;
    if (!title)
        return;
    const QString setTune = GetLangString(QStringLiteral("MainForm"), QStringLiteral("<setTune>"));
    store.setText(title, QStringLiteral("T:") + setTune);
    // The caption keeps everything up to its first "]": "[12] Reel" becomes "[12] " plus the set
    // name. Without a "]", indexOf gives -1 and left(0) keeps nothing.
    const qsizetype bracket = tune->text.indexOf(u']');
    store.setText(tune, tune->text.left(bracket + 1) + u' ' + setTune);
}

bool SetMaker::hasCurrentFile() const
{
    // An empty gKFileCur warns the user and gives false.
    if (!gKFileCur.isEmpty())
        return true;
    warn(GetLangString(QStringLiteral("Msg"), QStringLiteral("<selectFile>")));
    return false;
}

SetMaker *mainSetMaker()
{
    return g_mainSetMaker;
}

void setMainSetMaker(SetMaker *maker)
{
    g_mainSetMaker = maker;
}

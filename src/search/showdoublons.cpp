/*
 * Marks the tunes of one file that share a caption reference. A first pass counts each lowercased
 * reference over the file's body. A second pass, through changeChildren, sets or clears the mark
 * and reports each tune whose mark changed. The library observer's progress bar is shown around
 * the work. A file-level pointer holds the main marker, and the free ShowDoublonsX forwards to it.
 */
#include "search/showdoublons.h"

#include "app/general.h"
#include "app/inifile.h"
#include "library/library.h"
#include "library/libraryobserver.h"
#include "library/nodecolours.h"
#include "platform/numbers.h"

#include <QHash>

namespace {

DuplicateNumbers *g_mainDuplicateNumbers = nullptr;

// The caption up to and including its first "]": "[12]".
QString referenceOf(const LibraryNode &tune)
{
    // "[12] Reel" gives "[12]". A caption with no "]" gives an empty string, so two or more such
    // captions in one file count as sharing a reference.
    return tune.text.left(tune.text.indexOf(u']') + 1).toLower();
}

bool isMarkingOn()
{
    // Off unless the setting is non-zero; the default is "0".
    return Val(generalSetting(QStringLiteral("showdoublons"), QStringLiteral("0"))) != 0;
}

} // namespace

DuplicateNumbers::DuplicateNumbers(Library &library) : m_library(library) {}

DuplicateNumbers::~DuplicateNumbers()
{
    if (g_mainDuplicateNumbers == this)
        g_mainDuplicateNumbers = nullptr;
}

// A mark is cleared before the file is examined, so a tune whose duplicate
// was renumbered or deleted loses it.
int DuplicateNumbers::ShowDoublonsX(const QString &kFile, bool flagImpose)
{
    const LibraryNode *file = kFile.isEmpty() ? nullptr : m_library.store().node(kFile);
    // The tunes are the children of the file node's child 1.
    LibraryNode *body = file ? file->child(1) : nullptr;
    if (!body || (!flagImpose && !isMarkingOn()))
        return 0;
    LibraryObserver &progress = m_library.observer();
    progress.setProgressCaption(QStringLiteral("Searching..."));
    progress.setProgressMaximum(body->childCount());
    progress.setProgressValue(0);
    progress.setProgressVisible(true);
    QHash<QString, int> uses;
    uses.reserve(body->childCount());
    // First pass: how many tunes hold each reference.
    for (const auto &tune : body->children)
        ++uses[referenceOf(*tune)];
    int marked = 0;
    // The lambda returns true only when the mark changes. A tune that is not a duplicate and has
    // some other colour keeps it, because only the duplicate colour counts as marked. With [1],
    // [1] and [2], the counts are 2 and 1, so two tunes are marked and the function returns 2.
    m_library.store().changeChildren(body, [&uses, &marked](LibraryNode &tune) {
        const bool duplicate = uses.value(referenceOf(tune)) > 1;
        marked += duplicate ? 1 : 0;
        const std::optional<QRgb> mark = duplicate ? std::optional<QRgb>(NodeColour::marked) : std::nullopt;
        const bool wasMarked = tune.backColor == NodeColour::marked;
        if (duplicate == wasMarked)
            return false;
        tune.backColor = mark;
        return true;
    });
    // The bar jumps straight to full; there are no updates between the two passes.
    progress.setProgressValue(body->childCount());
    progress.setProgressVisible(false);
    return marked;
}

DuplicateNumbers *mainDuplicateNumbers()
{
    return g_mainDuplicateNumbers;
}

void setMainDuplicateNumbers(DuplicateNumbers *marker)
{
    g_mainDuplicateNumbers = marker;
}

int ShowDoublonsX(const QString &kFile, bool flagImpose)
{
    DuplicateNumbers *marker = mainDuplicateNumbers();
    // Gives 0 when no marker is registered.
    return marker ? marker->ShowDoublonsX(kFile, flagImpose) : 0;
}

#include "library/tunefiltermarks.h"

#include "library/filenodes.h"
#include "library/nodecolours.h"
#include "library/nodestore.h"

namespace {

bool holds(const QString &key, const char *part)
{
    return key.contains(QLatin1String(part));
}

// Colours other than black and the filter grey (a trash tune's) are kept.
void toggleTune(NodeStore &store, LibraryNode *tune)
{
    const QRgb colour = tune->foreColor.value_or(NodeColour::tune);
    if (colour == NodeColour::tuneFilter)
        store.setForeColor(tune, NodeColour::tune);
    else if (colour == NodeColour::tune)
        store.setForeColor(tune, NodeColour::tuneFilter);
}

// Without Alt the first tune decides for all: grey makes all black, any
// other colour makes all grey. With Alt each black tune greys and every
// other becomes black.
void toggleFileTunes(NodeStore &store, LibraryNode *body, bool withAlt)
{
    if (!body || body->childCount() == 0)
        return;
    const bool firstGreyed = isFilteredOut(*body->firstChild());
    for (const auto &tune : body->children) {
        const bool greyIt = withAlt ? tune->foreColor.value_or(NodeColour::tune) == NodeColour::tune
                                    : !firstGreyed;
        store.setForeColor(tune.get(), greyIt ? NodeColour::tuneFilter : NodeColour::tune);
    }
}

} // namespace

bool isFilteredOut(const LibraryNode &tune)
{
    return tune.foreColor == NodeColour::tuneFilter;
}

void clearTuneFilters(NodeStore &store)
{
    for (const LibraryNode *file : openFileNodes(store)) {
        LibraryNode *body = file->child(1);
        if (!body)
            continue;
        store.changeChildren(body, [](LibraryNode &tune) {
            if (tune.foreColor == NodeColour::tune)
                return false;
            tune.foreColor = NodeColour::tune;
            return true;
        });
    }
}

void toggleTuneFilter(NodeStore &store, const QString &key, bool withAlt)
{
    LibraryNode *node = store.node(key);
    if (!node || holds(key, "_file0") || holds(key, "_hdrTune") || holds(key, "_bdyTune"))
        return;
    if (holds(key, "_tune"))
        toggleTune(store, node);
    else if (holds(key, "_hdrFile"))
        return;
    else if (holds(key, "_bdyFile"))
        toggleFileTunes(store, node, withAlt);
    else if (holds(key, "_file"))
        toggleFileTunes(store, node->child(1), withAlt);
}

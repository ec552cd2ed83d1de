#include "search/tunesearch.h"

#include "library/filenodes.h"
#include "library/library.h"
#include "library/nodecolours.h"
#include "library/rebuiltexts.h"
#include "library/tunefiltermarks.h"
#include "platform/regexp.h"

namespace {

// The search's pattern has one alternative a criterion, each anchored to
// a whole line, so each match is a line that meets a criterion. The text is
// GetStringTune's, built in one buffer kept for all tunes.
bool passes(QString &text, const LibraryNode &tune, const RegExp &search, int criteria)
{
    if (criteria == 0)
        return true;
    text.truncate(0);
    return RebuiltTexts::appendTune(text, tune, RebuiltTexts::Form::Stored, 0)
        && search.count(text, criteria) >= criteria;
}

} // namespace

QStringList searchTunes(Library &library, const RegExp &search, int criteria, bool invert, SearchDomain domain)
{
    QStringList hits;
    QString text;
    NodeStore &store = library.store();
    for (const LibraryNode *file : openFileNodes(store)) {
        LibraryNode *body = file->child(1);
        if (!body)
            continue;
        store.changeChildren(body, [&](LibraryNode &tune) {
            if (domain == SearchDomain::NotGreyed && isFilteredOut(tune))
                return false;
            if (passes(text, tune, search, criteria) != invert) {
                hits.append(tune.key);
                return false;
            }
            if (isFilteredOut(tune))
                return false;
            tune.foreColor = NodeColour::tuneFilter;
            return true;
        });
    }
    return hits;
}
